// Multi-line files and object clipboard files with damage of every kind:
// each load ends, loaded or refused, and what was loaded draws without harm
// (no crash, no undefined arithmetic, no huge allocation).

#include "DrawAfterLoad.h"

#include "document/MultiLineFile.h"
#include "platform/ArchiveException.h"
#include "platform/ScriptedAnswerer.h"
#include "support/Mutation.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace {

using namespace DrawAfterLoad;

QByteArray Stored(const std::function<void(CArchive&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    write(ar);
    ar.Close();
    return bytes;
}

// False when the reader refused the bytes with the archive error.
bool Read(const QByteArray& bytes, const std::function<void(CArchive&)>& read)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    try {
        read(ar);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

TEST(DrawAfterLoadFuzz, DamagedMultiLineFilesDrawSafely)
{
    std::unique_ptr<CNolText> original = EveryKind::Text({4, 4, 90, 40}, 0);
    const QStringList paragraphs{QStringLiteral("一行目\r\n二行目"), QStringLiteral("三行目")};
    const QByteArray whole = Stored([&](CArchive& ar) { MultiLineFile::Store(ar, paragraphs, *original); });
    QRandomGenerator random(1302);
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        const QByteArray damaged = Mutation::Damage(whole, random);
        for (int layout = 0; layout < 4; ++layout) {
            QStringList read;
            std::unique_ptr<CNolText> templateText;
            if (!Read(damaged, [&](CArchive& ar) { MultiLineFile::Load(ar, read, templateText); }))
                break;
            loaded += layout == 0;
            // The creator makes a text of each paragraph in the template's
            // font and colours, in whichever layout the template asks for.
            templateText->m_attr.m_bKeepAspect = layout == 1 ? 0 : templateText->m_attr.m_bKeepAspect;
            templateText->m_attr.m_bCircleText = layout == 2 ? 1 : templateText->m_attr.m_bCircleText;
            templateText->m_attr.m_bMirror = layout == 3 ? 1 : templateText->m_attr.m_bMirror;
            CObjectList list;
            for (const QString& paragraph : read) {
                CNolObject* copy = nullptr;
                templateText->Clone(copy);
                static_cast<CNolText*>(copy)->m_attr = templateText->m_attr;
                static_cast<CNolText*>(copy)->m_attr.m_strText = paragraph;
                list.Add(copy);
            }
            list.Add(templateText.release());
            DrawObjects(list);
        }
    }
    EXPECT_GT(loaded, 20);
}

TEST(DrawAfterLoadFuzz, DamagedObjectClipFilesPasteAndDrawSafely)
{
    TempProgramFolder folder;
    CObjectList source;
    EveryKind::Fill(source);
    std::vector<int> all(size_t(source.GetSize()));
    std::iota(all.begin(), all.end(), 0);
    ASSERT_TRUE(source.CopyToClipFile(all));
    const QByteArray whole = folder.ReadFile(CObjectList::ClipFileName());
    ASSERT_FALSE(whole.isEmpty());
    QRandomGenerator random(1303);
    int pasted = 0;
    for (int round = 0; round < 300; ++round) {
        folder.WriteFile(CObjectList::ClipFileName(), Mutation::Damage(whole, random));
        ScriptedAnswerer answers;  // a damaged file is reported
        answers.messageAnswers.enqueue(IDOK);
        CObjectList target;
        const Point at{10, 10};
        const int count = target.PasteFromClipFile(round % 2 ? &at : nullptr);
        pasted += count > 0;
        CObjectList::GetClipFileExtent();
        DrawObjects(target);
    }
    EXPECT_GT(pasted, 20);
}

} // namespace
