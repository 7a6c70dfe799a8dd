#pragma once
// The timing log of the application: labelled lines with the time since the
// start and since the previous line, appended to "log.log" in the program
// folder. The clock runs from construction.

#include <QElapsedTimer>
#include <QString>

class CTimeLog {
public:
    CTimeLog();

    // Restarts the clock; every logged time runs from here.
    void Start();
    double ElapsedMs() const;

private:
    QElapsedTimer m_clock;
};
