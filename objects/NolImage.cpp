#include "objects/NolImage.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "imaging/DrawHelpers.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"
#include "platform/Archive.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("NolImage");
// Pictures made while drawing (tile grids) stay below this many pixels.
constexpr double kMaxDrawPixels = 16.0 * 1024 * 1024;

// The turn of a picture or mask onto the bounding box of its turned
// rectangle, exactly as the object list turns the object's own drawing.
QImage TurnOntoExtent(const QImage& image, const Rect& extent, double angle)
{
    QImage turned(std::max(1, extent.Width()), std::max(1, extent.Height()), QImage::Format_RGB32);
    turned.fill(Qt::white);
    QPainter p(&turned);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.translate(extent.Width() / 2.0, extent.Height() / 2.0);
    p.rotate(-angle * 180.0 / M_PI);
    p.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    return turned;
}

} // namespace

QStringList CNolImage::ClipShapes()
{
    return {QStringLiteral("円形"), QStringLiteral("ひし形"), QStringLiteral("ハート型"), QStringLiteral("星形")};
}

CNolImage::CNolImage()
{
    m_strType = Tag();
    m_bNoRotateHandle = 0;
    m_bAntiAlias = 0;
}

CNolImage::~CNolImage() = default;

void CNolImage::SetBitmap(const CDib& picture)
{
    m_dib = picture;
    m_bSkipDialogOnce = 1;
}

void CNolImage::SetBitmap(CDib&& picture)
{
    m_dib = std::move(picture);
    m_bSkipDialogOnce = 1;
}

void CNolImage::SetFrameBitmap(CDib&& picture, COLORREF key)
{
    m_dib = std::move(picture);
    m_bAsBackground = 1;
    m_bKeyColor = 1;
    m_crKey = key;
    m_bSaveByPath = 0;
    m_strName = QStringLiteral("フレーム");
}

void CNolImage::ExchangeDialogData(CImageDlgData& data, BOOL toObject)
{
    if (toObject) {
        m_bKeepAspect = data.m_bKeepAspect;
        m_dib = data.m_picture;
        m_strPath = data.m_strPath;
        m_bFromFile = data.m_bFromFile;
        m_bKeyColor = data.m_bKeyColor;
        m_crKey = data.m_crKey;
        m_bAsBackground = data.m_bAsBackground;
        m_bSaveByPath = data.m_bSaveByPath;
        m_bClip = data.m_bClip;
        m_strClipShape = data.m_strClipShape;
        m_bTiled = data.m_bTiled;
        m_nTilesX = data.m_nTilesX;
        m_nTilesY = data.m_nTilesY;
        return;
    }
    data.m_bKeepAspect = m_bKeepAspect;
    data.m_picture = m_dib;
    data.m_strPath = m_strPath;
    data.m_bFromFile = m_bFromFile;
    data.m_bKeyColor = m_bKeyColor;
    data.m_crKey = m_crKey;
    data.m_bAsBackground = m_bAsBackground;
    data.m_bSaveByPath = m_bSaveByPath;
    data.m_bClip = m_bClip;
    data.m_strClipShape = m_strClipShape;
    data.m_bTiled = m_bTiled;
    data.m_nTilesX = m_nTilesX;
    data.m_nTilesY = m_nTilesY;
}

// ---- settings and description ------------------------------------------------------

void CNolImage::SaveLoadDefaults(BOOL save)
{
    if (!QCoreApplication::instance())
        return;
    if (save)
        CProfileHelper::WriteProfileInt(kSection, QStringLiteral("BkColor"), int(m_crKey));
    else
        m_crKey = COLORREF(CProfileHelper::GetProfileInt(kSection, QStringLiteral("BkColor"), 0));
}

void CNolImage::SetDefaultName(int number) { m_strName = QStringLiteral("イメージ %1").arg(number); }

