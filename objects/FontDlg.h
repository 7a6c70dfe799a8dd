#pragma once
// The text property dialog ("挿入するテキストの設定"): the text, its font,
// the five decorations, spacing, alignment, arc text and mirror, with a live
// preview drawn by a temporary text object.
//
// What lies above the objects (the placeholder list and the CSV binding of
// the document, the CD-database lookup, the sticker's circle shapes) is
// reached through hooks the document installs; without them those buttons
// do as little as they can on their own.

#include "objects/FontDlgData.h"
#include "platform/WinTypes.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class CColorBox;
class CFontSizeCombo;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QWidget;

class CFontDlg : public QDialog {
    Q_OBJECT
public:
    enum Decoration { decoFill = 0, decoShadow = 1, decoOutline = 2, decoFrame = 3, decoBackground = 4 };
    static constexpr int kArcTextHint = 62011;
    static constexpr int kBlurHint = 62009;
    static QString SizeMessage() { return QStringLiteral("ポイントサイズは1～500を指定してください。"); }

    // ---- hooks the document installs (empty functions put the defaults back) ----
    // The placeholder list and the CSV binding are the text dialogs' shared
    // hooks (objects/TextDialogHooks.h).
    // The CD-database lookup: true with the new text when the user chose one.
    static void SetCdDatabaseHook(std::function<bool(QString& text)> hook);
    // Picks the centre of arc text; the default runs CArcTextDlg.
    static void SetArcReferenceRunner(std::function<bool(Point& centre)> runner);
    // Edits face and escapement; the default runs CTextDirDlg.
    static void SetTextDirectionRunner(std::function<bool(LOGFONT& font)> runner);

    explicit CFontDlg(const CFontDlgData& data, QWidget* parent = nullptr);
    ~CFontDlg() override;

    // The data as the controls show it (the font through GetLogFont).
    CFontDlgData GetData();
    // The font as the controls show it: face, weight, italic, size (a size
    // outside 1..500 is clamped with a message).
    LOGFONT GetLogFont();
    int GetCurrentDecoration() const;
    void EnableDecorationControls();
    void UpdatePreview();

    // Moves the fields into the controls (false) or back (true).
    bool UpdateData(bool save);

    // The handlers, callable by tests as by the controls.
    void OnRotationPreset(int index);
    void OnVertical();
    void OnTextDirection();
    void OnCircleText();
    void OnPlaceholder(int index);
    void OnCsv();
    void OnCdDatabase();
    void OnTabChanged(int index);

    // Face lists as the combo shows them: "@" + each Japanese face, the
    // Japanese faces, then the other faces, each group sorted.
    static QStringList BuildFaceList(QStringList japanese, QStringList others);

public:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildFontBox();
    QWidget* BuildTextBox();
    QWidget* BuildDirectionBox();
    QWidget* BuildDecorationBox();
    QWidget* BuildLayoutBox();
    void FillFaces();
    void FillSizesFor(const QString& face);
    void LoadDecoration(int tab);
    void SaveDecoration(int tab);
    CTextDecoration& DecorationOf(int tab);
    void ConnectPreview();

    CFontDlgData m_data;
    int m_nAngle = 0;
    int m_bBold = 0;
    int m_bItalic = 0;
    QString m_strFace;
    QString m_strSize;
    int m_bNoPreview = 0;
    int m_bSizeOrAngleChanged = 0;
    bool m_bSizeChanged = false;
    bool m_bAngleChanged = false;
    bool m_bLoading = false;
    int m_nShownTab = 0;
    QStringList m_placeholderKeys;

    QPlainTextEdit* m_text = nullptr;
    QComboBox* m_face = nullptr;
    CFontSizeCombo* m_size = nullptr;
    QPushButton* m_style[4] = {};
    QComboBox* m_placeholder = nullptr;
    QSpinBox* m_angle = nullptr;
    QComboBox* m_rotation = nullptr;
    QTabBar* m_tabs = nullptr;
    QCheckBox* m_decoEnabled = nullptr;
    CColorBox* m_decoColor = nullptr;
    QSpinBox* m_decoWidth = nullptr;
    QSpinBox* m_decoAngle = nullptr;
    QSpinBox* m_decoTransparency = nullptr;
    QSpinBox* m_decoBlur = nullptr;
    QSpinBox* m_charExtra = nullptr;
    QSpinBox* m_lineExtra = nullptr;
    QComboBox* m_location = nullptr;
    QCheckBox* m_keepAspect = nullptr;
    QCheckBox* m_mirror = nullptr;
    QCheckBox* m_circle = nullptr;
    QRadioButton* m_outward = nullptr;
    QRadioButton* m_inward = nullptr;
    QCheckBox* m_antiAlias = nullptr;
    QCheckBox* m_noPreview = nullptr;
    QWidget* m_preview = nullptr;
};
