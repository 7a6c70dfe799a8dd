#include "platform/ArchiveException.h"

namespace {
const char* causeText(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::endOfFile: return "archive: unexpected end of file";
    case CArchiveException::badFormat: return "archive: bad format";
    case CArchiveException::badCount: return "archive: length larger than the data";
    case CArchiveException::writeFailed: return "archive: write failed";
    }
    return "archive: error";
}
}  // namespace

CArchiveException::CArchiveException(Cause cause, const QString& detail)
    : std::runtime_error(causeText(cause)), m_cause(cause), m_detail(detail)
{
}
