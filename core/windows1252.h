#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit character set of the archive records (Windows-1252, as on an Italian
// system). Characters it cannot hold are written as '?'.
namespace Windows1252 {
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
} // namespace Windows1252
