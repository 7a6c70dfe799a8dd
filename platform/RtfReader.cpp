#include "platform/RtfReader.h"

#include "platform/Codepage932.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace Rtf {
namespace {

enum class Destination { text, fontTable, colorTable, skip };

struct State {
    Destination destination = Destination::text;
    QTextCharFormat chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    int fontIndex = 0;
    int unicodeSkip = 1;
};

struct FontEntry {
    int number = 0;
    QString face;
};

class Reader {
public:
    Reader(const QByteArray& bytes, QTextDocument& document) : m_in(bytes), m_document(document), m_cursor(&document) {}

    bool Run()
    {
        if (!m_in.startsWith("{\\rtf"))
            return false;
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos];
            if (c == '{') {
                ++m_pos;
                if (!OpenGroup())
                    return false;
            } else if (c == '}') {
                ++m_pos;
                if (!CloseGroup())
                    return false;
                if (m_stack.empty())
                    break;
            } else if (c == '\\') {
                ++m_pos;
                if (!ControlWord())
                    return false;
            } else if (c == '\r' || c == '\n') {
                ++m_pos;
            } else {
                ++m_pos;
                AddByte(static_cast<unsigned char>(c));
            }
        }
        FlushText();
        return true;
    }

private:
    State& Current() { return m_stack.back(); }

    bool OpenGroup()
    {
        if (int(m_stack.size()) >= kMaxGroupDepth)
            return false;
        FlushText();
        State next = m_stack.empty() ? State{} : Current();
        m_stack.push_back(next);
        m_groupStart = true;
        return true;
    }

    bool CloseGroup()
    {
        if (m_stack.empty())
            return false;
        FlushText();
        if (Current().destination == Destination::fontTable && !m_pendingFace.isEmpty())
            EndFontEntry();
        m_stack.pop_back();
        return true;
    }

    bool ReadNumber(bool& has, int& value)
    {
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        long long v = 0;
        has = false;
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
            v = v * 10 + (m_in[m_pos] - '0');
            if (v > 0x7FFFFFFFLL)
                return false;
            has = true;
            ++m_pos;
        }
        value = negative ? -int(v) : int(v);
        return true;
    }

    static int HexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool ControlWord()
    {
        if (m_pos >= m_in.size())
            return false;
        const char c = m_in[m_pos];
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            ++m_pos;
            return ControlSymbol(c, groupStart);
        }
        const int start = m_pos;
        while (m_pos < m_in.size() && ((m_in[m_pos] >= 'a' && m_in[m_pos] <= 'z') || (m_in[m_pos] >= 'A' && m_in[m_pos] <= 'Z')))
            ++m_pos;
        if (m_pos - start > 32)
            return false;
        const QByteArray word = m_in.mid(start, m_pos - start);
        bool has = false;
        int value = 0;
        if (!ReadNumber(has, value))
            return false;
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        return Apply(word, has, value);
    }

    bool ControlSymbol(char c, bool groupStart)
    {
        switch (c) {
        case '\\': case '{': case '}':
            AddByte(static_cast<unsigned char>(c));
            return true;
        case '\'': {
            if (m_pos + 2 > m_in.size())
                return false;
            const int hi = HexValue(m_in[m_pos]), lo = HexValue(m_in[m_pos + 1]);
            if (hi < 0 || lo < 0)
                return false;
            m_pos += 2;
            if (m_skipChars > 0) {
                --m_skipChars;
                return true;
            }
            AddByte(static_cast<unsigned char>(hi * 16 + lo));
            return true;
        }
        case '*':
            if (groupStart)
                Current().destination = Destination::skip;
            return true;
        case '~':
            AddText(QString(QChar(0xA0)));
            return true;
        case '\r': case '\n':
            return Apply("par", false, 0);
        default:
            return true;
        }
    }

    bool Apply(const QByteArray& word, bool has, int value)
    {
        State& s = Current();
        const bool on = !has || value != 0;
        if (word == "fonttbl") { s.destination = Destination::fontTable; return true; }
        if (word == "colortbl") { s.destination = Destination::colorTable; return true; }
        if (word == "stylesheet" || word == "info" || word == "pict" || word == "object" || word == "header"
            || word == "footer" || word == "generator") {
            s.destination = Destination::skip;
            return true;
        }
        if (s.destination == Destination::skip)
            return true;
        if (s.destination == Destination::colorTable) {
            if (word == "red") m_pendingColor.setRed(std::clamp(value, 0, 255));
            else if (word == "green") m_pendingColor.setGreen(std::clamp(value, 0, 255));
            else if (word == "blue") m_pendingColor.setBlue(std::clamp(value, 0, 255));
            m_pendingHasColor = true;
            return true;
        }
        if (s.destination == Destination::fontTable) {
            if (word == "f") m_pendingFontNumber = value;
            return true;
        }
        if (word == "par" || word == "line") {
            FlushText();
            QTextBlockFormat block = m_cursor.blockFormat();
            block.setAlignment(s.alignment);
            m_cursor.setBlockFormat(block);
            m_cursor.insertBlock(block, s.chars);
            m_blocks++;
            return true;
        }
        if (word == "tab") { AddText(QStringLiteral("\t")); return true; }
        if (word == "uc") { s.unicodeSkip = std::clamp(value, 0, 8); return true; }
        if (word == "u") {
            if (m_skipChars == 0) {
                FlushText();
                const char16_t unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
                AddText(QString(QChar(unit)));
            }
            m_skipChars = s.unicodeSkip;
            return true;
        }
        FlushText();
        if (word == "pard") { s.alignment = Qt::AlignLeft; ApplyAlignment(); return true; }
        if (word == "ql") { s.alignment = Qt::AlignLeft; ApplyAlignment(); return true; }
        if (word == "qc") { s.alignment = Qt::AlignHCenter; ApplyAlignment(); return true; }
        if (word == "qr") { s.alignment = Qt::AlignRight; ApplyAlignment(); return true; }
        if (word == "qj") { s.alignment = Qt::AlignJustify; ApplyAlignment(); return true; }
        if (word == "plain") { s.chars = QTextCharFormat(); SetFont(0); return true; }
        if (word == "f") { SetFont(value); return true; }
        if (word == "fs") { s.chars.setFontPointSize(std::clamp(value, 1, 3200) / 2.0); return true; }
        if (word == "b") { s.chars.setFontWeight(on ? QFont::Bold : QFont::Normal); return true; }
        if (word == "i") { s.chars.setFontItalic(on); return true; }
        if (word == "ul") { s.chars.setFontUnderline(on); return true; }
        if (word == "ulnone") { s.chars.setFontUnderline(false); return true; }
        if (word == "strike") { s.chars.setFontStrikeOut(on); return true; }
        if (word == "cf") {
            if (value > 0 && value < int(m_colors.size()))
                s.chars.setForeground(m_colors[value]);
            else
                s.chars.clearForeground();
            return true;
        }
        return true;
    }

    void ApplyAlignment()
    {
        QTextBlockFormat block = m_cursor.blockFormat();
        block.setAlignment(Current().alignment);
        m_cursor.setBlockFormat(block);
    }

    void SetFont(int number)
    {
        State& s = Current();
        s.fontIndex = number;
        for (const FontEntry& font : m_fonts) {
            if (font.number == number) {
                s.chars.setFontFamilies({font.face});
                return;
            }
        }
    }

    void AddByte(unsigned char byte)
    {
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        const Destination d = Current().destination;
        if (d == Destination::skip)
            return;
        if (d == Destination::colorTable) {
            if (byte == ';') {
                if (int(m_colors.size()) < kMaxTableEntries)
                    m_colors.push_back(m_pendingHasColor ? m_pendingColor : QColor());
                m_pendingColor = QColor(0, 0, 0);
                m_pendingHasColor = false;
            }
            return;
        }
        if (d == Destination::fontTable) {
            if (byte == ';')
                EndFontEntry();
            else if (m_pendingFace.size() < 256)
                m_pendingFace.append(char(byte));
            return;
        }
        m_bytes.append(char(byte));
    }

    void EndFontEntry()
    {
        if (int(m_fonts.size()) < kMaxTableEntries)
            m_fonts.push_back({m_pendingFontNumber, Codepage932::ToUnicode(m_pendingFace).trimmed()});
        m_pendingFace.clear();
    }

    void AddText(const QString& text)
    {
        FlushText();
        if (Current().destination == Destination::text)
            m_cursor.insertText(text, Current().chars);
    }

    void FlushText()
    {
        if (m_bytes.isEmpty() || m_stack.empty())
            return;
        const QString text = Codepage932::ToUnicode(m_bytes);
        m_bytes.clear();
        m_cursor.insertText(text, Current().chars);
    }

    const QByteArray& m_in;
    QTextDocument& m_document;
    QTextCursor m_cursor;
    std::vector<State> m_stack;
    std::vector<FontEntry> m_fonts;
    std::vector<QColor> m_colors;
    QColor m_pendingColor{0, 0, 0};
    bool m_pendingHasColor = false;
    QByteArray m_pendingFace;
    int m_pendingFontNumber = 0;
    QByteArray m_bytes;
    int m_pos = 0;
    int m_skipChars = 0;
    int m_blocks = 0;
    bool m_groupStart = false;
};

// RTF is 7-bit text. A stray 8-bit byte comes back as the byte it was: a
// character below 256 is that byte (RTF taken from the clipboard as
// Latin-1), any other is its code page 932 form (a file's text, which the
// archive has decoded).
QByteArray ToBytes(const QString& rtf)
{
    QByteArray bytes;
    bytes.reserve(rtf.size());
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c.unicode() < 0x100) {
            bytes.append(char(c.unicode()));
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < rtf.size() ? 2 : 1;
        bytes.append(Codepage932::FromUnicode(rtf.mid(i, length)));
        i += length - 1;
    }
    return bytes;
}

} // namespace

bool ReadRtf(const QString& rtf, QTextDocument& document)
{
    document.clear();
    if (rtf.size() > kMaxInputBytes)
        return false;
    const QByteArray bytes = ToBytes(rtf);
    Reader reader(bytes, document);
    if (!reader.Run()) {
        document.clear();
        return false;
    }
    // The control ends its text with a \par that carries no paragraph of its own.
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    if (document.blockCount() > 1 && cursor.block().text().isEmpty()) {
        cursor.deletePreviousChar();
    }
    return true;
}

} // namespace Rtf
