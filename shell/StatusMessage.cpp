#include "shell/StatusMessage.h"

#include "shell/MainFrame.h"

void ShowStatusMessage(int id)
{
    if (CMainFrame* frame = CMainFrame::MainFrame())
        frame->ShowStatusMessage(id);
}
