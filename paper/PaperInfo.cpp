#include "paper/PaperInfo.h"

#include "common/Geometry.h"
#include "paper/PaperStrings.h"
#include "platform/Archive.h"
#include "platform/UserPrompt.h"

#include <cmath>
#include <cstring>

CPaperInfo::CPaperInfo() = default;

CPaperInfo::CPaperInfo(const CPaperInfo& other)
{
    *this = other;
}

CPaperInfo& CPaperInfo::operator=(const CPaperInfo& other)
{
    if (this == &other)
        return *this;
    m_fTop = other.m_fTop;
    m_fLeft = other.m_fLeft;
    m_fGapV = other.m_fGapV;
    m_fGapH = other.m_fGapH;
    m_nCols = other.m_nCols;
    m_nRows = other.m_nRows;
    m_fWidth = other.m_fWidth;
    m_fHeight = other.m_fHeight;
    m_fSheetWidth = other.m_fSheetWidth;
    m_fSheetHeight = other.m_fSheetHeight;
    m_fCutBottom = other.m_fCutBottom;
    m_fCutLeft = other.m_fCutLeft;
    m_fCutRight = other.m_fCutRight;
    m_fCutTop = other.m_fCutTop;
    m_fLineCount = other.m_fLineCount;
    m_fLineTop = other.m_fLineTop;
    m_fLineLeft = other.m_fLineLeft;
    m_fLineLength = other.m_fLineLength;
    m_fLineSpacing = other.m_fLineSpacing;
    m_nRotation = other.m_nRotation;
    m_strName = other.m_strName;
    m_strShape = other.m_strShape;
    m_dHole = other.m_dHole;
    m_strReserved.clear();  // the reserved text belongs to the stored block only
    return *this;
}

CPaperInfo::CPaperInfo(float top, float left, float gapV, float gapH, int32_t cols, int32_t rows, float width,
                       float height, float sheetWidth, float sheetHeight, const QString& name, float cutBottom,
                       float cutLeft, float cutRight, float cutTop, float lineCount, float lineTop, float lineLeft,
                       float lineLength, float lineSpacing, const QString& shape, double hole)
    : m_fTop(top), m_fLeft(left), m_fGapV(gapV), m_fGapH(gapH), m_nCols(cols), m_nRows(rows), m_fWidth(width),
      m_fHeight(height), m_fSheetWidth(sheetWidth), m_fSheetHeight(sheetHeight), m_fCutBottom(cutBottom),
      m_fCutLeft(cutLeft), m_fCutRight(cutRight), m_fCutTop(cutTop), m_fLineCount(lineCount), m_fLineTop(lineTop),
      m_fLineLeft(lineLeft), m_fLineLength(lineLength), m_fLineSpacing(lineSpacing), m_nRotation(0),
      m_strName(name), m_strShape(shape), m_dHole(hole)
{
}

CPaperInfo::~CPaperInfo() = default;

namespace {

// Runs of 4-byte values go through the archive as one piece: a paper set has
// tens of thousands of them. The host is little-endian, as the files are.
template <typename... T>
void storeRun(CArchive& ar, const T&... values)
{
    static_assert(((sizeof(T) == 4) && ...));
    char bytes[4 * sizeof...(T)];
    char* at = bytes;
    ((std::memcpy(at, &values, 4), at += 4), ...);
    ar.Write(bytes, sizeof bytes);
}

template <typename... T>
void loadRun(CArchive& ar, T&... values)
{
    static_assert(((sizeof(T) == 4) && ...));
    char bytes[4 * sizeof...(T)];
    ar.Read(bytes, sizeof bytes);
    const char* at = bytes;
    ((std::memcpy(&values, at, 4), at += 4), ...);
}

}  // namespace

void CPaperInfo::storeTenValues(CArchive& ar) const
{
    storeRun(ar, m_fTop, m_fLeft, m_fGapV, m_fGapH, m_nCols, m_nRows, m_fWidth, m_fHeight, m_fSheetWidth,
             m_fSheetHeight);
}

