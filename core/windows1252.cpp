#include "core/windows1252.h"

namespace {

// Unicode code points of the bytes 0x80-0x9F; 0 marks a byte with no character.
constexpr char16_t HighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char toByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] == c && c != 0)
            return char(0x80 + i);
    }
    // The five bytes without a character read as the control codes of the same
    // value; they are written back as they were read.
    if (c >= 0x80 && c <= 0x9F && HighControls[c - 0x80] == 0)
        return char(c);
    return '?';
}

} // namespace

namespace Windows1252 {

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the 16-bit range: one '?'
        bytes += toByte(c.unicode());
    }
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F && HighControls[u - 0x80] != 0)
            text += QChar(HighControls[u - 0x80]);
        else
            text += QChar(u);
    }
    return text;
}

} // namespace Windows1252
