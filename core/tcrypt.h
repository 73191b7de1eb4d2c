#pragma once

#include <QString>

// The scrambling of the old password store: each character's low byte XOR a key
// stream, written as two upper-case hex digits. Kept to read and verify values
// stored before passwords were hashed.
namespace TCrypt {
QString Encripta(const QString &text);
// Throws ConversionError when a pair is not a hexadecimal number. A last odd
// character is ignored.
QString Desencripta(const QString &text);
} // namespace TCrypt
