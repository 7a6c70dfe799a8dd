#pragma once
// Shows the main window's wait cursor for as long as it lives (nothing
// without a main window, as in tests).

#include "document/DocumentHost.h"

class CWaitCursor {
public:
    CWaitCursor()
    {
        if (CDocumentFrame* frame = CDocumentFrame::Current())
            frame->BeginWaitCursor();
    }
    ~CWaitCursor()
    {
        if (CDocumentFrame* frame = CDocumentFrame::Current())
            frame->EndWaitCursor();
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
