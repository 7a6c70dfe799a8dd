#pragma once
// What the label objects ask of the program around them: the editing view
// (redraw, cursor) and the main window (status bar, grid, relayed commands).
// The objects are model code and never touch a widget; the view and the main
// frame implement this, tests implement it to record what was asked.

#include "platform/WinTypes.h"

#include <QString>

#include <vector>

class CNolObject;

// The editing grid that snapping with Alt uses.
struct CGridInfo {
    int xOrigin = 0;
    int yOrigin = 0;
    double xStep = 0.0;
    double yStep = 0.0;
    int linesAcross = 0;
    int linesDown = 0;
    double scale = 1.0;
};

class CObjectHost {
public:
    virtual ~CObjectHost() = default;

    // --- the view ---
    virtual void Invalidate() {}
    // The objects at these indexes were deleted (the view drops its state).
    virtual void OnObjectsDeleted() {}
    // Cursor index: 0..9 the tracker cursors, 263 the rotation cursor.
    virtual void SetCursorShape(int /*cursorIndex*/) {}
    // Runs a command of the view (1036: draw the marked objects into the background).
    virtual void ExecuteViewCommand(int /*command*/) {}
    // Client size of the view, for the guide lines of a drag.
    virtual Size ClientSize() const { return {}; }
    // Screen position of a client point, for popup menus.
    virtual Point ClientToScreen(Point p) const { return p; }
    // Whether the view's window still exists.
    virtual bool IsAlive() const { return true; }

    // --- the main window ---
    // The selection changed: the first selected index and its object (or none).
    virtual void OnSelectionChanged(int /*index*/, CNolObject* /*selected*/) {}
    // Copy the objects at these indexes to the clipboard.
    virtual void CopyObjects(const std::vector<int>& /*indexes*/) {}
    // A command that takes the selected indexes (32880, 32916 to 32918).
    virtual void RelayIndexCommand(int /*command*/, const std::vector<int>& /*indexes*/) {}
    // Any other command of the object menu.
    virtual void RouteCommand(int /*command*/) {}
    // Status bar: the rectangle being dragged, a prompt, a one-time hint.
    virtual void ShowDragRect(const Rect& /*rect*/) {}
    virtual void ShowStatusMessage(int /*id*/, const QString& /*text*/) {}
    virtual void ShowHint(int /*id*/) {}
    virtual CGridInfo GetGrid() const { return {}; }

    // The main window of the running program (none in most tests).
    static CObjectHost* MainWindow() { return s_mainWindow; }
    static void SetMainWindow(CObjectHost* host) { s_mainWindow = host; }

private:
    static inline CObjectHost* s_mainWindow = nullptr;
};
