#pragma once
// The effects dialog: a category, an effect and up to three values; a small
// preview of the effect, a provisional application to the whole picture, a
// commit with one step of undo, and a zoomable view of the picture. The
// caller sets the source (a working copy) before exec and, after OK, takes
// it back.

#include "imaging/Dib.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CImageView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;

// One effect: its name, three value rows (an empty label: the row is not
// used) and its category (0 colour and brightness, 1 special, 2 shape).
struct CEffectInfo {
    struct Row {
        QString label;
        int minimum = 0;
        int maximum = 0;
        int initial = 0;
    };
    QString name;
    std::array<Row, 3> rows;
    int category = 0;
};

namespace Effects {
// The table in the order the dialog lists it.
std::vector<CEffectInfo> BuildTable();
// Applies effect `index` of the table with the row values to the picture.
// `mosaicScale` is the picture's width over the full source's, so that the
// small preview shows blocks of the same relative size.
void Apply(CDib& picture, int index, int a, int b, int c, double mosaicScale = 1.0);
} // namespace Effects

class CEffectDlg : public QDialog {
    Q_OBJECT
public:
    explicit CEffectDlg(QWidget* parent = nullptr);
    ~CEffectDlg() override;

    // The picture to edit; the dialog changes it in place. Not owned.
    void SetSource(CDib* source);
    CDib* GetSource() const { return m_pSource; }

    // The table index of the selected effect, -1 for none.
    int SelectedEffect() const;
    int Value(int row) const { return m_values[size_t(row)]; }
    const CDib* SmallCopy() const { return &m_small; }
    const CDib* Provisional() const { return m_provisional.get(); }
    bool HasUndo() const { return m_undo != nullptr; }
    // The small preview as last drawn.
    const QImage& SmallPreview() const { return m_smallPreview; }

    void SelectCategory(int category);
    void SelectEffect(int row);
    void SetValue(int row, int value);
    void SetProvisional(bool on);
    void Commit();
    void Undo();
    void MoveView(int dx, int dy);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void rebuildSmallCopy();
    void redrawSmallPreview();
    void dropProvisional();
    void refreshView();
    void updateButtons();
    void applySelected(CDib& picture) const;

    CDib* m_pSource = nullptr;
    CDib m_small;
    std::unique_ptr<CDib> m_undo;
    std::unique_ptr<CDib> m_provisional;
    std::array<int, 3> m_values{0, 0, 0};
    std::vector<CEffectInfo> m_table;
    std::vector<int> m_shownEffects;   // table indexes of the effect list's rows
    QImage m_smallPreview;
    bool m_updating = false;

    CImageView* m_view = nullptr;
    QComboBox* m_categories = nullptr;
    QListWidget* m_effects = nullptr;
    std::array<QLabel*, 3> m_labels{};
    std::array<QLineEdit*, 3> m_edits{};
    std::array<QSpinBox*, 3> m_spins{};
    std::array<QSlider*, 3> m_sliders{};
    QLabel* m_smallView = nullptr;
    QCheckBox* m_provisionalBox = nullptr;
    QPushButton* m_commit = nullptr;
    QPushButton* m_undoButton = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
};

// Runs the dialog on a working copy of the picture; after OK the picture
// becomes the edited copy, after Cancel it stays as it was.
bool RunEffectDialog(CDib& picture, QWidget* parent);
// Tests put a runner in the dialog's place: it edits the working copy and
// answers OK or Cancel. Null puts the dialog back.
void SetEffectDialogRunner(std::function<bool(CDib&)> runner);
