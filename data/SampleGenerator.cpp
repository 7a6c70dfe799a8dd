// Builds the sample documents of the program folder's "サンプル" folder on
// the papers of the shipped paper set.
//
//   SampleGenerator <default.kem> <folder>

#include "data/SampleLabels.h"
#include "paper/PaperSet.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << "SampleGenerator: " << message << '\n';
    return 1;
}

}   // namespace

int main(int argc, char** argv)
{
    // Texts are laid out with the installed fonts; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: SampleGenerator <default.kem> <folder>"));
    CPaperSet papers;
    if (papers.LoadFile(args[1]) != PaperFileStatus::ok)
        return fail(QStringLiteral("cannot read the paper set %1").arg(args[1]));
    QString error;
    if (!SampleLabels::WriteAll(papers, args[2], error))
        return fail(error);
    return 0;
}
