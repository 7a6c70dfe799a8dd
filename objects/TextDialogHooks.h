#pragma once
// What the text dialogs reach above the objects: the placeholder list (with
// the labels of the document's CSV binding) and the document's CSV binding
// command. The application installs both at start-up; without them the
// placeholder combo holds its heading only and the CSV button does nothing.

#include <QStringList>

#include <functional>

class QComboBox;

namespace TextDialogHooks {

using PlaceholderFiller = std::function<void(QComboBox* combo, QStringList& keys)>;

// Empty functions put the defaults back.
void SetPlaceholderFiller(PlaceholderFiller filler);
void SetCsvMerge(std::function<void()> merge);

// Fills the combo and the key behind each item, the heading selected.
void FillPlaceholders(QComboBox* combo, QStringList& keys);
// The CSV binding command; false when none is installed.
bool RunCsvMerge();

} // namespace TextDialogHooks
