#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// Validation and text routines shared by the screens. None touches the database or a screen.
namespace routines {

QString digitsOnly(const QString& text);
// The characters a CNPJ is made of: "0".."9" and the letters, upper-cased, in their order.
QString cnpjCharacters(const QString& text);
// Backspace, Enter and "0".."9" pass unchanged; anything else becomes the null character.
QChar keyFilter(QChar c);
// The CNPJ boxes' filter: as the key filter, and a letter "a".."z" / "A".."Z" passes upper-cased.
QChar cnpjKeyFilter(QChar c);
bool isValidCpf(const QString& text);
// Numeric CNPJs, and since July 2026 alphanumeric ones: twelve positions "0".."9" or "A".."Z"
// and two check digits, each position worth its character code minus 48.
bool isValidCnpj(const QString& text);
// The positions followed by their two check digits (nine digits for a CPF; twelve digits or
// capital letters for a CNPJ).
QString withCpfCheckDigits(const QString& nineDigits);
QString withCnpjCheckDigits(const QString& twelvePositions);
// The characters laid from the left into the places ("#" or "A") of an entry mask, the mask's
// literals kept and places left over filled with "0": "1234" into "##.###" gives "12.340".
QString layIntoMask(const QString& characters, const QString& mask);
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
