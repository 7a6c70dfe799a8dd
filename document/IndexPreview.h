#pragma once
// The multi-line creator's preview: the sticker of the block with its
// columns and ruled lines (the column being edited in blue), and every text
// where the index printing will put it, at the size it will have.

#include "objects/LogFont.h"
#include "platform/WinTypes.h"

#include <QStringList>
#include <QWidget>

class CPaperInfo;
struct CMultiLineLayout;

class CIndexPreview : public QWidget {
    Q_OBJECT
public:
    explicit CIndexPreview(QWidget* parent = nullptr);

    // None of these is owned; each must outlive the preview or be set again.
    void SetTexts(const QStringList* paragraphs) { m_pTexts = paragraphs; }
    void SetBlock(const CPaperInfo* block) { m_pBlock = block; }
    void SetLogFont(const LOGFONT* font) { m_pLogFont = font; }

    void SetColumnCount(int columns) { m_nColumns = columns; }
    // Takes the 1-based number of the paragraph being edited.
    void SetCurrentColumn(int paragraph) { m_nCurrentColumn = paragraph - 1; }
    // Texts per ruled line.
    void SetLineCount(int textsPerLine) { m_nTextsPerLine = textsPerLine; }
    void SetTextColor(COLORREF color) { m_crText = color; }

    int GetCurrentColumn() const { return m_nCurrentColumn; }
    // The sticker's rectangle in the widget and its pixels per millimetre,
    // as the last paint laid them out.
    Rect StickerRect() const { return m_rcSticker; }
    double Scale() const { return m_dScale; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut();
    // The block's ruled lines as they are, and as the columns and texts per line adjust them.
    void drawColumns(QPainter& painter, const CMultiLineLayout& layout, const CMultiLineLayout& adjusted) const;
    void drawTexts(QPainter& painter, const CMultiLineLayout& adjusted) const;

    const QStringList* m_pTexts = nullptr;
    const CPaperInfo* m_pBlock = nullptr;
    int m_nColumns = 1;
    int m_nCurrentColumn = 0;
    const LOGFONT* m_pLogFont = nullptr;
    COLORREF m_crText = 0;
    int m_nTextsPerLine = 1;

    Rect m_rcSticker;
    double m_dScale = 0;
};
