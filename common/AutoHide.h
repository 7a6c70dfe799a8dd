#pragma once
// Rolls a floating tool window up to its title height while the cursor is
// away from it, and out to its full size when the cursor comes near, on a
// 100 ms timer. The owner can keep it open, or turn rolling off.

#include <QPointer>
#include <QTimer>
#include <QWidget>

class CAutoHide {
public:
    CAutoHide();
    virtual ~CAutoHide();

    // Remembers the window's size, rolls it up and starts the timer; nothing for null.
    void Attach(QWidget* window);
    // One step: full size while the cursor is within 5 pixels of the window
    // (or rolling is off), else rolled up unless it is kept open.
    void OnTimer();
    void RollUp();

    // The height a rolled window keeps: a caption bar and 3 pixels.
    static int RolledHeight();

    int m_bKeepOpen = 0;
    int m_nFullWidth = 0;
    int m_nFullHeight = 0;
    int m_nRolledWidth = 0;
    int m_nRolledHeight = 0;
    int m_bEnabled = 1;

    QWidget* GetWindow() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    QPointer<QTimer> m_timer;
};
