#include "document/CddbTypes.h"

#include "platform/Codepage932.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// "N038.55" -> flag and degrees x 60 + minutes; false for any other form.
bool ParseCoordinate(const QString& text, QChar positive, QChar negative, int& flag, int& minutes)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z][0-9]{3}\\.[0-9]{2}$"));
    if (text.size() != 7 || !form.match(text).hasMatch())
        return false;
    if (text[0] != positive && text[0] != negative)
        return false;
    flag = text[0] == positive ? 1 : 0;
    minutes = text.mid(1, 3).toInt() * 60 + text.mid(5, 2).toInt();
    return true;
}

QString Unescape(const QString& value)
{
    QString text = value;
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return text;
}

// The number n of "TTITLEn"; -1 when it is not a track number we keep.
int TrackIndex(const QString& key, const QString& prefix)
{
    bool ok = false;
    const int n = key.mid(prefix.size()).toInt(&ok);
    return ok && n >= 0 && n < kCddbMaxTracks ? n : -1;
}

void AppendAt(QStringList& list, int index, const QString& text)
{
    while (list.size() <= index)
        list.append(QString());
    list[index] += text;
}

struct EntryMarks {
    bool xmcd = false, length = false, submitter = false, discId = false, title = false;
};

// One comment line; false when the submitter line is too short.
bool ParseComment(const QString& text, CCddbEntry& entry, EntryMarks& marks, bool& inOffsets)
{
    if (text.startsWith(QStringLiteral("xmcd")))
        marks.xmcd = true;
    if (text.contains(QStringLiteral("Track frame offsets:"))) {
        inOffsets = true;
    } else if (text.startsWith(QStringLiteral("Disc length:"))) {
        inOffsets = false;
        marks.length = true;
        entry.m_nDiscLengthSec = text.mid(12).trimmed().section(QLatin1Char(' '), 0, 0).toInt();
    } else if (text.startsWith(QStringLiteral("Revision:"))) {
        entry.m_nRevision = text.mid(9).trimmed().toInt();
    } else if (text.startsWith(QStringLiteral("Submitted via:"))) {
        const QStringList words = text.mid(14).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2)
            return false;
        marks.submitter = true;
        entry.m_strSubmitter = words[0];
        entry.m_strSubmitterVersion = words[1];
        entry.m_strSubmitterNote = words.value(2);
    } else if (inOffsets && int(entry.m_trackOffsets.size()) < kCddbMaxTracks) {
        entry.m_trackOffsets.push_back(text.toInt());
    }
    return true;
}

void ParseKeyValue(const QString& line, CCddbEntry& entry, EntryMarks& marks, QString& discTitle, QString& playOrder)
{
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return;
    const QString key = line.left(equals);
    const QString value = Unescape(line.mid(equals + 1));
    if (key == QLatin1String("DISCID")) {
        if (value.size() > 7) {
            entry.m_dwDiscId = value.left(8).toUInt(nullptr, 16);
            marks.discId = true;
        }
    } else if (key == QLatin1String("DTITLE")) {
        discTitle += value;
        marks.title = true;
    } else if (key == QLatin1String("DYEAR")) {
        entry.m_nYear = value.trimmed().toInt();
    } else if (key == QLatin1String("DGENRE")) {
        entry.m_strGenre += value;
    } else if (key.startsWith(QLatin1String("TTITLE"))) {
        if (const int n = TrackIndex(key, QStringLiteral("TTITLE")); n >= 0)
            AppendAt(entry.m_trackTitles, n, value);
    } else if (key == QLatin1String("EXTD")) {
        entry.m_strExtendedData += value;
    } else if (key.startsWith(QLatin1String("EXTT"))) {
        if (const int n = TrackIndex(key, QStringLiteral("EXTT")); n >= 0)
            AppendAt(entry.m_trackExtendedData, n, value);
    } else if (key == QLatin1String("PLAYORDER")) {
        playOrder += value;
    }
}

} // namespace

bool CCddbSite::Parse(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 7 || fields[1].compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    bool portOk = false;
    const int port = fields[2].toInt(&portOk);
    CCddbSite site;
    if (!portOk || port <= 0 || port > 65535
        || !ParseCoordinate(fields[4], QLatin1Char('N'), QLatin1Char('S'), site.m_nNorth, site.m_nLatitudeMinutes)
        || !ParseCoordinate(fields[5], QLatin1Char('E'), QLatin1Char('W'), site.m_nEast, site.m_nLongitudeMinutes))
        return false;
    site.m_strHost = fields[0];
    site.m_nPort = port;
    site.m_strCgiPath = fields[3];
    site.m_strDescription = fields.mid(6).join(QLatin1Char(' '));
    *this = site;
    return true;
}

bool CCddbMatch::Parse(const QString& line)
{
    const int firstBlank = line.indexOf(QLatin1Char(' '));
    if (firstBlank <= 0)
        return false;
    const int secondBlank = line.indexOf(QLatin1Char(' '), firstBlank + 1);
    if (secondBlank < 0)
        return false;
    bool ok = false;
    const uint32_t id = line.mid(firstBlank + 1, secondBlank - firstBlank - 1).toUInt(&ok, 16);
    if (!ok)
        return false;
    m_strCategory = line.left(firstBlank);
    m_dwDiscId = id;
    const QString title = line.mid(secondBlank + 1).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    const int slash = title.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        m_strArtist = title.left(slash).trimmed();
        m_strTitle = title.mid(slash + 1).trimmed();
    } else {
        m_strArtist.clear();
        m_strTitle = title;
    }
    return true;
}

