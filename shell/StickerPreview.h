#pragma once
// CSheetPreview: one sticker shown as it will be printed, inside a window of
// the print dialogs. It keeps a copy of the sticker's block scaled to fit the
// window (one sticker, no gaps, margins and ruled lines in step), and paints
// the sticker's picture and objects placed as printing places them.

#include "platform/WinTypes.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>

class CPaperInfo;
class CSheel;
class QPainter;

class CSheetPreview {
public:
    CSheetPreview();
    virtual ~CSheetPreview();
    CSheetPreview(const CSheetPreview&) = delete;
    CSheetPreview& operator=(const CSheetPreview&) = delete;

    // Each argument replaces the stored one only when given; a block given
    // (again) rebuilds the scaled copy for the window's present size.
    void SetTarget(CSheel* sticker, const CPaperInfo* block, QWidget* window);

    // Paints into the window's client area (the painter is on the window).
    void Paint(QPainter& painter);

    CSheel* Sticker() const { return m_pSticker; }
    const CPaperInfo* Block() const { return m_pBlock; }
    const CPaperInfo* ScaledBlock() const { return m_pScaled.get(); }

    // The one-sticker block fitted to a client area of that size.
    static std::unique_ptr<CPaperInfo> MakeScaledBlock(const CPaperInfo& block, const QSize& clientSize);

private:
    void renderInto(QPainter& painter, const QSize& clientSize);
    void drawSticker(QPainter& painter, const Rect& stickerRect, double scale, double placementScale);

    CSheel* m_pSticker = nullptr;
    const CPaperInfo* m_pBlock = nullptr;
    QPointer<QWidget> m_pWindow;
    std::unique_ptr<CPaperInfo> m_pScaled;
};
