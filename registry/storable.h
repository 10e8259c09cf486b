#pragma once

#include <QString>

// What the database can keep of a typed text: it talks Windows-1252, and a password is
// stored enciphered, so each of its characters must still be one once shifted.
namespace registry {

// The first character of the text the database cannot store (one outside the 16-bit range
// whole), or an empty text.
QString unstorableCharacter(const QString& text);
// The same for a password, whose enciphered form is what is stored.
QString unstorablePasswordCharacter(const QString& text);
// "Atenção, o caractere "Ω" não pode ser gravado no campo "Nome"!"; no caption, no name.
QString unstorableMessage(const QString& character, const QString& caption);

} // namespace registry
