// The document's undo history: the saving calls that every command makes
// before it changes stickers, the undo and redo commands and the on/off
// switch. The step files themselves are written and read by CUndoManager.
//
// Undo restores step m_nUndoStep and redo step m_nUndoStep + 2: restoring a
// step first writes the present state of its stickers into the step above
// the counter, which is what the opposite command puts back.

#include "document/NoluDoc.h"

#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "document/EditViewAccess.h"
#include "document/Sheel.h"
#include "document/UndoManager.h"
#include "document/WaitCursor.h"
#include "objects/ObjectList.h"
#include "platform/ArchiveException.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

enum UndoCommand : int {
    cmdEditUndo = 57643,
    cmdEditRedo = 32884,
    cmdToggleUndo = 32912,
};

// Undo can be switched off: snapshot steps copy whole pictures to disk,
// which makes work with large pictures slow.
bool IsUndoSupported()
{
    return CProfileHelper::GetProfileInt(QStringLiteral("Nolu"), QStringLiteral("IsSupportUndo"), 1) != 0;
}

} // namespace

// ---- saving ---------------------------------------------------------------------------

void CNoluDoc::SaveUndoStickers(const std::vector<int>& indexes)
{
    if (m_nUndoStep < 0)
        return;
    CUndoManager::BorrowedStickers stickers;
    for (int i : indexes)
        stickers.Add(m_dNol.GetAt(i));
    WriteUndoStep(stickers.Array());
}

void CNoluDoc::SaveUndoSticker(int i)
{
    if (m_nUndoStep < 0)
        return;
    // An index that names no sticker still writes a step (without stickers).
    CUndoManager::BorrowedStickers stickers;
    stickers.Add(m_dNol.GetAt(i));
    WriteUndoStep(stickers.Array());
}

void CNoluDoc::SaveUndoRange(int first, int end)
{
    if (m_nUndoStep < 0)
        return;
    CUndoManager::BorrowedStickers stickers;
    for (int i = std::max(first, 0); i < std::min(end, m_dNol.GetSize()); ++i)
        stickers.Add(m_dNol.GetAt(i));
    WriteUndoStep(stickers.Array());
}

void CNoluDoc::SaveUndoCurrent()
{
    SaveUndoSticker(m_nCurrent);
}

void CNoluDoc::SetUndoType(int type)
{
    m_nUndoType = type;
}

void CNoluDoc::WriteUndoStep(const CSheelArray& stickers)
{
    if (m_nUndoStep < 0 || !IsUndoSupported())
        return;
    CWaitCursor wait;
    CUndoManager manager(this);
    // A marker only holds a place: the step written now takes its number and
    // keeps the object lists of the stickers the objects were added to.
    if (manager.ReadStepType() == CUndoManager::stepMarker) {
        m_nUndoType = CUndoManager::stepProperties;
        manager.DeleteStepFile();
    }
    switch (m_nUndoType) {
    case CUndoManager::stepSnapshot: manager.SaveSnapshot(stickers); break;
    case CUndoManager::stepPositions: manager.SavePositions(stickers); break;
    case CUndoManager::stepMarker: manager.SaveMarker(); break;
    case CUndoManager::stepProperties: manager.SaveProperties(stickers); break;
    default: break;
    }
    // A new step ends the redo history above it.
    for (int k = m_nUndoStep + 1;; ++k) {
        const QString path = CUndoManager::StepFileName(k);
        if (!FileExists(path))
            break;
        QFile::remove(path);
    }
    m_nUndoType = CUndoManager::stepSnapshot;
}

void CNoluDoc::DiscardUndoStep()
{
    // With undo off no step was saved; at 0 (or suspended) there is none of ours to remove.
    if (!IsUndoSupported() || m_nUndoStep <= 0)
        return;
    CUndoManager(this).DeleteStepFile();
}

// ---- restoring ------------------------------------------------------------------------

BOOL CNoluDoc::RestoreUndoStep(int step)
{
    if (step < 0)
        return 0;
    // Nothing may hold on to objects or stickers that the restore replaces.
    if (CEditViewAccess* access = dynamic_cast<CEditViewAccess*>(GetEditView()))
        access->ClearTrackedObject();
    for (CSheel* sticker : {GetCurrentSticker(true), GetCurrentSticker(false)}) {
        if (sticker && sticker->GetObjects())
            sticker->GetObjects()->CancelTracking();
    }
    CUndoManager(this).Restore(step);
    // The object list view shows the current sticker's list afresh; that
    // neither saves a step nor counts as a change.
    if (GetCurrentSticker(true))
        refreshObjectView();
    return 1;
}

