#pragma once
// The position dialog ("位置設定"): X and Y, each of which can be switched
// off, in pixels or millimetres, to move the selected objects to or by, with
// named presets kept in the history file ObjectLocation.hst.

#include <QDialog>

#include <functional>

class QPushButton;
class CHistoryCombo;

class CLocationDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 237;
    enum Unit { unitPixels = 0, unitMillimetres = 1 };
    enum MoveMode { moveTo = 0, moveBy = 1 };

    explicit CLocationDlg(QWidget* parent = nullptr);
    ~CLocationDlg() override;

    // Loads the presets and sets the buttons (also run when the dialog is made).
    void OnInitDialog();
    // The list's selection changed.
    void OnSelectPreset();
    // 新規登録: a new preset with X and Y under a name asked for.
    void OnRegister();
    // 更新: the selected preset takes X and Y.
    void OnUpdatePreset();
    // 削除: removes the selected preset.
    void OnDeletePreset();
    void accept() override;

    CHistoryCombo* Presets() const { return m_presets; }
    // Asks for the name of a new preset; false when cancelled. Tests replace it.
    std::function<bool(QString& name)> m_askName;

    int m_nY = 0;
    int m_nX = 0;
    int m_bXOn = 1;
    int m_bYOn = 1;
    int m_nUnit = unitMillimetres;
    int m_nMoveMode = moveTo;

private:
    void exchange(class CDataExchange& dx);
    bool readControls();
    void enablePresetButtons(bool enable);

    CHistoryCombo* m_presets = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_delete = nullptr;
};
