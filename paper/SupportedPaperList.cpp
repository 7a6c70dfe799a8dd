#include "paper/SupportedPaperList.h"

#include "common/FileHelpers.h"
#include "paper/PaperSet.h"
#include "platform/Codepage932.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSaveFile>

namespace SupportedPaperList {
namespace {

const QString kLineEnd = QStringLiteral("\r\n");
constexpr int kNamesPerLine = 10;

QString GroupOf(const CPolyPaper& paper, Grouping grouping)
{
    return grouping == Grouping::byMaker ? paper.m_strMaker : paper.m_strUse;
}

QString Heading(Grouping grouping, const QDate& date)
{
    const QString title = grouping == Grouping::byMaker ? QStringLiteral("対応用紙リスト")
                                                        : QStringLiteral("対応用紙リスト(用途別)");
    return QStringLiteral("%1 %2年%3月%4日現在").arg(title).arg(date.year()).arg(date.month()).arg(date.day());
}

// An empty group name stands for every paper.
QStringList NamesOfGroup(const CPaperSet& papers, Grouping grouping, const QString& group)
{
    QStringList names;
    for (const CPolyPaper* paper : papers)
        if (group.isEmpty() || GroupOf(*paper, grouping) == group)
            names.append(paper->m_strName);
    SortStringArray(names);
    return names;
}

bool WriteText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Codepage932::FromUnicode(text));
    return file.commit();
}

class OverrideCursor {
public:
    OverrideCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~OverrideCursor() { QGuiApplication::restoreOverrideCursor(); }
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};

}  // namespace

QString FileName(Grouping grouping)
{
    return grouping == Grouping::byMaker ? QStringLiteral("対応用紙リスト.txt")
                                         : QStringLiteral("対応用紙リスト(用途別).txt");
}

QString BuildText(const CPaperSet& papers, Grouping grouping, const QDate& date)
{
    QStringList groups;
    if (grouping == Grouping::byMaker)
        papers.GetMakers(groups);
    else
        papers.GetUses(groups);

    QString text = Heading(grouping, date) + kLineEnd + kLineEnd;
    for (const QString& group : groups) {
        text += u'[' + group + u']' + kLineEnd;
        const QStringList names = NamesOfGroup(papers, grouping, group);
        for (int i = 0; i < names.size(); ++i)
            text += names[i] + ((i + 1) % kNamesPerLine == 0 ? kLineEnd : QStringLiteral(","));
        text += kLineEnd + kLineEnd;
    }
    return text;
}

bool WriteFiles(const CPaperSet& papers, const QString& folder, const QDate& date)
{
    const bool byMaker = WriteText(folder + FileName(Grouping::byMaker), BuildText(papers, Grouping::byMaker, date));
    const bool byUse = WriteText(folder + FileName(Grouping::byUse), BuildText(papers, Grouping::byUse, date));
    return byMaker && byUse;
}

bool WriteToProgramFolder(const CPaperSet& papers)
{
    OverrideCursor waiting;
    return WriteFiles(papers, GetAppFilePath(QString()), QDate::currentDate());
}

}  // namespace SupportedPaperList
