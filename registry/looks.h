#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The two looks of a data control and the roles its name gives it.
namespace registry {

// Delphi writes colours as $BBGGRR: $C0C0C0 is silver, $F0CAA6 is this sky blue.
inline const QColor readOnlyColour{0xC0, 0xC0, 0xC0};
inline const QColor editableColour{0xA6, 0xCA, 0xF0};
inline const QColor searchColumnColour{0xFF, 0xFF, 0xFF};

void applyLook(QWidget* widget, bool editable);
QColor lookOf(const QWidget* widget);

// First letter "K": key field, editable only while inserting; "C": ordinary field.
enum class Role { Key, Ordinary, Other };
Role roleOf(const QString& controlName);
// Last letter "J": examined by the required-field check.
bool isRequiredName(const QString& controlName);

} // namespace registry
