#include "document/CsvFile.h"

#include "platform/Archive.h"
#include "platform/Codepage932.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

CCsvFile::CCsvFile(const QString& separator)
    : m_separator(separator)
{
}

CCsvFile::CCsvFile(const CCsvFile& other)
    : m_path(other.m_path)
    , m_separator(other.m_separator)
{
    CopyFrom(other);
}

CCsvFile& CCsvFile::operator=(const CCsvFile& other)
{
    if (this != &other) {
        m_path = other.m_path;
        m_separator = other.m_separator;
        CopyFrom(other);
    }
    return *this;
}

QString CCsvFile::DecodeFileText(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF", 3);
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(3));
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return Codepage932::ToUnicode(bytes);
}

QStringList CCsvFile::SplitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QString line = text.mid(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line);
        start = end + 1;
    }
    return lines;
}

bool CCsvFile::Load(const QString& path, bool create)
{
    QByteArray bytes;
    if (!ReadRegularFile(path, kMaxFileBytes, bytes)) {
        // Only a missing file is created; a device, a pipe or a folder of
        // that name is no table, and neither is a file past the limit.
        QFile file(path);
        if (!create || QFileInfo::exists(path) || QFileInfo(path).isSymLink() || !file.open(QIODevice::WriteOnly))
            return false;
        file.close();
        m_path = path;
        return true;
    }
    m_path = path;
    const QString text = DecodeFileText(bytes);
    for (const QString& line : SplitTextLines(text))
        AddLine(line);
    return true;
}

void CCsvFile::AddLine(const QString& text)
{
    auto line = std::make_unique<CCsvLine>();
    line->Parse(text, m_separator);
    m_lines.push_back(std::move(line));
}

bool CCsvFile::Save(const QString& path) const
{
    QSaveFile file(path.isEmpty() ? m_path : path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const auto& line : m_lines) {
        CCsvLine copy = *line;
        copy.SetSeparator(m_separator);
        QString joined;
        copy.Join(joined);
        bytes += Codepage932::FromUnicode(joined) + "\r\n";
    }
    file.write(bytes);
    return file.commit();
}

void CCsvFile::StoreLines(CArchive& ar) const
{
    for (const auto& line : m_lines) {
        CCsvLine copy = *line;
        copy.SetSeparator(m_separator);
        QString joined;
        copy.Join(joined);
        const QByteArray bytes = Codepage932::FromUnicode(joined + u'\n');
        ar.Write(bytes.constData(), bytes.size());
    }
}

QString CCsvFile::ReadTextLine(CArchive& ar)
{
    QByteArray bytes;
    while (ar.BytesLeft() > 0) {
        char c = 0;
        ar.Read(&c, 1);
        if (c == '\n')
            break;
        bytes += c;
    }
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    return Codepage932::ToUnicode(bytes);
}

void CCsvFile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreLines(ar);
        return;
    }
    CCsvFile loaded(m_separator);
    while (ar.BytesLeft() > 0)
        loaded.AddLine(ReadTextLine(ar));
    m_lines = std::move(loaded.m_lines);
}

const CCsvLine* CCsvFile::GetLine(int row) const
{
    if (row < 0 || row >= int(m_lines.size()))
        return nullptr;
    return m_lines[size_t(row)].get();
}

QString CCsvFile::GetField(int row, int column) const
{
    const CCsvLine* line = GetLine(row);
    return line ? line->GetField(column) : QString();
}

int CCsvFile::GetFieldCount(int row) const
{
    const CCsvLine* line = GetLine(row);
    return line ? line->GetFieldCount() : -1;
}

int CCsvFile::GetMaxFieldCount() const
{
    int most = 0;
    for (const auto& line : m_lines)
        most = std::max(most, line->GetFieldCount());
    return most;
}

void CCsvFile::CopyFrom(const CCsvFile& other)
{
    // The copy keeps the fields exactly; going through the stored text form
    // would ask the user about format errors a second time.
    if (this == &other)
        return;
    std::vector<std::unique_ptr<CCsvLine>> lines;
    lines.reserve(other.m_lines.size());
    for (const auto& line : other.m_lines)
        lines.push_back(std::make_unique<CCsvLine>(*line));
    m_lines = std::move(lines);
}
