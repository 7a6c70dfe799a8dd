// Builds the program's paper set (default.kem) from the label-sheet database
// and our own Japanese sheets, and the wizard's templates (template.knw).
//
//   PaperConverter <database folder> <default.kem> <template.knw>

#include "data/LabelDatabase.h"
#include "data/PaperCatalog.h"
#include "data/PaperFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << "PaperConverter: " << message << '\n';
    return 1;
}

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: PaperConverter <database folder> <default.kem> <template.knw>"));
    const QDir database(args[1]);

    QString error;
    labeldb::PaperSizes sizes;
    if (!labeldb::ReadPaperSizes(database.filePath(QStringLiteral("paper-sizes.xml")), sizes, error))
        return fail(error);

    std::vector<labeldb::SheetTemplate> templates;
    const QStringList files = database.entryList({QStringLiteral("*-templates.xml")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (!labeldb::ReadTemplates(database.filePath(file), sizes, templates, error))
            return fail(error);
    }
    const int missing = labeldb::ResolveEquivalents(templates);

    std::vector<catalog::Paper> papers = catalog::OwnJapaneseSheets();
    QStringList offSheet;
    for (catalog::Paper& paper : catalog::PapersFromTemplates(templates, &offSheet))
        papers.push_back(std::move(paper));
    if (papers.size() < 1000)
        return fail(QStringLiteral("only %1 papers from %2 files in %3").arg(papers.size()).arg(files.size()).arg(args[1]));

    if (!catalog::WritePaperFile(args[2], papers, error) || !catalog::WritePaperFile(args[3], catalog::WizardTemplates(), error))
        return fail(error);
    QTextStream out(stdout);
    out << "PaperConverter: " << papers.size() << " papers from " << templates.size() << " templates (" << missing
        << " equivalents without their original)\n";
    if (!offSheet.isEmpty())
        out << "PaperConverter: left out " << offSheet.size()
            << " templates whose stickers fall off their sheet: " << offSheet.join(QStringLiteral(", ")) << '\n';
    return 0;
}
