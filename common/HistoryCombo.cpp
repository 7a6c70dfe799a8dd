#include "common/HistoryCombo.h"

#include "common/FileHelpers.h"
#include "common/HistoryFile.h"
#include "platform/UserPrompt.h"

#include <algorithm>

CHistoryCombo::CHistoryCombo(QWidget* parent) : QComboBox(parent)
{
}

CHistoryCombo::~CHistoryCombo()
{
    // The items point into m_entries; take them away before the entries go.
    clear();
}

void CHistoryCombo::removeAllEntries()
{
    clear();
    m_entries.clear();
}

void CHistoryCombo::Load(int kind)
{
    m_nKind = kind;
    removeAllEntries();
    m_bLoadFailed = false;
    m_bChanged = false;
    addItem(HistoryFirstItemText(kind));
    // The colour dialog's file carries the same name as kind 2 but another
    // layout; it is never read as a history list.
    if (kind == historyCustomColor || HistoryFileName(kind).isEmpty())
        return;
    QString path = HistoryFilePath(HistoryFileName(kind));
    std::vector<CHistoryEntry> entries;
    if (ReadHistoryFile(path, entries) == HistoryRead::damaged) {
        m_bLoadFailed = true;
        UserPrompt::MessageBox(QStringLiteral("履歴ファイル「%1」が壊れているため、読み込めませんでした。").arg(path),
                               MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    for (const CHistoryEntry& entry : entries)
        AddEntry(entry.m_strName, entry.m_nFirst, entry.m_nSecond, entry.m_crColor);
    m_bChanged = false;
}

void CHistoryCombo::Save()
{
    if (m_nKind == historyCustomColor || HistoryFileName(m_nKind).isEmpty())
        return;
    if (m_bLoadFailed && !m_bChanged)
        return;
    std::vector<CHistoryEntry> entries;
    for (int i = 0; i < count(); ++i)
        if (const CHistoryEntry* entry = GetEntry(i))
            entries.push_back(*entry);
    WriteHistoryFile(HistoryFilePath(HistoryFileName(m_nKind)), entries);
}

void CHistoryCombo::AddEntry(const QString& name, int first, int second, COLORREF color)
{
    auto entry = std::make_unique<CHistoryEntry>(name, first, second, color);
    addItem(entry->GetText(), QVariant::fromValue(quintptr(entry.get())));
    m_entries.push_back(std::move(entry));
    m_bChanged = true;
}

CHistoryEntry* CHistoryCombo::GetEntry(int index) const
{
    if (index <= 0 || index >= count())
        return nullptr;
    return reinterpret_cast<CHistoryEntry*>(itemData(index).value<quintptr>());
}

void CHistoryCombo::DeleteEntry(int index)
{
    if (index == currentSelection)
        index = currentIndex();
    CHistoryEntry* entry = GetEntry(index);
    if (!entry)
        return;
    removeItem(index);
    auto owned = std::find_if(m_entries.begin(), m_entries.end(), [entry](const auto& e) { return e.get() == entry; });
    if (owned != m_entries.end())
        m_entries.erase(owned);
    m_bChanged = true;
}

void CHistoryCombo::GetNames(QStringList& names) const
{
    names.clear();
    for (int i = 0; i < count(); ++i)
        if (const CHistoryEntry* entry = GetEntry(i))
            names << entry->m_strName;
}