void CNolImage::GetInfoStrings(QStringList& out)
{
    out.clear();
    out << m_strName << GetTransparencyText() << QStringLiteral("Image")
        << (m_bFromFile ? m_strPath : QStringLiteral("ビットデータ"));
}

void CNolImage::Clone(CNolObject*& object)
{
    auto* copy = new CNolImage;
    copy->m_dib = m_dib;
    copy->m_strPath = m_strPath;
    copy->m_bFromFile = m_bFromFile;
    copy->m_bKeyColor = m_bKeyColor;
    copy->m_crKey = m_crKey;
    copy->m_bAsBackground = m_bAsBackground;
    copy->m_bSaveByPath = m_bSaveByPath;
    copy->m_bClip = m_bClip;
    copy->m_strClipShape = m_strClipShape;
    copy->m_bTiled = m_bTiled;
    copy->m_nTilesX = m_nTilesX;
    copy->m_nTilesY = m_nTilesY;
    copy->m_bKeepAspect = m_bKeepAspect;
    copy->m_rcPosition = m_rcPosition;
    copy->m_rcSource = m_rcSource;
    copy->m_strName = m_strName;
    copy->m_dAngle = m_dAngle;
    object = copy;
}

BOOL CNolImage::Rotate(double degrees)
{
    CDib turned = m_dib.Rotate(TruncToInt(degrees));
    if (turned.IsValid()) {
        m_dib = std::move(turned);
        m_rcSource = {m_rcSource.left, m_rcSource.top, m_rcSource.left + m_dib.GetWidth(),
                      m_rcSource.top + m_dib.GetHeight()};
        // The turned picture is no longer the file's: storing it by path
        // would bring the unturned file back.
        m_bFromFile = 0;
    }
    return FALSE_;
}

// ---- the record ------------------------------------------------------------------

void CNolImage::Serialize(CArchive& ar, int /*sectionVersion*/, int /*flag*/)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CNolImage::Store(CArchive& ar)
{
    const int fromFile = m_bSaveByPath ? m_bFromFile : 0;
    ar << int32_t(kRecordVersion) << m_rcSource << m_rcPosition << int32_t(m_bAsBackground) << int32_t(fromFile);
    ar << uint32_t(m_crKey) << int32_t(m_bKeyColor) << m_strPath << int32_t(m_bSaveByPath);
    if (m_bSaveByPath && fromFile) {
        // Only the size travels; a missing picture stores 0 x 0, so that the
        // record keeps the form its reader expects.
        ar << int32_t(m_dib.IsValid() ? m_dib.GetWidth() : 0) << int32_t(m_dib.IsValid() ? m_dib.GetHeight() : 0);
    } else {
        m_dib.WriteRaw(ar);
    }
    ar << m_strName << int32_t(m_bClip) << m_strClipShape;
    ar << int32_t(m_nTransparency) << int32_t(m_bTiled) << int32_t(m_nTilesX) << int32_t(m_nTilesY)
       << int32_t(m_bKeepAspect) << int32_t(m_bLock);
    ar << m_dAngle;
}

