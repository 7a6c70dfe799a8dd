#pragma once
// Shared pieces of the document tests: a small label object kind that draws a
// filled box and stores its rectangle and colour, papers built by code, and
// pictures of one colour.

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "imaging/Dib.h"
#include "objects/NolObject.h"
#include "objects/ObjectFactory.h"
#include "paper/PaperInfo.h"
#include "paper/PolyPaper.h"
#include "platform/Archive.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "support/TempProgramFolder.h"

#include <QPainter>

#include <memory>

class TestBoxObject : public CNolObject {
public:
    static QString Tag() { return QStringLiteral("TESTBOX"); }
    static void Register()
    {
        CObjectFactory::Register(Tag(), [] { return std::make_unique<TestBoxObject>(); });
    }

    TestBoxObject() { m_strType = Tag(); }
    TestBoxObject(const Rect& rect, COLORREF color) : TestBoxObject()
    {
        m_rcPosition = rect;
        m_color = color;
    }

    void Clone(CNolObject*& object) override
    {
        auto* copy = new TestBoxObject(m_rcPosition, m_color);
        copy->m_bMergeMark = m_bMergeMark;
        copy->m_dAngle = m_dAngle;
        object = copy;
    }
    void Serialize(CArchive& ar, int, int) override
    {
        if (ar.IsStoring()) {
            ar << int32_t(1) << m_rcPosition << uint32_t(m_color);
        } else {
            ar.Get<int32_t>();
            ar >> m_rcPosition >> m_color;
        }
    }
    void Draw(QPainter* painter, CViewContext*) override
    {
        painter->fillRect(ToQRect(m_rcPosition), ColorRefToQColor(m_color));
    }
    BOOL Rotate(double angle) override
    {
        m_dAngle += angle;
        return 1;
    }

    COLORREF m_color = 0;
};

// A paper of one block of cols x rows stickers of w x h millimetres.
inline std::unique_ptr<CPolyPaper> MakePaper(const QString& name, int cols, int rows, float widthMm, float heightMm,
                                             const QString& shape = CPaperInfo::RectangleShape())
{
    auto paper = std::make_unique<CPolyPaper>();
    auto block = std::make_unique<CPaperInfo>();
    block->m_nCols = cols;
    block->m_nRows = rows;
    block->m_fWidth = widthMm;
    block->m_fHeight = heightMm;
    block->m_strShape = shape;
    paper->AddBlock(std::move(block), name, true);
    return paper;
}

inline std::unique_ptr<CDib> MakePicture(int width, int height, COLORREF color)
{
    auto dib = std::make_unique<CDib>();
    dib->CreateBlank(width, height, color);
    return dib;
}

// A fresh program folder whose settings live in its own Nolu.ini.
class SettingsFolder : public TempProgramFolder {
public:
    SettingsFolder() { CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(File(QStringLiteral("Nolu.ini")))); }
};
