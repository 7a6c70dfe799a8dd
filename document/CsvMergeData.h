#pragma once
// The CSV binding a document keeps: the table, a label for each column and
// the table line that the first sticker of the first page takes.

#include "document/CsvFile.h"

#include <QStringList>

class CCsvMergeData : public CCsvFile {
public:
    CCsvMergeData();

    // The CSV section of a document. Loading replaces table, first row and
    // labels only when the whole section was read; the path stays.
    void Serialize(CArchive& ar) override;

    const QStringList& GetLabels() const { return m_labels; }
    void SetLabels(const QStringList& labels) { m_labels = labels; }
    int GetFirstDataRow() const { return m_firstDataRow; }
    void SetFirstDataRow(int row) { m_firstDataRow = row; }
    // Column of the label, or -1.
    int FindLabel(const QString& label) const { return int(m_labels.indexOf(label)); }

private:
    QStringList m_labels;
    int m_firstDataRow = 0;
};