int CNoluDoc::CountUndoFiles() const
{
    QStringList files;
    EnumFiles(files, CUndoManager::StepFilePattern(), false, true, false);
    return int(std::count_if(files.cbegin(), files.cend(), [](const QString& path) { return QFileInfo(path).isFile(); }));
}

void CNoluDoc::DeleteUndoFiles()
{
    QStringList files;
    EnumFiles(files, CUndoManager::StepFilePattern(), false, true, false);
    for (const QString& path : files) {
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    }
    m_nUndoStep = 0;
}

void CNoluDoc::deleteUndoFiles()
{
    DeleteUndoFiles();
}

// ---- commands ---------------------------------------------------------------------------

void CNoluDoc::OnEditUndo()
{
    if (!IsUndoSupported())
        return;
    const int step = m_nUndoStep;
    // Restoring step 0 would leave the counter at -1, which stops all saving.
    if (step < 1)
        return;
    bool markerOnTop = false;
    if (CountUndoFiles() == step) {
        // The first undo after edits keeps the present state of every
        // sticker: the first redo returns to it.
        markerOnTop = CUndoManager(this).ReadStepType() == CUndoManager::stepMarker;
        SaveUndoRange(0, m_dNol.GetSize());
    }
    m_nUndoStep = RestoreUndoStep(step) ? step - 1 : step;
    // Right after objects were added, that save took the marker's place and
    // its restore showed nothing: the undo goes on to the step below, which
    // takes the objects away again.
    if (markerOnTop && m_nUndoStep > 0) {
        const int below = m_nUndoStep;
        m_nUndoStep = RestoreUndoStep(below) ? below - 1 : below;
    }
    SetModifiedFlag(true);
}

void CNoluDoc::OnEditRedo()
{
    if (!IsUndoSupported() || m_nUndoStep < 0)
        return;
    // Without the file there is nothing to redo; moving the counter anyway
    // would make the next undo restore the wrong step.
    const int step = m_nUndoStep + 2;
    if (!FileExists(CUndoManager::StepFileName(step)))
        return;
    CWaitCursor wait;
    if (RestoreUndoStep(step))
        ++m_nUndoStep;
    SetModifiedFlag(true);
}

void CNoluDoc::OnToggleUndo()
{
    const QString section = QStringLiteral("Nolu");
    const QString key = QStringLiteral("IsSupportUndo");
    const int value = CProfileHelper::GetProfileInt(section, key, 1);
    CProfileHelper::WriteProfileInt(section, key, value == 0 ? 1 : 0);
}

bool CNoluDoc::OnUpdateEditUndo() const
{
    return m_nUndoStep > 0;
}

bool CNoluDoc::OnUpdateEditRedo() const
{
    return m_nUndoStep >= 0 && CountUndoFiles() > m_nUndoStep
           && FileExists(CUndoManager::StepFileName(m_nUndoStep + 2));
}

bool CNoluDoc::OnUpdateToggleUndo() const
{
    return IsUndoSupported();
}

bool CNoluDoc::HandlesUndoCommand(int id)
{
    return id == cmdEditUndo || id == cmdEditRedo || id == cmdToggleUndo;
}

void CNoluDoc::ExecuteUndoCommand(int id)
{
    // Commands run from the event loop: nothing may escape it.
    try {
        switch (id) {
        case cmdEditUndo: OnEditUndo(); break;
        case cmdEditRedo: OnEditRedo(); break;
        case cmdToggleUndo: OnToggleUndo(); break;
        default: break;
        }
    } catch (const CArchiveException&) {
        // The step files are the program's own scratch: a failure there
        // leaves the document as it was and is not worth a message.
    }
}

bool CNoluDoc::UpdateUndoCommandState(int id, bool& enabled, bool& checked) const
{
    switch (id) {
    case cmdEditUndo:
        enabled = OnUpdateEditUndo();
        return true;
    case cmdEditRedo:
        enabled = OnUpdateEditRedo();
        return true;
    case cmdToggleUndo:
        enabled = true;
        checked = OnUpdateToggleUndo();
        return true;
    default:
        return false;
    }
}