void CPaperInfo::loadTenValues(CArchive& ar)
{
    loadRun(ar, m_fTop, m_fLeft, m_fGapV, m_fGapH, m_nCols, m_nRows, m_fWidth, m_fHeight, m_fSheetWidth,
            m_fSheetHeight);
    // Counts from a file decide how many stickers a document makes: a block
    // that claims more than any sheet holds is a damaged file.
    auto sane = [](int32_t n) { return n >= 0 && n <= maxCount; };
    if (!sane(m_nCols) || !sane(m_nRows) || int64_t(m_nCols) * m_nRows > maxCount)
        throw CArchiveException(CArchiveException::badFormat, QStringLiteral("block count out of range"));
}

void CPaperInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        storeTenValues(ar);
        WritePaperString(ar, m_strName);
        return;
    }
    loadTenValues(ar);
    m_strName = ReadPaperString(ar);
    m_fCutBottom = m_fCutLeft = m_fCutRight = m_fCutTop = 0;
    m_fLineCount = m_fLineTop = m_fLineLeft = m_fLineLength = m_fLineSpacing = 0;
}

void CPaperInfo::SerializeVersion(CArchive& ar, int version)
{
    if (ar.IsStoring()) {
        storeTenValues(ar);
        WritePaperString(ar, m_strName);
        storeRun(ar, m_fCutBottom, m_fCutLeft, m_fCutRight, m_fCutTop, m_fLineCount, m_fLineTop, m_fLineLeft,
                 m_fLineLength, m_fLineSpacing);
        WritePaperString(ar, m_strShape);
        ar << m_nRotation << m_dHole;
        WritePaperString(ar, m_strReserved);
        return;
    }
    m_nRotation = 0;
    m_fLineCount = m_fLineTop = m_fLineLeft = m_fLineLength = m_fLineSpacing = 0;
    if (version < 3) {
        Serialize(ar);  // the oldest blocks hold the ten values and the name only
        return;
    }
    loadTenValues(ar);
    m_strName = ReadPaperString(ar);
    loadRun(ar, m_fCutBottom, m_fCutLeft, m_fCutRight, m_fCutTop);
    if (version >= 6)
        loadRun(ar, m_fLineCount, m_fLineTop, m_fLineLeft, m_fLineLength, m_fLineSpacing);
    if (version >= 7)
        m_strShape = ReadPaperString(ar);
    if (version >= 8)
        ar >> m_nRotation;
    if (version >= 10) {
        ar >> m_dHole;
        m_strReserved = ReadPaperString(ar);
    }
}

bool CPaperInfo::HasSameValues(const CPaperInfo& o) const
{
    return m_fTop == o.m_fTop && m_fLeft == o.m_fLeft && m_fGapV == o.m_fGapV && m_fGapH == o.m_fGapH
        && m_nCols == o.m_nCols && m_nRows == o.m_nRows && m_fWidth == o.m_fWidth && m_fHeight == o.m_fHeight
        && m_fSheetWidth == o.m_fSheetWidth && m_fSheetHeight == o.m_fSheetHeight && m_fCutBottom == o.m_fCutBottom
        && m_fCutLeft == o.m_fCutLeft && m_fCutRight == o.m_fCutRight && m_fCutTop == o.m_fCutTop
        && m_fLineCount == o.m_fLineCount && m_fLineTop == o.m_fLineTop && m_fLineLeft == o.m_fLineLeft
        && m_fLineLength == o.m_fLineLength && m_fLineSpacing == o.m_fLineSpacing && m_nRotation == o.m_nRotation
        && m_strName == o.m_strName && m_strShape == o.m_strShape && m_dHole == o.m_dHole;
}

int32_t CPaperInfo::GetStickerCount() const
{
    return int32_t(std::clamp<int64_t>(int64_t(m_nCols) * m_nRows, INT32_MIN, INT32_MAX));
}

Rect CPaperInfo::GetStickerRect(int32_t i, double scale, int32_t offsetXLomm, int32_t offsetYLomm) const
{
    // A block without columns has no grid to walk: everything sits at the first place.
    double col = 0;
    double row = 0;
    if (m_nCols > 0) {
        col = std::trunc(std::fmod(double(i), double(m_nCols)));
        row = std::trunc(double(i) / double(m_nCols));
    }
    double magnitude = std::fabs(scale);
    Rect r;
    r.left = TruncToInt(magnitude * (col * (double(m_fWidth) + m_fGapH) - offsetXLomm * 0.1 + m_fLeft));
    r.top = TruncToInt(scale * (row * (double(m_fHeight) + m_fGapV) - offsetYLomm * 0.1 + m_fTop));
    r.right = TruncToInt(magnitude * m_fWidth + r.left);
    r.bottom = TruncToInt(scale * m_fHeight + r.top);
    return r;
}

