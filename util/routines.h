#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// Validation and text routines shared by the screens. None touches the database or a screen.
namespace routines {

QString digitsOnly(const QString& text);
// Backspace, Enter and "0".."9" pass unchanged; anything else becomes the null character.
QChar keyFilter(QChar c);
bool isValidCpf(const QString& text);
bool isValidCnpj(const QString& text);
// The digits followed by their two check digits (nine digits for a CPF, twelve for a CNPJ).
QString withCpfCheckDigits(const QString& nineDigits);
QString withCnpjCheckDigits(const QString& twelveDigits);
// Trims, then replaces only the first occurrence of `searched`.
QString replaceFirst(const QString& text, const QString& searched, const QString& replacement);
QString encipher(const QString& text, int shift);
QString decipher(const QString& text, int shift);
// 1..12; short gives the first three letters ("mar").
QString monthName(int month, bool shortName = false);
// "Place, 5 de março de 2019."
QString dateInWords(const QString& place, const QDate& date);

// The Portuguese date names the program shows (Sunday = 1).
struct DateNames {
    QString shortDateFormat; // "dd/mm/yyyy"
    QString shortDays[7];
    QString longDays[7];
    QString shortMonths[12];
    QString longMonths[12];
};
// Installs the Portuguese names and the dd/mm/yyyy short date format for the process.
void installDateNames();
const DateNames& dateNames();
// A date in the installed short date format ("05/03/2019").
QString shortDate(const QDate& date);

} // namespace routines
