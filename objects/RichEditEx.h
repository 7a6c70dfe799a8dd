#pragma once
// The edit control of the rich-text dialog: a QTextEdit whose contents go in
// and out as RTF and whose character and paragraph operations act on the
// selection in the Rich Edit terms the documents were written with (formats
// with a mask of what the selection has in common, sizes in twips, effect
// states 0 off, 1 on, 2 mixed). Its popup menu copies, pastes and cuts;
// pasting takes RTF when the clipboard has some, else plain text.

#include "objects/RichCharFormat.h"

#include <QTextEdit>

class CRichEditEx : public QTextEdit {
    Q_OBJECT
public:
    static constexpr int kPopupMenu = 307;
    enum Command { cmdCopy = 57634, cmdPaste = 57637, cmdCut = 57635 };

    explicit CRichEditEx(QWidget* parent = nullptr);

    // The whole contents as RTF, in and out.
    void SetRtf(const QString& rtf);
    QString GetRtf() const;
    // The window text: the plain text with CR LF line ends.
    QString GetWindowText() const;

    // The format of text that has none of its own (the whole text of an empty
    // edit takes it too, so that what is typed first is written with it).
    void SetDefaultCharFormat(const CRichCharFormat& format);

    CRichCharFormat GetSelectionCharFormat() const;
    void SetSelectionCharFormat(const CRichCharFormat& format);

    // 2 when the selection is mixed in the attribute, else 1 when the effect is on, else 0.
    int GetEffectState(DWORD mask, DWORD effect) const;
    // Off when the whole selection has the effect, on otherwise.
    void ToggleEffect(DWORD mask, DWORD effect);
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ToggleStrikeOut();
    int IsBold() const;
    int IsItalic() const;
    int IsUnderline() const;
    int IsStrikeOut() const;

    void SetColor(COLORREF color);
    void SetFaceName(const QString& face);
    void SetPointSize(int points);
    void SetRunSize(int twips);
    QString GetFaceName() const;
    int GetPointSize() const;
    int GetRunSize() const;
    // Every run's size := trunc(size x factor - 0.5) twips, at least one twip;
    // a factor that is not a positive number leaves the sizes alone.
    void ScaleFontSizes(double factor);

    void AlignLeft();
    void AlignRight();
    void AlignCenter();
    // Of the selection's paragraph: 0 left, 1 centre, 2 right (the order of
    // the dialog's buttons); a justified paragraph counts as left.
    int GetAlignment() const;

    // Runs the popup menu at the client point and carries out its command.
    void ShowPopupMenu(const QPoint& client);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void setAlignment(int alignment);
};