Size CPaperInfo::GetInnerSize() const
{
    return {TruncToInt((double(m_fWidth) - m_fCutLeft - m_fCutRight) * 10),
            TruncToInt((double(m_fHeight) - m_fCutTop - m_fCutBottom) * 10)};
}

double CPaperInfo::GetInnerAspect(int mode) const
{
    return GetAspectRatio(mode, double(m_fWidth) - m_fCutLeft - m_fCutRight, double(m_fHeight) - m_fCutTop - m_fCutBottom);
}

int32_t CPaperInfo::GetLineCount() const
{
    return TruncToInt(m_fLineCount);
}

namespace {

int32_t addQuarters(int32_t rotation, int quarters)
{
    return ((rotation % 4) + 4 + quarters) % 4;
}

}  // namespace

std::unique_ptr<CPaperInfo> CPaperInfo::CreateRotated(int type) const
{
    if (type < 0 || type > 2)
        return nullptr;
    auto turned = std::make_unique<CPaperInfo>(*this);
    // The borders the turn brings to the top and the left.
    float rightBorder = float(double(m_fSheetWidth) - m_fLeft - double(m_nCols) * m_fWidth - (double(m_nCols) - 1) * m_fGapH);
    float bottomBorder = float(double(m_fSheetHeight) - m_fTop - double(m_nRows) * m_fHeight - (double(m_nRows) - 1) * m_fGapV);
    CPaperInfo& t = *turned;
    if (type == 2) {
        t.m_fTop = bottomBorder;
        t.m_fLeft = rightBorder;
        t.m_fCutBottom = m_fCutTop;
        t.m_fCutLeft = m_fCutRight;
        t.m_fCutRight = m_fCutLeft;
        t.m_fCutTop = m_fCutBottom;
        t.m_nRotation = addQuarters(m_nRotation, 2);
        return turned;
    }
    t.m_fGapV = m_fGapH;
    t.m_fGapH = m_fGapV;
    t.m_nCols = m_nRows;
    t.m_nRows = m_nCols;
    t.m_fWidth = m_fHeight;
    t.m_fHeight = m_fWidth;
    t.m_fSheetWidth = m_fSheetHeight;
    t.m_fSheetHeight = m_fSheetWidth;
    if (type == 0) {
        t.m_fTop = rightBorder;
        t.m_fLeft = m_fTop;
        t.m_fCutBottom = m_fCutLeft;
        t.m_fCutLeft = m_fCutTop;
        t.m_fCutRight = m_fCutBottom;
        t.m_fCutTop = m_fCutRight;
        t.m_nRotation = addQuarters(m_nRotation, 3);
    } else {
        t.m_fTop = m_fLeft;
        t.m_fLeft = bottomBorder;
        t.m_fCutBottom = m_fCutRight;
        t.m_fCutLeft = m_fCutBottom;
        t.m_fCutRight = m_fCutTop;
        t.m_fCutTop = m_fCutLeft;
        t.m_nRotation = addQuarters(m_nRotation, 1);
    }
    return turned;
}

std::unique_ptr<CPaperInfo> CPaperInfo::CreateRotated(const CPaperInfo* block, int type)
{
    if (!block) {
        UserPrompt::MessageBox(QStringLiteral("無効な用紙です"), MB_OK | MB_ICONSTOP);
        return nullptr;
    }
    return block->CreateRotated(type);
}

std::unique_ptr<CPaperInfo> CPaperInfo::CreateUnrotated() const
{
    switch (m_nRotation) {
    case 0: return std::make_unique<CPaperInfo>(*this);
    case 1: return CreateRotated(0);
    case 2: return CreateRotated(2);
    case 3: return CreateRotated(1);
    default: return nullptr;
    }
}
