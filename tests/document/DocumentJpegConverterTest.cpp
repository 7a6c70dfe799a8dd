#include "DocumentTestSupport.h"

#include "document/NoluDoc.h"
#include "imaging/Dib.h"
#include "platform/ScriptedAnswerer.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(DocumentJpegConverter, TheDocumentLendsItsConverterToThePicturesWhileItLives)
{
    SettingsFolder folder;
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("NOLU_BIN_DIR") + QStringLiteral("/SaveJPG.so"),
                            folder.File(QStringLiteral("SaveJPG.so"))));
    ScriptedAnswerer answers;
    {
        CNoluDoc doc;
        ASSERT_NE(doc.GetSaveJpeg(), nullptr);
        EXPECT_EQ(CDib::GetJpegConverter(), doc.GetSaveJpeg());
    }
    EXPECT_EQ(CDib::GetJpegConverter(), nullptr);
}
