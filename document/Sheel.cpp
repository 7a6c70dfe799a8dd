#include "document/Sheel.h"

#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "document/DocumentHost.h"
#include "imaging/Dib.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"

#include <QFileInfo>

#include <algorithm>

CSheel::CSheel()
    : m_pDib(std::make_unique<CDib>()), m_pObjects(std::make_unique<CObjectList>())
{
    ResetSettings();
}

CSheel::~CSheel() = default;

void CSheel::deleteAllObjects()
{
    if (!m_pObjects)
        m_pObjects = std::make_unique<CObjectList>();
    m_pObjects->DeleteAll();
}

void CSheel::ResetSettings()
{
    m_nLink = -1;
    m_nFitMode = 0;
    m_nPrintAlign = 0;
    m_bUsePosition = 0;
    m_bUseSize = 0;
    m_nPrintTop = m_nPrintLeft = m_nPrintValue3 = m_nPrintValue4 = 0;
    m_crBack = 0xFFFFFF;
    m_fScaleX = m_fScaleY = 1.0f;
    deleteAllObjects();
}

void CSheel::Reset()
{
    m_nIndex = -1;
    m_strPath.clear();
    m_rcPlacement = Rect{};
    m_rcPreview = Rect{};
    m_nPrintFlag = 1;
    m_pDib->Free();
    m_nLink = -1;
    deleteAllObjects();
    m_bBlank = 1;
}

void CSheel::CopySettings(const CSheel* source)
{
    if (!source)
        return;
    m_nIndex = source->m_nIndex;
    m_strPath = source->m_strPath;
    SetRect(source->m_rcPlacement);
    m_nPrintFlag = source->m_nPrintFlag;
    m_nFitMode = source->m_nFitMode;
    m_nPrintAlign = source->m_nPrintAlign;
    m_bUsePosition = source->m_bUsePosition;
    m_nPrintTop = source->m_nPrintTop;
    m_nPrintLeft = source->m_nPrintLeft;
    m_nPrintValue3 = source->m_nPrintValue3;
    m_nPrintValue4 = source->m_nPrintValue4;
    m_bUseSize = source->m_bUseSize;
    m_fScaleX = source->m_fScaleX;
    m_fScaleY = source->m_fScaleY;
}

void CSheel::CopyFrom(const CSheel* source, bool skipObjects)
{
    if (!source || source == this)
        return;
    CopySettings(source);
    // The whole print block, the empty placement included: a copy is a copy.
    m_rcPlacement = source->m_rcPlacement;
    m_nPrintFlag = source->m_nPrintFlag;
    m_nFitMode = source->m_nFitMode;
    m_nPrintAlign = source->m_nPrintAlign;
    m_nPrintTop = source->m_nPrintTop;
    m_nPrintLeft = source->m_nPrintLeft;
    m_nPrintValue3 = source->m_nPrintValue3;
    m_nPrintValue4 = source->m_nPrintValue4;
    m_fScaleX = source->m_fScaleX;
    m_fScaleY = source->m_fScaleY;
    m_nLink = source->m_nLink;
    m_rcBackground = source->m_rcBackground;
    m_crBack = source->m_crBack;
    m_bBlank = source->IsBlankOnly();
    deleteAllObjects();
    if (skipObjects)
        return;
    const CObjectList* objects = source->m_pObjects.get();
    for (int i = 0; i < objects->GetSize(); ++i) {
        if (CNolObject* object = objects->GetAt(i)) {
            CNolObject* copy = nullptr;
            object->Clone(copy);
            if (copy)
                m_pObjects->Add(copy);
        }
    }
}

void CSheel::CopyWithImage(const CSheel* source)
{
    if (!source || source == this)
        return;
    m_rcPreview = source->m_rcPreview;
    CopyFrom(source, false);
    m_pDib->Free();
    if (source->m_pDib->IsValid())
        m_pDib->Copy(source->m_pDib.get());
    m_tPicture = source->m_tPicture;
}

void CSheel::SetPrintValues(int top, int left, int value3, int value4)
{
    m_nPrintTop = top;
    m_nPrintLeft = left;
    m_nPrintValue3 = value3;
    m_nPrintValue4 = value4;
}

void CSheel::GetPrintValues(int& top, int& left, int& value3, int& value4) const
{
    top = m_nPrintTop;
    left = m_nPrintLeft;
    value3 = m_nPrintValue3;
    value4 = m_nPrintValue4;
}

