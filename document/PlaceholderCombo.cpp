#include "document/PlaceholderCombo.h"

#include "document/CsvMergeData.h"
#include "document/Placeholders.h"

#include <QComboBox>

void FillPlaceholderCombo(QComboBox* combo, QStringList& keys)
{
    static const struct {
        const char16_t* text;
        const char* key;
    } items[] = {
        {u" 定型句の挿入", ""},
        {u"現在の日時1(2010年10月10日)", "date1"},
        {u"現在の日時2(2010/10/10)", "date2"},
        {u"背景ファイル名", "filename"},
        {u"背景フルパス", "filepath"},
        {u"背景ファイルタイトル", "filetitle"},
        {u"背景ファイル日時1", "filetime1"},
        {u"背景ファイル日時2", "filetime2"},
        {u"背景ファイル時間1(14:50)", "filetime3"},
        {u"年", "year"},
        {u"月", "month"},
        {u"日", "day"},
        {u"時", "hour"},
        {u"分", "minute"},
    };
    combo->clear();
    keys.clear();
    for (const auto& item : items) {
        combo->addItem(QString::fromUtf16(item.text));
        keys.append(QString::fromLatin1(item.key));
    }
    combo->setCurrentIndex(0);
    if (const CCsvMergeData* csv = GetActiveCsvData()) {
        for (const QString& label : csv->GetLabels()) {
            combo->addItem(QStringLiteral("CSVデータ:ラベル[%1]").arg(label));
            keys.append(QStringLiteral("csv=[%1]").arg(label));
        }
    }
}
