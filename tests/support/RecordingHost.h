#pragma once
// A host for the object tests: it records what the objects ask of the view
// and the main window, and hands out a grid.

#include "objects/ObjectHost.h"

#include <vector>

class RecordingHost : public CObjectHost {
public:
    void Invalidate() override { ++invalidated; }
    void OnObjectsDeleted() override { ++deletedNotices; }
    void SetCursorShape(int index) override { cursors.push_back(index); }
    void ExecuteViewCommand(int command) override { viewCommands.push_back(command); }
    Size ClientSize() const override { return {400, 300}; }
    Point ClientToScreen(Point p) const override { return p; }
    bool IsAlive() const override { return alive; }
    void OnSelectionChanged(int index, CNolObject* selected) override
    {
        selectionNotices.push_back(index);
        lastSelected = selected;
    }
    void CopyObjects(const std::vector<int>& indexes) override { copied = indexes; }
    void RelayIndexCommand(int command, const std::vector<int>& indexes) override
    {
        relayed.push_back(command);
        relayedIndexes = indexes;
    }
    void RouteCommand(int command) override { routed.push_back(command); }
    void ShowDragRect(const Rect& r) override { dragRects.push_back(r); }
    void ShowStatusMessage(int id, const QString&) override { statusIds.push_back(id); }
    void ShowHint(int id) override { hints.push_back(id); }
    CGridInfo GetGrid() const override { return grid; }

    bool alive = true;
    int invalidated = 0;
    int deletedNotices = 0;
    std::vector<int> cursors;
    std::vector<int> viewCommands;
    std::vector<int> selectionNotices;
    CNolObject* lastSelected = nullptr;
    std::vector<int> copied;
    std::vector<int> relayed;
    std::vector<int> relayedIndexes;
    std::vector<int> routed;
    std::vector<Rect> dragRects;
    std::vector<int> statusIds;
    std::vector<int> hints;
    CGridInfo grid;
};

// Installs a host as the main window for one test.
class MainWindowScope {
public:
    explicit MainWindowScope(CObjectHost* host) { CObjectHost::SetMainWindow(host); }
    ~MainWindowScope() { CObjectHost::SetMainWindow(nullptr); }
};
