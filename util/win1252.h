#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Windows-1252, the character set the database talks in. Qt has no codec for it without ICU.
namespace win1252 {
QString decode(const char* data, qsizetype size);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }
// Empty when the text holds a character that Windows-1252 cannot represent.
std::optional<QByteArray> encode(const QString& text);
// The first character of the text that Windows-1252 cannot represent, or a null QChar.
QChar firstUnencodable(const QString& text);
} // namespace win1252