void CNolImage::Load(CArchive& ar)
{
    // Everything is read into locals first: a damaged record leaves the image as it was.
    const int version = ReadRecordVersion(ar, kRecordVersion);
    const Rect source = ar.Get<Rect>();
    const Rect position = ar.Get<Rect>();
    const int asBackground = ar.Get<int32_t>();
    const int fromFile = ar.Get<int32_t>();
    const COLORREF key = ar.Get<uint32_t>();
    const int keyOn = ar.Get<int32_t>();
    const QString path = ar.ReadString();
    const int saveByPath = ar.Get<int32_t>();
    CDib picture;
    const bool byPath = saveByPath && fromFile;
    int storedWidth = 0, storedHeight = 0;
    if (byPath) {
        storedWidth = ar.Get<int32_t>();
        storedHeight = ar.Get<int32_t>();
    } else {
        picture.ReadRaw(ar);
    }
    QString name = m_strName;
    int clip = 0, tiled = 0, tilesX = 2, tilesY = 2, keepAspect = m_bKeepAspect, transparency = 0, lock = 0;
    QString clipShape = QStringLiteral("円形");
    double angle = 0.0;
    if (version >= 1)
        name = ar.ReadString();
    if (version >= 2) {
        clip = ar.Get<int32_t>();
        clipShape = ar.ReadString();
    }
    if (version >= 3) {
        transparency = ar.Get<int32_t>();
        tiled = ar.Get<int32_t>();
        tilesX = ar.Get<int32_t>();
        tilesY = ar.Get<int32_t>();
        keepAspect = ar.Get<int32_t>();
        lock = ar.Get<int32_t>();
    }
    if (version >= 4)
        angle = ar.Get<double>();
    if (!std::isfinite(angle))
        angle = 0.0;
    // The file is read once the whole record is known to be there, and only
    // when it is a plain file (a path in a document could name a device or
    // a pipe that would never finish reading).
    const bool loaded = byPath && QFileInfo(path).isFile() && picture.LoadFile(path);
    // The stand-in for a picture whose file is gone takes its size from the
    // record, not from bytes behind it: it is made only within the limits.
    if (byPath && !loaded && CDib::FitsLimits(storedWidth, storedHeight))
        picture.CreateBlank(storedWidth, storedHeight, key);

    m_rcSource = ClampRecordRect(source);
    m_rcPosition = ClampRecordRect(position);
    m_bAsBackground = asBackground;
    m_bFromFile = fromFile;
    m_crKey = key;
    m_bKeyColor = keyOn;
    m_strPath = path;
    m_bSaveByPath = saveByPath;
    m_dib = std::move(picture);
    m_strName = name;
    m_bClip = clip;
    m_strClipShape = clipShape;
    m_nTransparency = std::clamp(transparency, 0, 100);
    m_bTiled = tiled;
    m_nTilesX = tilesX;
    m_nTilesY = tilesY;
    m_bKeepAspect = keepAspect;
    m_tracker.m_bKeepAspect = keepAspect;
    m_bLock = lock;
    m_dAngle = angle;
}

// ---- drawing -----------------------------------------------------------------------

int CNolImage::GetRenderMode()
{
    const bool clipOrKey = m_bClip || m_bKeyColor;
    if (m_dAngle == 0.0 && !clipOrKey)
        return m_nTransparency != 0 ? renderTransparent : renderPlain;
    if (clipOrKey)
        return renderClipOrKey;
    return m_nTransparency != 0 ? renderTurnedTransparent : renderTurned;
}

Rect CNolImage::ShownPart() const
{
    const int w = m_rcSource.Width(), h = m_rcSource.Height();
    if (w <= 0 || h <= 0)
        return m_dib.GetRect();
    // A source larger than the picture (only a damaged record holds one)
    // shows the picture, not what lies beyond its rows.
    return {0, 0, std::min(w, m_dib.GetWidth()), std::min(h, std::abs(m_dib.GetHeight()))};
}

QImage CNolImage::RenderTiles(int width, int height) const
{
    const int across = std::max(1, m_nTilesX), down = std::max(1, m_nTilesY);
    const int tileWidth = width / across, tileHeight = height / down;
    if (tileWidth <= 0 || tileHeight <= 0 || double(across) * tileWidth * down * tileHeight > kMaxDrawPixels)
        return {};
    const Rect shown = ShownPart();
    const QImage part = m_dib.ToQImage().copy(ToQRect(shown));
    if (part.isNull())
        return {};
    const QImage tile = part.scaled(tileWidth, tileHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage grid(across * tileWidth, down * tileHeight, QImage::Format_RGB32);
    if (grid.isNull())
        return {};
    QPainter p(&grid);
    for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column)
            p.drawImage(column * tileWidth, row * tileHeight, tile);
    return grid;
}

