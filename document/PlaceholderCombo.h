#pragma once
// The combo box from which the text dialogs insert a placeholder.

#include <QStringList>

class QComboBox;

// Empties both and fills the combo with the placeholder items and `keys`
// with the key of each ("" for the heading, "date1", ..., "csv=[label]").
// The text to insert for item i is "<#" + keys[i] + "#>".
void FillPlaceholderCombo(QComboBox* combo, QStringList& keys);
