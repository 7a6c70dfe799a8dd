#pragma once
// What the label objects ask of the program around them: the editing view
// (redraw, cursor) and the main window (status bar, grid, relayed commands).
// The objects are model code and never touch a widget; the view and the main
// frame implement this, tests implement it to record what was asked. The
// objects ask the view's part of the view they are drawn in and the main
// window's part of MainWindow(); the view hands the main window's part on to
// the main window and the main window the view's part to its editing view, so
// each works whichever host an object was given.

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
    virtual void Invalidate() = 0;
    // The objects at these indexes were deleted (the view drops its state).
    virtual void OnObjectsDeleted() = 0;
    // Cursor index: 0..9 the tracker cursors, 263 the rotation cursor.
    virtual void SetCursorShape(int cursorIndex) = 0;
    // Runs a command of the view (1036: draw the marked objects into the background).
    virtual void ExecuteViewCommand(int command) = 0;
    // Client size of the view, for the guide lines of a drag.
    virtual Size ClientSize() const = 0;
    // Screen position of a client point, for popup menus.
    virtual Point ClientToScreen(Point p) const = 0;
    // Whether the view's window still exists.
    virtual bool IsAlive() const = 0;

    // --- the main window ---
    // The selection changed: the first selected index and its object (or none).
    virtual void OnSelectionChanged(int index, CNolObject* selected) = 0;
    // Copy the objects at these indexes to the clipboard.
    virtual void CopyObjects(const std::vector<int>& indexes) = 0;
    // A command that takes the selected indexes (32880, 32916 to 32918).
    virtual void RelayIndexCommand(int command, const std::vector<int>& indexes) = 0;
    // Any other command of the object menu.
    virtual void RouteCommand(int command) = 0;
    // Status bar: the rectangle being dragged, a prompt, a one-time hint.
    virtual void ShowDragRect(const Rect& rect) = 0;
    virtual void ShowStatusMessage(int id, const QString& text) = 0;
    virtual void ShowHint(int id) = 0;
    virtual CGridInfo GetGrid() const = 0;

    // The main window of the running program (none in most tests).
    static CObjectHost* MainWindow() { return s_mainWindow; }
    static void SetMainWindow(CObjectHost* host) { s_mainWindow = host; }

private:
    static inline CObjectHost* s_mainWindow = nullptr;
};