void CNolImage::Draw(QPainter* painter, CViewContext* /*context*/)
{
    if (!painter || !m_dib.IsValid())
        return;
    const Rect& r = m_rcPosition;
    if (!m_bTiled) {
        DrawDib(painter, r, ShownPart(), m_dib.GetBits(), m_dib.GetBitmapInfo());
        return;
    }
    DrawTiles(painter, r, m_dib.ToQImage().copy(ToQRect(ShownPart())));
}

QImage CNolImage::KeyedPart() const
{
    // Pixels of exactly the key colour become transparent (the key mask's
    // tolerance is 0).
    QImage part = m_dib.ToQImage().copy(ToQRect(ShownPart())).convertToFormat(QImage::Format_ARGB32);
    if (part.isNull())
        return part;
    const QRgb key = ColorRefToQColor(m_crKey).rgb() & 0xFFFFFFu;
    for (int y = 0; y < part.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            if ((px[x] & 0xFFFFFFu) == key)
                px[x] = 0;
    }
    return part;
}

QPainterPath CNolImage::ClipShapePath(const Rect& r) const
{
    QPainterPath path;
    const QString& shape = m_strClipShape;
    if (shape == QStringLiteral("ひし形")) {
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        path.addPolygon(QPolygonF(QPolygon({QPoint(cx, r.top), QPoint(r.right, cy), QPoint(cx, r.bottom),
                                            QPoint(r.left, cy)})));
    } else if (shape == QStringLiteral("円形")) {
        path.addEllipse(QRectF(r.left, r.top, r.Width(), r.Height()));
    } else if (shape == QStringLiteral("ハート型")) {
        path = HeartPath(r.left, r.top, r.right, r.bottom);
    } else if (shape == QStringLiteral("星形")) {
        path.addPolygon(QPolygonF(StarPolygon(r.left, r.top, r.right, r.bottom)));
        path.setFillRule(Qt::WindingFill);
    } else {
        path.addRect(QRectF(r.left, r.top, r.Width(), r.Height()));
    }
    path.closeSubpath();
    return path;
}

void CNolImage::DrawMasked(QPainter* painter, CViewContext* context)
{
    if (!painter || !m_dib.IsValid())
        return;
    // The same picture as the masks of RenderSpecial give, drawn without a
    // layer: turned about the centre of its rectangle, cut to the clip shape
    // (a turned picture without one to its rectangle less two units a side),
    // the key colour left out, at the opacity the mask's grey stands for.
    const Rect r = NormalizeRect(m_rcPosition);
    const int alpha = TruncToInt(std::clamp(m_nTransparency, 0, 100) * 2.55);
    painter->save();
    TurnAbout(*painter, r, m_dAngle);
    QPainterPath clip;
    if (GetRenderMode() == renderClipOrKey && m_bClip) {
        clip = ClipShapePath(r);
    } else if (GetRenderMode() != renderClipOrKey) {
        clip.addRect(QRectF(r.left + 2, r.top + 2, r.Width() - 4, r.Height() - 4));
    }
    if (!clip.isEmpty())
        painter->setClipPath(clip, Qt::IntersectClip);
    painter->setOpacity(painter->opacity() * (255 - alpha) / 255.0);
    if (!m_bKeyColor) {
        Draw(painter, context);
    } else {
        const QImage keyed = KeyedPart();
        if (m_bTiled) {
            DrawTiles(painter, m_rcPosition, keyed);
        } else if (!keyed.isNull()) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter->drawImage(QRectF(r.left, r.top, r.Width(), r.Height()), keyed);
        }
    }
    painter->restore();
}

