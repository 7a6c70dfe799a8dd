#include "common/TimeLog.h"

CTimeLog::CTimeLog()
{
    Start();
}

void CTimeLog::Start()
{
    m_clock.start();
}

double CTimeLog::ElapsedMs() const
{
    return double(m_clock.nsecsElapsed()) / 1e6;
}
