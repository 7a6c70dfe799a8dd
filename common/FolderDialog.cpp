#include "common/FolderDialog.h"

#include "platform/UserPrompt.h"

#include <QFileInfo>
#include <QWidget>

CFolderDialog::CFolderDialog(const QString& title, const QString& initialFolder, QWidget* owner)
    : m_strTitle(title), m_owner(owner), m_strInitialFolder(initialFolder)
{
}

CFolderDialog::~CFolderDialog() = default;

bool CFolderDialog::DoModal()
{
    QString folder = UserPrompt::GetExistingDirectory(m_strTitle.isEmpty() ? Caption() : m_strTitle,
                                                      m_strInitialFolder);
    // Only a real folder counts as a choice.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    m_strResult = folder;
    return true;
}
