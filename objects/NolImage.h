#pragma once
// The image object of a sticker: a picture scaled into its rectangle,
// optionally tiled, with a transparent key colour, clipped to a circle,
// diamond, heart or star, turned and partly transparent. The picture is kept
// in the object and stored either in the document or by the path of its file.
// A "frame" is an image inserted over the background with its key colour
// transparent.

#include "imaging/Dib.h"
#include "objects/NolObject.h"

#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <functional>

// What the image dialog edits.
struct CImageDlgData {
    CDib m_picture;
    QString m_strPath;
    int m_bFromFile = 0;
    int m_bKeyColor = 0;
    COLORREF m_crKey = 0;
    int m_bAsBackground = 0;
    int m_bSaveByPath = 0;
    int m_bClip = 0;
    QString m_strClipShape = QStringLiteral("円形");
    int m_bTiled = 0;
    int m_nTilesX = 2;
    int m_nTilesY = 2;
    int m_bKeepAspect = 1;
    int m_nMagnification = 100;     // percent
    // Set by the dialog: a picture was opened, pasted, turned or filtered.
    bool m_bNewPicture = false;
    bool m_bMagnificationEdited = false;
    // The caller asks for the picture part of the dialog only.
    bool m_bPictureOnly = false;
};

class CNolImage : public CNolObject {
public:
    static constexpr int kRecordVersion = 4;
    static QString Tag() { return QStringLiteral("NOLIMAGE"); }
    static QStringList ClipShapes();
    // Render modes of a clipped or keyed picture and of a turned one.
    enum { renderClipOrKey = 3, renderTurned = 4, renderTurnedTransparent = 5 };

    CNolImage();
    ~CNolImage() override;

    // Takes the picture (the next property editing then takes effect without
    // showing the dialog, once).
    void SetBitmap(const CDib& picture);
    void SetBitmap(CDib&& picture);
    // A frame over the background: its key colour is transparent.
    void SetFrameBitmap(CDib&& picture, COLORREF key);
    BOOL IsBackground() const { return m_bAsBackground; }
    void ExchangeDialogData(CImageDlgData& data, BOOL toObject);

    // ---- the base's virtual operations ----
    void SaveLoadDefaults(BOOL save) override;
    int GetRenderMode() override;
    int RenderSpecial(std::unique_ptr<QImage>& mask, CViewContext* context) override;
    BOOL Rotate(double degrees) override;
    void SetDefaultName(int number) override;
    void GetInfoStrings(QStringList& out) override;
    void Clone(CNolObject*& object) override;
    void Serialize(CArchive& ar, int sectionVersion, int flag) override;
    void Draw(QPainter* painter, CViewContext* context) override;
    // Draws the special render modes (clip shape, key colour, turn) straight
    // onto the device, with the position mapped as for Draw.
    void DrawMasked(QPainter* painter, CViewContext* context);
    int EditProperties(CViewContext* context) override;
    BOOL RunPropertyDialog(CViewContext* context) override;

    CDib m_dib;
    QString m_strPath;
    int m_bFromFile = 0;
    int m_bKeyColor = 0;
    COLORREF m_crKey = 0;
    int m_bAsBackground = 0;
    int m_bSaveByPath = 0;
    int m_bClip = 0;
    QString m_strClipShape = QStringLiteral("円形");
    int m_bTiled = 0;
    int m_nTilesX = 2;
    int m_nTilesY = 2;
    int m_bSkipDialogOnce = 0;
    Rect m_rcSource;

private:
    void Store(CArchive& ar);
    void Load(CArchive& ar);
    // The part of the picture that is shown: the source rectangle's size from
    // the top-left, or the whole picture when the source is empty.
    Rect ShownPart() const;
    void DrawTiles(QPainter* painter, const Rect& position, const QImage& part) const;
    // The shown part with the pixels of the key colour transparent.
    QImage KeyedPart() const;
    QPainterPath ClipShapePath(const Rect& rect) const;
    // The tiles' grid for a rectangle of that size; null when it cannot be made.
    QImage RenderTiles(int width, int height) const;
    QImage MaskOfTurnedRectangle(const Rect& view, int alpha) const;
    QImage MaskOfClipAndKey(const Rect& view, int alpha);
};

// The dialog side (ImageDlg.cpp). Runs the image dialog; true after OK with a picture.
bool RunImageDialog(CImageDlgData& data);
// A drag holds the mouse: no dialog then.
bool ImageDialogMouseCaptured();
// Tests put a runner in the dialog's place; null puts the dialog back.
void SetImageDialogRunner(std::function<bool(CImageDlgData&)> runner);
