#pragma once
// The one failure every reader of an outside file catches: the file ended
// early, held a value that cannot be right, or could not be written.

#include <QString>

#include <stdexcept>

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        endOfFile,   // the bytes ended before a value was complete
        badFormat,   // a value that cannot be right (unknown tag, bad class reference)
        badCount,    // a length or count larger than the bytes left
        writeFailed  // the device refused the bytes
    };

    explicit CArchiveException(Cause cause, const QString& detail = {});

    Cause GetCause() const { return m_cause; }
    QString Detail() const { return m_detail; }

private:
    Cause m_cause;
    QString m_detail;
};
