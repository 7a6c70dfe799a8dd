#pragma once
// The rich-text property dialog ("文字の設定"): a small word processor. The
// edit takes per-character face, size, colour, bold, italic, underline and
// strike-out and per-paragraph alignment; the effect buttons follow the
// selection (down, up, or hatched where it is mixed); placeholders go in at
// the caret; the CSV button binds the document to a CSV file.

#include "objects/RichTextData.h"

#include <QDialog>
#include <QStringList>

class CColorBox;
class CFontSizeCombo;
class CPushLikeCheckBox;
class CRichEditEx;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
struct CRichCharFormat;

class CRichTextDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1549;
    static constexpr int kHint = 62008;
    enum Control {
        idEdit = 1001, idFace = 1186, idSize = 60000, idColor = 1145, idBold = 1002, idItalic = 1004,
        idUnderline = 1041, idStrikeOut = 1040, idAlignLeft = 1104, idAlignCenter = 1105, idAlignRight = 1106,
        idPlaceholder = 1182, idCsv = 1348, idKeepFontSize = 1006
    };

    explicit CRichTextDlg(const CRichTextData& data, QWidget* parent = nullptr);
    ~CRichTextDlg() override;

    // The record as the last synchronisation left it (as OK confirmed it after OK).
    const CRichTextData& GetData() const { return m_data; }
    CRichEditEx* Edit() const { return m_edit; }

    // The record := the edit's window text and RTF.
    void Synchronize();

    // The handlers, callable by tests as by the controls.
    void OnFaceChosen();
    void OnSizeChosen();
    void OnSelectionChanged();
    void OnEffect(int id);
    void OnColor();
    void OnAlign(int id);
    void OnPlaceholder(int index);
    void OnCsv();

    void accept() override;

    // A profile's CHARFORMAT record as the ini keeps binary entries (two
    // letters 'A' to 'P' per byte, low half first); false when the text is
    // not such a record or too short for one.
    static bool ParseDefaultFormat(const QString& text, CRichCharFormat& format);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ApplyDefaultFormat();
    void FillFaces();
    void ShowSize(int points);
    void SelectFace(const QString& face);
    CPushLikeCheckBox* EffectButton(int id) const;
    void ShowEffectStates(bool underlineToo);
    void ReturnFocus();

    CRichTextData m_data;
    QStringList m_placeholderKeys;

    CRichEditEx* m_edit = nullptr;
    QComboBox* m_face = nullptr;
    CFontSizeCombo* m_size = nullptr;
    CColorBox* m_color = nullptr;
    CPushLikeCheckBox* m_bold = nullptr;
    CPushLikeCheckBox* m_italic = nullptr;
    CPushLikeCheckBox* m_underline = nullptr;
    CPushLikeCheckBox* m_strikeOut = nullptr;
    QButtonGroup* m_alignment = nullptr;
    QComboBox* m_placeholder = nullptr;
    QCheckBox* m_keepFontSize = nullptr;
};