void CNolImage::DrawTiles(QPainter* painter, const Rect& r, const QImage& part) const
{
    // The grid of tiles (each the shown part stretched to whole pixels)
    // stretched onto the position, drawn cell by cell and only where the
    // device shows it, so that no picture of the grid's size is needed.
    const int across = std::max(1, m_nTilesX), down = std::max(1, m_nTilesY);
    const int tileWidth = r.Width() / across, tileHeight = r.Height() / down;
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    if (part.isNull())
        return;
    const double cellWidth = double(r.Width()) / across, cellHeight = double(r.Height()) / down;
    QRectF visible(r.left, r.top, r.Width(), r.Height());
    if (painter->device()) {
        const QRectF device(0, 0, painter->device()->width(), painter->device()->height());
        visible &= painter->deviceTransform().inverted().mapRect(device);
    }
    if (visible.isEmpty())
        return;
    const int firstColumn = std::max(0, int((visible.left() - r.left) / cellWidth));
    const int lastColumn = std::min(across - 1, int((visible.right() - r.left) / cellWidth));
    const int firstRow = std::max(0, int((visible.top() - r.top) / cellHeight));
    const int lastRow = std::min(down - 1, int((visible.bottom() - r.top) / cellHeight));
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            painter->drawImage(QRectF(r.left + column * cellWidth, r.top + row * cellHeight, cellWidth, cellHeight),
                               part);
    painter->restore();
}

QImage CNolImage::MaskOfTurnedRectangle(const Rect& view, int alpha) const
{
    const Rect extent = GetRotatedExtent(view, m_dAngle);
    QImage mask(std::max(1, extent.Width()), std::max(1, extent.Height()), QImage::Format_RGB32);
    mask.fill(Qt::white);
    CVector2D corners[4];
    GetRotatedCorners(view.left + 2, view.top + 2, view.right - 2, view.bottom - 2, m_dAngle, corners);
    QPolygonF polygon;
    for (const CVector2D& c : corners)
        polygon << QPointF(c.x + 2, c.y + 2);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    QPainter p(&mask);
    p.fillPath(path, QColor(alpha, alpha, alpha));
    return mask;
}