namespace Cddb {

QString DecodeAnswer(const QByteArray& bytes, int protocolLevel)
{
    if (protocolLevel >= 6) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return Codepage932::ToUnicode(bytes);
}

int StatusCode(const QString& answer)
{
    if (answer.size() < 3)
        return -1;
    bool ok = false;
    const int code = answer.left(3).toInt(&ok);
    return ok ? code : -1;
}

bool IsListCode(int code) { return code >= 210 && code <= 219; }

QStringList SplitLines(const QString& answer)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < answer.size() && lines.size() < kCddbMaxLines) {
        qsizetype end = answer.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = answer.size();
        QString line = answer.mid(start, end - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line.left(kCddbMaxLineChars));
        start = end + 1;
    }
    return lines;
}

bool ParseSites(const QString& answer, std::vector<CCddbSite>& sites)
{
    if (!IsListCode(StatusCode(answer)))
        return false;
    const QStringList lines = SplitLines(answer);
    for (int i = 1; i < lines.size(); ++i) {
        CCddbSite site;
        if (site.Parse(lines[i]))
            sites.push_back(site);
    }
    return true;
}

bool ParseCategories(const QString& answer, QStringList& categories)
{
    if (!IsListCode(StatusCode(answer)))
        return false;
    categories += SplitLines(answer).mid(1);
    return true;
}

bool ParseServerStat(const QString& answer, CCddbServerStat& stat)
{
    if (!IsListCode(StatusCode(answer)))
        return false;
    const QStringList lines = SplitLines(answer);
    enum { Fields, Categories, Pending } list = Fields;
    for (int i = 2; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            break;
        const QString name = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (name == QLatin1String("Database entries by category")) {
            list = Categories;
            continue;
        }
        if (name == QLatin1String("Pending File transmissions")) {
            list = Pending;
            continue;
        }
        if (value.size() < 1)
            break;
        if (list != Fields && line.startsWith(QLatin1Char(' '))) {
            (list == Categories ? stat.m_categoryNames : stat.m_pendingNames).append(name);
            (list == Categories ? stat.m_categoryCounts : stat.m_pendingCounts).push_back(value.toInt());
            continue;
        }
        list = Fields;
        const bool yes = value == QLatin1String("yes");
        const int number = value.toInt();
        if (name == QLatin1String("current proto")) stat.m_nCurrentProto = number;
        else if (name == QLatin1String("max proto")) stat.m_nMaxProto = number;
        else if (name == QLatin1String("gets")) stat.m_bGets = yes;
        else if (name == QLatin1String("updates")) stat.m_bUpdates = yes;
        else if (name == QLatin1String("posting")) stat.m_bPosting = yes;
        else if (name == QLatin1String("quotes")) stat.m_bQuotes = yes;
        else if (name == QLatin1String("current users")) stat.m_nCurrentUsers = number;
        else if (name == QLatin1String("max users")) stat.m_nMaxUsers = number;
        else if (name == QLatin1String("strip ext")) stat.m_bStripExt = yes;
        else if (name == QLatin1String("Database entries")) stat.m_nDatabaseEntries = number;
    }
    return true;
}

bool ParseQuery(const QString& answer, std::vector<CCddbMatch>& matches)
{
    const int code = StatusCode(answer);
    if (IsListCode(code)) {
        const QStringList lines = SplitLines(answer);
        for (int i = 1; i < lines.size(); ++i) {
            CCddbMatch match;
            if (match.Parse(lines[i]))
                matches.push_back(match);
        }
    } else if (code == 200 && answer.size() > 5) {
        CCddbMatch match;
        if (match.Parse(SplitLines(answer.mid(4)).value(0)))
            matches.push_back(match);
    } else if (code != 202) {
        return false;
    }
    return !matches.empty();
}

bool ParseEntry(const QString& answer, CCddbEntry& entry)
{
    if (!IsListCode(StatusCode(answer)))
        return true;
    const QStringList lines = SplitLines(answer);
    if (lines.size() < 2)
        return false;
    entry = CCddbEntry();
    EntryMarks marks;
    bool inOffsets = false;
    QString discTitle, playOrder;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1Char('#'))) {
            const QString text = line.mid(1).trimmed();
            if (text.size() > 1 && !ParseComment(text, entry, marks, inOffsets))
                return false;
        } else {
            ParseKeyValue(line, entry, marks, discTitle, playOrder);
        }
    }
    if (!marks.xmcd || entry.m_trackOffsets.empty() || !marks.length || !marks.submitter || !marks.discId
        || !marks.title || entry.m_trackTitles.size() != entry.m_trackExtendedData.size())
        return false;
    const int split = discTitle.indexOf(QStringLiteral(" / "));
    entry.m_strArtist = split >= 0 ? discTitle.left(split) : discTitle;
    entry.m_strTitle = split >= 0 ? discTitle.mid(split + 3) : discTitle;
    for (const QString& number : playOrder.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (int(entry.m_playOrder.size()) < kCddbMaxTracks)
            entry.m_playOrder.push_back(number.trimmed().toInt());
    return true;
}

} // namespace Cddb
