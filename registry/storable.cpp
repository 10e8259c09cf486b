/*
 * Finds the first character of a text that Windows-1252 cannot hold, plain or after the password
 * cipher, and words the warning about it.
 */
#include "registry/storable.h"

#include "core/profile.h"
#include "util/routines.h"
#include "util/win1252.h"

namespace registry {

QString unstorableCharacter(const QString& text) {
    const QChar c = win1252::firstUnencodable(text);
    if (c.isNull()) return {};
    const qsizetype at = text.indexOf(c);
    // A high surrogate is returned together with its low half, so the message shows a whole
    // character outside the 16-bit range instead of half of it.
    return c.isHighSurrogate() && at + 1 < text.size() ? text.mid(at, 2) : QString(c);
}

QString unstorablePasswordCharacter(const QString& text) {
    const QString plain = unstorableCharacter(text);
    if (!plain.isEmpty()) return plain;
    // Each character is enciphered on its own with the profile's shift, and the first whose
    // enciphered form cannot be encoded is returned.
    const int shift = profile().shiftCount;
    for (QChar c : text)
        if (!win1252::firstUnencodable(routines::encipher(QString(c), shift)).isNull())
            return QString(c);
    return {};
}

QString unstorableMessage(const QString& character, const QString& caption) {
    const QString field = caption.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(caption);
    return QStringLiteral("Atenção, o caractere \"%1\" não pode ser gravado no campo%2!")
        .arg(character, field);
}

} // namespace registry
