#pragma once
// A small object kind for the object tests: a filled rectangle with a
// colour, stored as version, rectangle, name and colour. The real kinds come
// with their own files and tests.

#include "objects/NolObject.h"
#include "objects/ObjectFactory.h"
#include "common/ColorRef.h"
#include "platform/Archive.h"

#include <QPainter>

class CTestKind : public CNolObject {
public:
    static constexpr int kVersion = 1;
    static QString Tag() { return QStringLiteral("NOLTEST"); }

    CTestKind()
    {
        m_strType = Tag();
        m_bNoRotateHandle = 0;
    }

    void SetDefaultName(int number) override { m_strName = QStringLiteral("テスト%1").arg(number); }

    void Clone(CNolObject*& object) override
    {
        if (!object)
            object = new CTestKind;
        static_cast<CTestKind*>(object)->m_crFill = m_crFill;
        CNolObject::Clone(object);
    }

    void Serialize(CArchive& ar, int, int) override
    {
        if (ar.IsStoring()) {
            ar << int32_t(kVersion) << m_rcPosition << m_strName << uint32_t(m_crFill);
            return;
        }
        ReadRecordVersion(ar, kVersion);
        uint32_t fill = 0;
        ar >> m_rcPosition >> m_strName >> fill;
        m_crFill = fill;
    }

    void Draw(QPainter* painter, CViewContext*) override
    {
        ++draws;
        const Rect& r = m_rcPosition;
        painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ColorRefToQColor(m_crFill));
    }

    COLORREF m_crFill = 0x0000FF;
    int draws = 0;
};

// Registers the test kind for the lifetime of a test.
class TestKindRegistration {
public:
    TestKindRegistration()
    {
        CObjectFactory::Register(CTestKind::Tag(), [] { return std::make_unique<CTestKind>(); });
    }
    ~TestKindRegistration() { CObjectFactory::Unregister(CTestKind::Tag()); }
};

inline CTestKind* MakeTestObject(const Rect& r, COLORREF fill = 0x0000FF, const QString& name = {})
{
    auto* o = new CTestKind;
    o->m_rcPosition = r;
    o->m_crFill = fill;
    o->m_strName = name;
    return o;
}
