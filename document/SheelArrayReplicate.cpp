// Copying one sticker to every sticker, behind a progress dialog that can be
// cancelled between two copies.

#include "document/SheelArray.h"

#include "common/ProgressDlg.h"
#include "document/DocumentHost.h"
#include "document/ReplicateProgress.h"
#include "document/Sheel.h"
#include "platform/UserPrompt.h"

namespace {

// Start must come before Step, which uses the dialog unchecked. Finish may be called again, as it
// tests for null.
class DialogProgress : public CReplicateProgress {
public:
    void Start(int count) override
    {
        m_count = count;
        m_dialog = std::make_unique<CProgressDlg>(61452);
        CDocumentFrame* frame = CDocumentFrame::Current();
        m_dialog->Create(frame ? frame->Window() : nullptr);
        m_dialog->SetRange(0, count);
    }
    void Step(int position, const QString& message) override
    {
        m_dialog->SetText(message, 61452);
        m_dialog->SetPos(position);
    }
    bool IsCancelled() override { return m_dialog && m_dialog->IsCancelled(); }
    void ClearCancel() override
    {
        // The dialog keeps its cancelled state; a fresh one starts clean.
        const int count = m_count;
        Finish();
        Start(count);
    }
    void Finish() override
    {
        if (m_dialog)
            m_dialog->Close();
        m_dialog.reset();
    }

private:
    std::unique_ptr<CProgressDlg> m_dialog;
    int m_count = 0;
};

} // namespace

std::unique_ptr<CReplicateProgress> CReplicateProgress::CreateDialog()
{
    return std::make_unique<DialogProgress>();
}

int CSheelArray::Replicate(CSheel* sticker, int n, bool asLinks)
{
    auto progress = CReplicateProgress::CreateDialog();
    return Replicate(sticker, n, asLinks, *progress);
}

// Takes ownership of the sticker, whether or not it stood in the array. When full copies are made
// it is deleted at the end, so the caller must not use its pointer afterwards.
int CSheelArray::Replicate(CSheel* sticker, int n, bool asLinks, CReplicateProgress& progress)
{
    if (!sticker)
        return 0;
    const int own = IndexOf(sticker);
    // Emptying its slot keeps RemoveAll from deleting the sticker that is about to be copied.
    if (own >= 0)
        m_stickers[size_t(own)] = nullptr;
    RemoveAll();

    progress.Start(n);
    // Links make the original in slot 0 current, full copies the last one: 9 for n = 10.
    int result = asLinks ? 0 : n - 1;
    for (int i = 0; i < n; ++i) {
        progress.Step(i, QStringLiteral("%1 番目のシールにデータをコピー中").arg(i + 1));
        if (asLinks) {
            if (i == 0) {
                sticker->SetIndex(0);
                Add(sticker);
                continue;
            }
            auto link = std::make_unique<CSheel>();
            // Slot 0 holds the original, added in the first pass. Objects are skipped because a
            // link shows those of its source.
            link->CopyFrom(GetAt(0), true);
            link->SetLink(0);
            link->SetIndex(i);
            Add(link.release());
            continue;
        }
        // Asked before a copy begins, so the array never holds a half-made sticker.
        if (progress.IsCancelled()) {
            if (UserPrompt::MessageBox(QStringLiteral("処理を中止しますか?"), MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
                result = i;
                break;
            }
            // Without this the cancelled state would remain and the question would return before
            // each further copy.
            progress.ClearCancel();
        }
        auto copy = std::make_unique<CSheel>();
        copy->CopyWithImage(sticker);
        copy->SetIndex(i);
        Add(copy.release());
    }
    if (!asLinks || n <= 0)
        delete sticker;  // no slot holds it any more
    progress.Finish();
    return result;
}
