#pragma once
// The rich-text object: text whose face, size, effects and colour change per
// character and whose alignment changes per paragraph, kept as RTF and laid
// out by QTextDocument for every draw.

#include "objects/NolObject.h"

#include <QString>

class QTextDocument;

// The rich text and its one option, copied whole into and out of the dialog.
struct CRichTextData {
    QString m_strRtf;
    QString m_strPlain;
    int m_bKeepFontSize = 0;
};

class CNolRichText : public CNolObject {
public:
    static constexpr int kRecordVersion = 0;
    // Sticker units per twip at scale 1: a point (20 twips) is 20/14 units.
    static constexpr double kTwipsPerUnit = 14.0;
    static QString Tag() { return QStringLiteral("NOLTEXTRICH"); }

    CNolRichText();
    ~CNolRichText() override;

    const CRichTextData& GetData() const { return m_data; }
    void SetData(const CRichTextData& data) { m_data = data; }

    // Whether the text holds no characters (also for RTF that cannot be read).
    BOOL IsEmpty() const;
    // Every run's size := its size x factor in whole points, half up.
    void ScaleFonts(double factor);
    static void ExpandRtf(QString& rtf, const CViewContext* context);

    void OnRectScaled(const Rect& oldRect, const Rect& newRect) override;
    BOOL Rotate(double degrees) override;
    void SetDefaultName(int number) override;
    void GetInfoStrings(QStringList& out) override;
    void Clone(CNolObject*& object) override;
    Size GetSize() override;
    void Serialize(CArchive& ar, int sectionVersion, int flag) override;
    void Draw(QPainter* painter, CViewContext* context) override;

private:
    CRichTextData m_data;
};
