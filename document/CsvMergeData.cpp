#include "document/CsvMergeData.h"

#include "platform/Archive.h"

CCsvMergeData::CCsvMergeData()
    : CCsvFile(QStringLiteral(","))
{
}

void CCsvMergeData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(0);
        ar << int32_t(m_lines.size());
        StoreLines(ar);
        ar << int32_t(m_firstDataRow);
        ar.WriteCount(quint32(m_labels.size()));
        for (const QString& label : m_labels)
            ar << label;
        return;
    }

    ar.Get<int32_t>();  // reserved
    const int32_t lineCount = ar.Get<int32_t>();
    if (lineCount < 0)
        throw CArchiveException(CArchiveException::badCount);
    ar.CheckRemaining(quint64(lineCount), 1);  // every line ends with "\n"
    CCsvMergeData table;
    for (int32_t i = 0; i < lineCount; ++i)
        table.AddLine(ReadTextLine(ar));
    const int32_t firstDataRow = ar.Get<int32_t>();
    const quint32 labelCount = ar.ReadCount();
    ar.CheckRemaining(labelCount, 1);  // every string has at least its length byte
    QStringList labels;
    labels.reserve(qsizetype(labelCount));
    for (quint32 i = 0; i < labelCount; ++i)
        labels.append(ar.ReadString());

    m_lines = std::move(table.m_lines);
    m_firstDataRow = firstDataRow;
    m_labels = labels;
}
