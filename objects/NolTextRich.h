#pragma once
// The rich-text object: text whose face, size, effects and colour change per
// character and whose alignment changes per paragraph, kept as RTF and laid
// out afresh by QTextDocument for every draw. It is edited in the rich-text
// dialog; its placeholders are expanded each time it is drawn.
//
// Sizes: the object's sticker units are 14 twips each at the scale of the
// drawing (a 16-point run, 320 twips, is about 23 sticker pixels high), and
// the text is laid out once in twips and drawn through the painter's scale,
// so it covers the same part of the sticker at every zoom, in the sheet
// preview and on paper.

#include "objects/NolObject.h"
#include "objects/RichTextData.h"

#include <QString>

class CNolTextRich : public CNolObject {
public:
    static constexpr int kRecordVersion = 0;
    // Twips per sticker unit at scale 1.
    static constexpr double kTwipsPerUnit = 14.0;
    static QString Tag() { return QStringLiteral("NOLTEXTRICH"); }

    CNolTextRich();
    ~CNolTextRich() override;

    const CRichTextData& GetData() const { return m_data; }
    void SetData(const CRichTextData& data) { m_data = data; }

    // Whether the text holds no characters (also for RTF that cannot be read).
    BOOL IsEmpty() const;
    // Every run's size := its size x factor in whole points, half up, at
    // least one point; a factor that is not a positive number changes nothing.
    void ScaleFonts(double factor);
    // The RTF with its placeholders expanded for the context (stored text unchanged).
    static void ExpandRtf(QString& rtf, const CViewContext* context);

    void OnRectScaled(const Rect& oldRect, const Rect& newRect) override;
    BOOL Rotate(double degrees) override;
    void SetDefaultName(int number) override;
    void GetInfoStrings(QStringList& out) override;
    void Clone(CNolObject*& object) override;
    Size GetSize() override;
    void Serialize(CArchive& ar, int sectionVersion, int flag) override;
    void Draw(QPainter* painter, CViewContext* context) override;
    int EditProperties(CViewContext* context) override;
    // The dialog on a copy of the record; on OK the object takes it back
    // and stores its position again.
    BOOL RunPropertyDialog(CViewContext* context) override;

private:
    // Device units per sticker unit of the drawing.
    double DrawScale(const CViewContext* context) const;

    CRichTextData m_data;
};