QImage CNolImage::MaskOfClipAndKey(const Rect& view, int alpha)
{
    if (!m_dib.Is24Bit())
        m_dib.ConvertTo24Bit();
    const int w = std::max(1, view.Width()), h = std::max(1, view.Height());
    QImage mask(w, h, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    const QColor grey(alpha, alpha, alpha);
    p.setPen(QPen(grey, 1));
    p.setBrush(grey);
    const QString& shape = m_strClipShape;
    if (m_bClip) {
        if (shape == QStringLiteral("ひし形")) {
            DrawDiamond(p, {0, 0, w, h});
        } else if (shape == QStringLiteral("円形")) {
            DrawGdiEllipse(p, 0, 0, w, h);
        } else if (shape == QStringLiteral("ハート型")) {
            QPainterPath heart = HeartPath(0, 0, w, h);
            heart.closeSubpath();
            p.drawPath(heart);
        } else if (shape == QStringLiteral("星形")) {
            QPainterPath star;
            star.addPolygon(QPolygonF(StarPolygon(0, 0, w, h)));
            star.closeSubpath();
            star.setFillRule(Qt::WindingFill);
            p.drawPath(star);
        } else {
            DrawGdiRectangle(p, 0, 0, w, h);
        }
    } else {
        // Without a clip shape the whole picture is the object: its
        // transparency holds outside the keyed pixels too.
        mask.fill(grey);
    }
    if (m_bKeyColor) {
        CDib source;
        if (m_bTiled) {
            const QImage grid = RenderTiles(m_dib.GetWidth(), m_dib.GetHeight());
            if (!grid.isNull())
                source = CDib::FromQImage(grid);
        } else {
            source.Copy(&m_dib);
        }
        CDib keyMask;
        source.ConvertTo24Bit();
        source.SetFillValue(255);
        source.MakeColorKeyMask(&keyMask, m_crKey, 0, 0);
        const QImage keyed = keyMask.ToQImage();
        if (!keyed.isNull()) {
            const Rect shown = m_bTiled ? keyMask.GetRect() : ShownPart();
            const QImage part = keyed.copy(ToQRect(shown)).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            p.drawImage(0, 0, part.convertToFormat(QImage::Format_RGB32));
        }
    }
    p.end();
    if (m_dAngle != 0.0)
        return TurnOntoExtent(mask, GetRotatedExtent(view, m_dAngle), m_dAngle);
    return mask;
}

int CNolImage::RenderSpecial(std::unique_ptr<QImage>& mask, CViewContext* context)
{
    mask.reset();
    if (!context || !m_dib.IsValid())
        return 0;
    Rect view = GetViewRect(context);
    OffsetRect(view, -context->m_ptScroll.x, -context->m_ptScroll.y);
    const int alpha = TruncToInt(std::clamp(m_nTransparency, 0, 100) * 2.55);
    const Rect extent = GetRotatedExtent(view, m_dAngle);
    if (double(extent.Width()) * extent.Height() > kMaxDrawPixels || double(view.Width()) * view.Height() > kMaxDrawPixels)
        return 0;
    const int mode = GetRenderMode();
    if (mode == renderTurned || mode == renderTurnedTransparent)
        mask = std::make_unique<QImage>(MaskOfTurnedRectangle(view, alpha));
    else if (mode == renderClipOrKey)
        mask = std::make_unique<QImage>(MaskOfClipAndKey(view, alpha));
    return mask ? 1 : 0;
}

// ---- property editing ---------------------------------------------------------------

int CNolImage::EditProperties(CViewContext* context)
{
    if (context)
        context->m_ptScroll = {};
    return EditThroughDialog(context);
}

BOOL CNolImage::RunPropertyDialog(CViewContext* context)
{
    if (ImageDialogMouseCaptured())
        return FALSE_;
    CImageDlgData data;
    ExchangeDialogData(data, FALSE_);
    const Rect& p = m_rcPosition;
    data.m_nMagnification = m_dib.IsValid() && !p.IsEmpty() && m_dib.GetWidth() > 0
        ? TruncToInt(p.Width() * 100.0 / m_dib.GetWidth() + 0.5)
        : 100;
    const int tiledBefore = m_bTiled, backgroundBefore = m_bAsBackground;
    const bool confirmed = m_bSkipDialogOnce ? true : RunImageDialog(data);
    m_bSkipDialogOnce = 0;
    if (!confirmed)
        return FALSE_;
    ExchangeDialogData(data, TRUE_);
    if (!m_dib.IsValid())
        return FALSE_;

    const double m = data.m_nMagnification / 100.0;
    const Point mouse = context ? context->m_ptMouse : Point{};
    const Point scroll = context ? context->m_ptScroll : Point{};
    const Point q{mouse.x + scroll.x, mouse.y + scroll.y};
    const int pw = m_dib.GetWidth(), ph = m_dib.GetHeight();
    int w = TruncToInt(m * pw + 0.5), h = TruncToInt(m * ph + 0.5);
    Rect position = m_rcPosition;
    if (data.m_bNewPicture || m_bTiled || tiledBefore || (!backgroundBefore && m_bAsBackground)) {
        position = {q.x, q.y, q.x + w, q.y + h};
        m_rcSource = {q.x, q.y, q.x + pw, q.y + ph};
    } else {
        if (!data.m_bMagnificationEdited && (position.Width() != 0 || position.Height() != 0)) {
            w = position.Width();
            h = position.Height();
        }
        position = {position.left, position.top, position.left + w, position.top + h};
    }
    if (m_rcSource.IsEmpty())
        m_rcSource = position;
    if (m_bTiled) {
        const double r = double(std::max(1, m_nTilesX)) / std::max(1, m_nTilesY);
        if (r >= 1 / r)
            position = {q.x, q.y, q.x + w, q.y + TruncToInt(h * (1 / r))};
        else
            position = {q.x, q.y, q.x + TruncToInt(w * r), q.y + h};
    }
    SetRectFromTracker(position, q.x, q.y, context ? context->m_pView : nullptr);
    return TRUE_;
}
