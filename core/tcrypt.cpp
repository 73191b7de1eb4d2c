/*
 * Encripta and Desencripta share one key stream. It starts at StartKey and after each byte
 * advances through nextKey from the enciphered byte, so both directions stay in step as long as
 * they walk the same ciphertext bytes in order. Each character's low byte is XORed with the key's
 * high byte and written as two upper-case hex digits.
 */
#include "core/tcrypt.h"

#include "core/textrules.h"

#include <QList>

namespace {

constexpr quint16 StartKey = 0x5E21;
constexpr quint16 Multiplier = 0x9A3B;
constexpr quint16 Increment = 0x7F15;

// Computed in 32 bits and cut to 16, so the key wraps modulo 65536.
quint16 nextKey(quint16 key, quint8 enciphered)
{
    return static_cast<quint16>((quint32(enciphered) + key) * Multiplier + Increment);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

namespace TCrypt {

QString Encripta(const QString &text)
{
    quint16 key = StartKey;
    QString result;
    result.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Only the low byte is kept, so Desencripta returns characters in the range U+0000 to
        // U+00FF.
        const quint8 plain = c.unicode() & 0xFF;
        const quint8 enciphered = plain ^ quint8(key >> 8);
        result += QStringLiteral("%1").arg(enciphered, 2, 16, QLatin1Char('0')).toUpper();
        key = nextKey(key, enciphered);
    }
    return result;
}

QString Desencripta(const QString &text)
{
    const qsizetype pairs = text.size() / 2;
    QList<quint8> bytes;
    bytes.reserve(pairs);
    for (qsizetype i = 0; i < pairs; ++i) {
        const int high = hexDigit(text.at(2 * i));
        const int low = hexDigit(text.at(2 * i + 1));
        // Every pair is checked before any decoding starts, so a bad pair throws and no partial
        // text is returned.
        if (high < 0 || low < 0)
            throw ConversionError(text.mid(2 * i, 2));
        bytes.append(quint8(high * 16 + low));
    }
    quint16 key = StartKey;
    QString result;
    result.reserve(pairs);
    for (const quint8 enciphered : bytes) {
        result += QChar(char16_t(enciphered ^ quint8(key >> 8)));
        key = nextKey(key, enciphered);
    }
    return result;
}

} // namespace TCrypt
