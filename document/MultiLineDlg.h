#pragma once
// The multi-line creator ("マルチラインクリエイター"): one text per
// paragraph (a column of the sticker's ruled area, at most five), their font
// and colour, line numbering, the track titles of the CD in the drive, and
// the work kept in .mlc files. A preview shows where every line will go on
// the ruled lines. The last state comes back from MultiLine.hst at the next
// run. The index printing reads the public members after OK.

#include "objects/NolText.h"
#include "platform/WinTypes.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class CDataExchange;
class CIndexPreview;
class CPaperInfo;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QSpinBox;
struct CMultiLineData;

class CMultiLineDlg : public QDialog {
    Q_OBJECT
public:
    enum Command { cmdAutoNumber = 32889, cmdFileOpen = 32899, cmdFileSave = 32900, cmdCddb = 32947 };
    static QString NoRuledLinesMessage();
    static QString FileFilter() { return QStringLiteral("マルチラインクリエイターファイル(*.mlc)|*.mlc||"); }

    // Reads MultiLine.hst; without it the template text starts with reset attributes.
    explicit CMultiLineDlg(QWidget* parent = nullptr);
    ~CMultiLineDlg() override;

    // False, after telling the user, when the block has no ruled lines: the
    // dialog then ends as cancelled without showing.
    bool OnInitDialog();
    int exec() override;
    // OK: the controls are read (and the dialog stays open when a value is
    // out of range), the texts kept and MultiLine.hst written.
    void accept() override;

    // Members to the controls (false) or back, with the range checks (true).
    bool UpdateData(bool save);

    // ---- handlers (the controls call them, and so can tests) ----
    void OnChangeFont();
    void OnTextChange();
    void OnParagraphCountChange();
    void OnCurrentParagraphChange();
    void OnTextsPerLineChange();
    void OnAutoNumber();
    void OnFileOpen();
    void OnFileSave();
    void OnCddb();

    // ---- what the index printing reads ----
    const CPaperInfo* m_pBlock = nullptr;   // set before the dialog runs; not owned
    QStringList m_paragraphs;               // lines separated by CR LF
    int m_nParagraphCount = 1;
    int m_nTextsPerLine = 1;
    std::unique_ptr<CNolText> m_pTemplate;  // the font and colour of the texts
    COLORREF m_crText = 0;

    // ---- the dialog's own state ----
    QString m_strText;                      // the current paragraph, CR LF lines
    QString m_strFontDescription;
    int m_nCurrentParagraph = 1;            // 1-based
    double m_dRatio = 0.8;
    int m_nEndLine = 0;                     // where the text ends: line and paragraph (0-based)
    int m_nEndParagraph = 0;
    bool m_bInitialised = false;

    CIndexPreview* Preview() const { return m_preview; }
    QMenuBar* MenuBar() const { return m_menuBar; }

private:
    void buildControls();
    QMenuBar* buildMenu();
    void DoDataExchange(CDataExchange* pDX);
    void exchangeText(bool save);
    // Members to controls; a text that changed there is taken as typed.
    void showMembers();
    QString BuildFontDescription() const;
    void ApplyTemplateFont();
    void UpdateStatus();
    double ComputeLineRatio() const;
    void applyEditFont();
    void applyTextColor();
    void markStatus(int lineCount);
    int editLineCount() const;
    void adoptTemplate(std::unique_ptr<CNolText> text);
    void redrawPreview();

    QMenuBar* m_menuBar = nullptr;
    QPlainTextEdit* m_edit = nullptr;
    QLabel* m_fontLabel = nullptr;
    QSpinBox* m_paragraphCountEdit = nullptr;
    QSpinBox* m_currentParagraphEdit = nullptr;
    QSpinBox* m_textsPerLineEdit = nullptr;
    QLabel* m_ratioLabel = nullptr;
    QLabel* m_lineLabel = nullptr;
    QLabel* m_paragraphLabel = nullptr;
    CIndexPreview* m_preview = nullptr;
    bool m_bExchanging = false;
    bool m_bTextShownChanged = false;
};

// Runs the creator on the data's block and hands back what the user made;
// true after OK. Tests replace the modal run: their runner gets the
// initialised dialog and answers for the user.
bool RunMultiLineDialog(CMultiLineData& data, QWidget* parent);
void SetMultiLineDialogRunner(std::function<bool(CMultiLineDlg&)> runner);