void CSheel::SetScale(float horizontal, float vertical)
{
    m_fScaleX = horizontal;
    m_fScaleY = vertical;
}

COLORREF CSheel::SetBackColor(COLORREF color)
{
    return std::exchange(m_crBack, color);
}

int CSheel::SetLink(int source)
{
    return std::exchange(m_nLink, source);
}

bool CSheel::HasImage() const
{
    return m_pDib->IsValid();
}

bool CSheel::HasBackground() const
{
    return HasImage() || !m_rcBackground.IsEmpty();
}

void CSheel::SetRect(const Rect& rect)
{
    if (rect.IsEmpty())
        return;
    m_rcPlacement = rect;
}

void CSheel::FitToImage()
{
    if (!m_pDib->IsValid())
        return;
    m_rcBackground = Rect{0, 0, m_pDib->GetWidth(), m_pDib->GetHeight()};
    m_rcPlacement = m_rcBackground;
}

void CSheel::SetImage(CDib::Block bits, CDib::Block header)
{
    m_pDib->Free();
    m_pDib->Attach(std::move(bits), std::move(header));
    FitToImage();
    m_strPath.clear();
    m_bBlank = 0;
}

void CSheel::SetImageCopy(const BYTE* bits, const BITMAPINFO* header)
{
    m_pDib->Free();
    m_pDib->AttachCopy(bits, header);
    FitToImage();
    m_strPath.clear();
    m_bBlank = 0;
}

void CSheel::SetImage(std::unique_ptr<CDib> picture)
{
    if (!picture || !picture->IsValid())
        return;
    auto blocks = picture->Release();
    SetImage(std::move(blocks.first), std::move(blocks.second));
}

void CSheel::SetImageAndFit(CDib::Block bits, CDib::Block header)
{
    m_pDib->Free();
    m_pDib->Attach(std::move(bits), std::move(header));
    FitToImage();
}

bool CSheel::ReadPictureFile(CDib& picture, const QString& path)
{
    return QFileInfo(path).isFile() && picture.LoadFile(path);
}

void CSheel::LoadImageFile(const QString& path)
{
    m_pDib->Free();
    CDocumentFrame* frame = CDocumentFrame::Current();
    if (frame)
        frame->SetStatusText(QStringLiteral("%1  を読み込み中").arg(path));
    const QFileInfo info(path);
    if (info.exists())
        m_tPicture = uint32_t(info.lastModified().toSecsSinceEpoch());
    m_bBlank = 0;
    ReadPictureFile(*m_pDib, path);
    m_strPath = path;
    FitToImage();
    // The loading text goes once the picture is in; the pane shows its idle text again.
    if (frame)
        frame->SetStatusText(QString());
}

BOOL CSheel::SetBlankBackground(int width, int height, COLORREF color)
{
    m_crBack = color;
    m_rcBackground = Rect{0, 0, width, height};
    return 1;
}

Size CSheel::GetBackgroundPixelSize(const CPaperInfo* block) const
{
    if (!block)
        return {};
    const int side = CProfileHelper::GetProfileInt(QStringLiteral("Nolu"), QStringLiteral("BackSize"), 400);
    const Size inner = block->GetInnerSize();
    const Rect fitted = FitRectInside(Rect{0, 0, side, side}, Rect{0, 0, inner.cx, inner.cy});
    return Size{fitted.Width(), fitted.Height()};
}

void CSheel::InitBlankBackground(const CPaperInfo* block, COLORREF color)
{
    if (!block)
        return;
    const Size printed = GetBackgroundPixelSize(block);
    const int side = TruncToInt(std::max(printed.cx, printed.cy) * 1.4);
    Rect placement{0, 0, printed.cx, printed.cy};
    CenterRectOn(0, 0, side, side, placement);
    SetBlankBackground(side, side, color);
    m_rcPlacement = placement;
    m_crBack = color;
    m_bBlank = 1;
}

void CSheel::SetOptimalPrintRect(const CPaperInfo* block)
{
    const Size size = GetBackgroundPixelSize(block);
    const Size image = GetImageSize();
    Rect placement{0, 0, size.cx, size.cy};
    CenterRectOn(0, 0, image.cx, image.cy, placement);
    m_rcPlacement = placement;
}

Size CSheel::GetImageSize() const
{
    if (m_pDib->IsValid())
        return Size{m_pDib->GetWidth(), m_pDib->GetHeight()};
    return Size{m_rcBackground.Width(), m_rcBackground.Height()};
}

