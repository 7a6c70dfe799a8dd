#pragma once
// The progress display of copying a sticker to every sticker: the progress
// dialog in the program, a scripted stand-in in tests.

#include <QString>

#include <memory>

class CReplicateProgress {
public:
    virtual ~CReplicateProgress() = default;
    virtual void Start(int count) = 0;
    virtual void Step(int position, const QString& message) = 0;
    // True once キャンセル was pressed and not cleared since.
    virtual bool IsCancelled() = 0;
    virtual void ClearCancel() = 0;
    virtual void Finish() = 0;

    // The modeless progress dialog "メモリ転送中" owned by the main window.
    static std::unique_ptr<CReplicateProgress> CreateDialog();
};
