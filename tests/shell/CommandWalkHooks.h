#pragma once
// What keeps the command walk from waiting on anything: every dialog runner
// of the program answered as a user who presses OK (and the print jobs sent
// to PDF files), a sentinel that closes and reports any modal window that
// still opens, and a watchdog that ends the test program when a command
// never returns. A command that comes to open a window of its own gets its
// answer here, through the runner hook of that window.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class RunningApp;

class CommandWalkHooks {
public:
    explicit CommandWalkHooks(RunningApp& app);
    ~CommandWalkHooks();
    CommandWalkHooks(const CommandWalkHooks&) = delete;
    CommandWalkHooks& operator=(const CommandWalkHooks&) = delete;

    // What the hooked windows were asked to do.
    int aboutBoxes = 0;
    int printImages = 0;
    int printSettings = 0;
    int exports = 0;
    int printerSetups = 0;
    QStringList openedLinks;
};

// Closes a modal window that opened although a hook should have answered
// it, and remembers which.
class ModalSentinel : public QObject {
public:
    ModalSentinel();
    void Start();
    // The windows met since Start.
    QStringList Stop();

private:
    void check();
    QTimer m_timer;
    QStringList m_met;
};

// Ends the program with a message when the walk is still at one entry after
// the time given: a test that fails rather than hangs.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit);
    ~Watchdog();
    void At(const QString& entry);

private:
    void watch();
    std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::string m_entry;
    std::chrono::steady_clock::time_point m_since;
    std::thread m_thread;
};
