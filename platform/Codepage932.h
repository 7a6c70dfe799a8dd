#pragma once
// The one converter between the program's Unicode text and the Shift-JIS
// (code page 932) bytes that every stored file holds.

#include <QByteArray>
#include <QString>

class Codepage932 {
public:
    // Characters that code page 932 cannot hold become "?"; `lossy` tells
    // whether that happened so that callers can warn before a save.
    static QByteArray FromUnicode(const QString& text, bool* lossy = nullptr);
    // Bytes that are not valid Shift-JIS become U+FFFD; nothing is dropped.
    static QString ToUnicode(const QByteArray& bytes);
    // Real code page 932 lead bytes only: 0x81-0x9F and 0xE0-0xFC.
    // Half-width katakana (0xA1-0xDF) are single bytes.
    static bool IsLeadByte(unsigned char byte);
    // Byte length of the text in code page 932.
    static int ByteLength(const QString& text);
};
