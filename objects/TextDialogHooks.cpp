#include "objects/TextDialogHooks.h"

#include <QComboBox>

namespace TextDialogHooks {
namespace {

PlaceholderFiller& Filler()
{
    static PlaceholderFiller filler;
    return filler;
}

std::function<void()>& CsvMerge()
{
    static std::function<void()> merge;
    return merge;
}

} // namespace

void SetPlaceholderFiller(PlaceholderFiller filler) { Filler() = std::move(filler); }
void SetCsvMerge(std::function<void()> merge) { CsvMerge() = std::move(merge); }

void FillPlaceholders(QComboBox* combo, QStringList& keys)
{
    if (Filler()) {
        Filler()(combo, keys);
    } else {
        combo->clear();
        combo->addItem(QStringLiteral(" 定型句の挿入"));
        keys = QStringList{QString()};
    }
    combo->setCurrentIndex(0);
}

bool RunCsvMerge()
{
    if (!CsvMerge())
        return false;
    CsvMerge()();
    return true;
}

} // namespace TextDialogHooks
