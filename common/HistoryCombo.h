#pragma once
// A drop-down list of remembered entries (sizes of new pictures, object
// positions, favourite papers), loaded from and saved to the history file of
// its kind. The first item is fixed and carries no entry; every further item
// carries a CHistoryEntry that the combo box owns.

#include "common/HistoryEntry.h"

#include <QComboBox>
#include <QStringList>

#include <memory>
#include <vector>

class CHistoryCombo : public QComboBox {
    Q_OBJECT
public:
    // DeleteEntry's stand-in for the current selection.
    static constexpr int currentSelection = -415;

    explicit CHistoryCombo(QWidget* parent = nullptr);
    ~CHistoryCombo() override;

    // Empties the list, adds the fixed first item and the entries of the
    // kind's file. A damaged file is reported and loads no entries.
    void Load(int kind);
    // Writes the entries to the kind's file; a file that cannot be written is skipped.
    void Save();

    void AddEntry(const QString& name, int first, int second, COLORREF color);
    // Null for the fixed first item and for an index that is no item.
    CHistoryEntry* GetEntry(int index) const;
    // Removes an entry's item; the fixed first item and "no selection" are left alone.
    void DeleteEntry(int index);
    // The names of all entries, in list order.
    void GetNames(QStringList& names) const;

    int GetKind() const { return m_nKind; }

private:
    void removeAllEntries();

    int m_nKind = 0;
    std::vector<std::unique_ptr<CHistoryEntry>> m_entries;
    // A file that could not be read is not overwritten unless the list changed.
    bool m_bLoadFailed = false;
    bool m_bChanged = false;
};