Rect CSheel::GetImageRect() const
{
    const Size size = GetImageSize();
    return Rect{0, 0, size.cx, size.cy};
}

int CSheel::GetImageByteSize() const
{
    return m_pDib->IsValid() ? int(m_pDib->GetImageSize()) : 0;
}

int CSheel::GetImageBitCount() const
{
    return m_pDib->IsValid() ? m_pDib->GetBitCount() : 0;
}

int CSheel::IsBlankOnly() const
{
    if (m_pObjects->GetSize() > 0 || !m_strPath.isEmpty())
        return 0;
    return m_bBlank;
}

// ---- edits of the whole sticker -------------------------------------------

namespace {

int AngleOfType(int type)
{
    switch (type) {
    case 0: return 90;
    case 1: return 180;
    case 2: return 270;
    default: return 0;
    }
}

Point RectCentre(const Rect& r)
{
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

void CSheel::Rotate(int type)
{
    const int angle = AngleOfType(type);
    if (angle == 0)
        return;
    const Rect placement = m_rcPlacement;
    const Rect image = GetImageRect();
    for (int i = 0; i < m_pObjects->GetSize(); ++i)
        RotateObject(m_pObjects->GetAt(i), angle, true);
    if (m_pDib->IsValid()) {
        CDib turned = m_pDib->Rotate(angle);
        if (turned.IsValid()) {
            auto blocks = turned.Release();
            SetImage(std::move(blocks.first), std::move(blocks.second));
        }
    }
    const Point c = RectCentre(image);
    Rect turnedImage = RotateRectCorners(image, angle, c.x, c.y);
    AlignRectAt(image.left, image.top, image.right, image.bottom, turnedImage, 0);
    const Point r = RectCentre(turnedImage);
    Rect q = RotateRectCorners(placement, angle, c.x, c.y);
    OffsetRect(q, r.x - c.x, r.y - c.y);
    SetRect(q);
}

void CSheel::RotateObject(CNolObject* object, int degrees, bool move)
{
    if (!object)
        return;
    Rect position = object->m_rcPosition;
    object->Rotate(double(degrees));
    if (!move)
        return;
    const Point p = RectCentre(m_rcPlacement);
    const Rect turned = RotateRectCorners(position, -degrees, p.x, p.y);
    CenterRectOn(turned.left, turned.top, turned.right, turned.bottom, position);
    object->SetRectFromTracker(position, 0, 0, nullptr);
}

void CSheel::RotateObjects(int type, int first, int last)
{
    const int angle = AngleOfType(type);
    if (angle == 0)
        return;
    for (int i = std::max(first, 0); i <= last && i < m_pObjects->GetSize(); ++i)
        RotateObject(m_pObjects->GetAt(i), angle, true);
}

void CSheel::Blur(int n)
{
    if (!m_pDib->Is24Bit())
        return;
    CDib blurred = m_pDib->Blur(n);
    if (!blurred.IsValid())
        return;
    auto blocks = blurred.Release();
    SetImage(std::move(blocks.first), std::move(blocks.second));
}

BOOL CSheel::ExpandCanvas(int width, int height, int dx, int dy, COLORREF color)
{
    if (dx > width || dx < -width || dy > height || dy < -height)
        return 0;
    bool expanded = true;
    if (!m_pDib->IsValid())
        SetBlankBackground(width, height, color);
    else
        expanded = m_pDib->Expand(width, height, color, dx, dy);
    if (!expanded)
        return 1;  // the picture stays as it was, and so do the objects on it
    if (m_pDib->IsValid())
        m_rcBackground = Rect{0, 0, m_pDib->GetWidth(), m_pDib->GetHeight()};
    for (int i = 0; i < m_pObjects->GetSize(); ++i) {
        if (CNolObject* object = m_pObjects->GetAt(i)) {
            const Rect r = object->m_rcPosition;
            object->MoveTo(r.left + dx, r.top + dy);
        }
    }
    return 1;
}

StickerPrintPlacement CSheel::GetPrintPlacement() const
{
    StickerPrintPlacement placement;
    placement.pictureSize = GetImageSize();
    placement.usePosition = m_bUsePosition;
    placement.useSize = m_bUseSize;
    placement.printLeftMm = m_nPrintLeft;
    placement.printTopMm = m_nPrintTop;
    placement.printAlign = m_nPrintAlign;
    placement.fitMode = m_nFitMode;
    placement.scaleX = m_fScaleX;
    placement.scaleY = m_fScaleY;
    return placement;
}
