#include "document/Placeholders.h"

#include "common/FileHelpers.h"
#include "document/CsvMergeData.h"
#include "objects/NolText.h"
#include "objects/ViewContext.h"
#include "platform/Codepage932.h"

namespace {

const CCsvMergeData* g_activeCsv = nullptr;

std::function<QDateTime()>& Clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime Now()
{
    return Clock() ? Clock()() : QDateTime::currentDateTime();
}

QString Number(int value)
{
    return QString::number(value);
}

QString DateKanji(const QDate& date)
{
    return QStringLiteral("%1年%2月%3日").arg(Number(date.year()), Number(date.month()), Number(date.day()));
}

QString DateSlash(const QDate& date)
{
    return QStringLiteral("%1/%2/%3").arg(Number(date.year()), Number(date.month()), Number(date.day()));
}

}  // namespace

const CCsvMergeData* GetActiveCsvData()
{
    return g_activeCsv;
}

void SetActiveCsvData(const CCsvMergeData* data)
{
    g_activeCsv = data;
}

void SetPlaceholderClock(std::function<QDateTime()> clock)
{
    Clock() = std::move(clock);
}

QString RtfEscape(const QString& text)
{
    const QByteArray bytes = Codepage932::FromUnicode(text);
    QString out;
    out.reserve(bytes.size() * 4);
    auto escapeByte = [&out](unsigned char byte) {
        out += QStringLiteral("\\'") + QString::number(byte, 16);
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (Codepage932::IsLeadByte(byte) && i + 1 < bytes.size()) {
            escapeByte(byte);
            escapeByte(static_cast<unsigned char>(bytes[++i]));
        } else if (byte >= 0x80) {
            escapeByte(byte);
        } else if (byte == '\\' || byte == '{' || byte == '}') {
            out += u'\\';
            out += QChar(byte);
        } else {
            out += QChar(byte);
        }
    }
    return out;
}

void ReplacePlaceholder(bool rich, QString& text, const QString& key, const QString& value)
{
    if (rich)
        text.replace(RtfEscape(key), RtfEscape(value));
    else
        text.replace(key, value);
}

int CsvRowOfSticker(const CViewContext& context, int firstDataRow)
{
    return (context.m_nPage - 1) * context.m_nPageStep + firstDataRow + context.m_nStickerIndex;
}

QString ExpandPlaceholders(const QString& text, const CViewContext& context, bool rich)
{
    QString out = text;
    if (!out.contains(QStringLiteral("<#")))
        return out;

    const QDateTime now = Now();
    const QDate today = now.date();
    const QString path = context.m_strPicturePath;
    const QString fileName = path.isEmpty() ? QString() : GetFileNameOf(path);
    const QString fileTitle = path.isEmpty() ? QString() : GetFileTitleOf(path);

    if (context.m_nPictureTime > 0) {
        const QDateTime fileTime = QDateTime::fromSecsSinceEpoch(context.m_nPictureTime);
        ReplacePlaceholder(rich, out, QStringLiteral("<#filetime1#>"), DateKanji(fileTime.date()));
        ReplacePlaceholder(rich, out, QStringLiteral("<#filetime2#>"), DateSlash(fileTime.date()));
        ReplacePlaceholder(rich, out, QStringLiteral("<#filetime3#>"),
                           QStringLiteral("%1:%2").arg(fileTime.time().hour()).arg(fileTime.time().minute()));
    }

    ReplacePlaceholder(rich, out, QStringLiteral("<#filename#>"), fileName);
    ReplacePlaceholder(rich, out, QStringLiteral("<#filepath#>"), path);
    ReplacePlaceholder(rich, out, QStringLiteral("<#filetitle#>"), fileTitle);
    ReplacePlaceholder(rich, out, QStringLiteral("<#year#>"), Number(today.year()));
    ReplacePlaceholder(rich, out, QStringLiteral("<#month#>"), Number(today.month()));
    ReplacePlaceholder(rich, out, QStringLiteral("<#day#>"), Number(today.day()));
    ReplacePlaceholder(rich, out, QStringLiteral("<#hour#>"), Number(now.time().hour()));
    ReplacePlaceholder(rich, out, QStringLiteral("<#minute#>"), Number(now.time().minute()));
    ReplacePlaceholder(rich, out, QStringLiteral("<#date1#>"), DateKanji(today));
    ReplacePlaceholder(rich, out, QStringLiteral("<#date2#>"), DateSlash(today));

    if (const CCsvMergeData* csv = GetActiveCsvData()) {
        const QStringList& labels = csv->GetLabels();
        const int row = CsvRowOfSticker(context, csv->GetFirstDataRow());
        for (int i = 0; i < labels.size(); ++i) {
            const QString cell = csv->GetField(row, i);
            if (!cell.isEmpty())
                ReplacePlaceholder(rich, out, QStringLiteral("<#csv=[%1]#>").arg(labels[i]), cell);
        }
    }
    return out;
}

void InstallPlaceholderExpansion()
{
    CNolText::SetPlaceholderExpander(&ExpandPlaceholders);
}
