// One main for every test program: a Qt application under the offscreen
// platform, so widget tests run without a display, and an answerer that
// stands in for the user whenever a test did not script one, so that no
// test can wait for ever on a modal message box or file dialog.

#include "platform/UserPrompt.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

namespace {

class UnscriptedAnswerer : public UserPrompt::Answerer {
public:
    int AskMessage(const UserPrompt::Message& message) override
    {
        std::fprintf(stderr, "[unscripted message] %s\n", message.text.toUtf8().constData());
        return (message.type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    }
    QStringList AskFiles(const UserPrompt::FileRequest& request) override
    {
        std::fprintf(stderr, "[unscripted file dialog] %s\n", request.title.toUtf8().constData());
        return {};
    }
    QString AskFolder(const QString& title, const QString&) override
    {
        std::fprintf(stderr, "[unscripted folder dialog] %s\n", title.toUtf8().constData());
        return {};
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Unless the caller chose otherwise: no display, and the folders of this build
    // (the program folder, the sources and the installation package).
    const std::pair<const char*, const char*> defaults[] = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"NOLU_BIN_DIR", NOLU_TEST_BIN_DIR},
        {"NOLU_SOURCE_DIR", NOLU_TEST_SOURCE_DIR},
        {"NOLU_PACKAGE_DIR", NOLU_TEST_PACKAGE_DIR},
    };
    for (const auto& [name, value] : defaults)
        if (qEnvironmentVariableIsEmpty(name))
            qputenv(name, value);
    QApplication app(argc, argv);
    UnscriptedAnswerer unscripted;
    UserPrompt::SetAnswerer(&unscripted);
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    UserPrompt::SetAnswerer(nullptr);
    return result;
}
