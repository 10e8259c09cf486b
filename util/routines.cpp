/*
 * Validates CPF and CNPJ identifiers and filters keystrokes and text down to the characters those
 * boxes take. It also provides small text helpers and Portuguese date helpers. The CPF and CNPJ
 * checks and generators all go through checkDigit: once for the first check digit, and again over
 * the positions plus that digit for the second. Date names are built on the first call to
 * dateNames and kept for the process.
 */
#include "util/routines.h"

#include <QLocale>

namespace routines {

QString digitsOnly(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

QString cnpjCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Only ASCII letters are upper-cased; accented letters fail the range test below and are
        // dropped.
        const QChar upper = c >= u'a' && c <= u'z' ? QChar(char16_t(c.unicode() - 32)) : c;
        if ((upper >= u'0' && upper <= u'9') || (upper >= u'A' && upper <= u'Z')) out += upper;
    }
    return out;
}

QChar keyFilter(QChar c) {
    if (c.unicode() == 8 || c.unicode() == 13 || (c >= u'0' && c <= u'9')) return c;
    // The null character tells the caller to discard the key.
    return QChar(0);
}

QChar cnpjKeyFilter(QChar c) {
    if (c >= u'A' && c <= u'Z') return c;
    if (c >= u'a' && c <= u'z') return QChar(char16_t(c.unicode() - 32));
    return keyFilter(c);
}

QString layIntoMask(const QString& characters, const QString& mask) {
    QString out;
    int next = 0;
    for (QChar m : mask) {
        // Characters beyond the mask's places are dropped.
        if (m == u'#' || m == u'A')
            out += next < characters.size() ? characters[next++] : QChar(u'0');
        else
            out += m;
    }
    return out;
}

namespace {
// Check digit over the first `count` positions, each worth its character code minus 48 (a
// digit its value, "A" 17 ... "Z" 42), with weights rising from 2 (capped at `maxWeight`,
// then starting again at 2) from the last digit backwards.
int checkDigit(const QString& digits, int count, int maxWeight) {
    int sum = 0;
    int weight = 2;
    // CPF passes a maxWeight of 100, so its weights never restart and reach 10 or 11; CNPJ
    // restarts after 9.
    for (int i = count - 1; i >= 0; --i) {
        sum += (digits[i].unicode() - u'0') * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    // Remainders 0 and 1 give 11 and 10, and both become check digit 0.
    const int d = 11 - sum % 11;
    return d > 9 ? 0 : d;
}
} // namespace

bool isValidCpf(const QString& text) {
    if (text == QLatin1String("11111111111")) return true;
    const QString d = digitsOnly(text);
    if (d.size() != 11) return false;
    // Eleven copies of one digit are refused whatever their check digits.
    if (d.count(d[0]) == 11) return false;
    return checkDigit(d, 9, 100) == d[9].unicode() - u'0' &&
           checkDigit(d, 10, 100) == d[10].unicode() - u'0';
}

QString withCpfCheckDigits(const QString& nineDigits) {
    QString d = nineDigits;
    // The second digit is computed over ten characters, so it includes the first check digit just
    // appended.
    d += QChar(u'0' + checkDigit(d, 9, 100));
    d += QChar(u'0' + checkDigit(d, 10, 100));
    return d;
}

QString withCnpjCheckDigits(const QString& twelvePositions) {
    QString d = twelvePositions;
    d += QChar(u'0' + checkDigit(d, 12, 9));
    d += QChar(u'0' + checkDigit(d, 13, 9));
    return d;
}

namespace {
bool hasCnpjCheckDigits(const QString& positions) {
    // The check digits must be numerals even when the twelve positions hold letters.
    if (positions.size() != 14 || !positions[12].isDigit() || !positions[13].isDigit())
        return false;
    return checkDigit(positions, 12, 9) == positions[12].unicode() - u'0' &&
           checkDigit(positions, 13, 9) == positions[13].unicode() - u'0';
}
} // namespace

bool isValidCnpj(const QString& text) {
    // A numeric CNPJ counts its digits only, whatever else the text carries, as it always has.
    return hasCnpjCheckDigits(cnpjCharacters(text)) || hasCnpjCheckDigits(digitsOnly(text));
}

QString replaceFirst(const QString& text, const QString& searched, const QString& replacement) {
    const QString t = text.trimmed();
    // An empty search text, or one that is not found, returns the trimmed text unchanged; the
    // search runs on the trimmed text.
    const qsizetype at = searched.isEmpty() ? -1 : t.indexOf(searched);
    if (at < 0) return t;
    return t.left(at) + replacement + t.mid(at + searched.size());
}

QString encipher(const QString& text, int shift) {
    QString out = text;
    // Shifting wraps modulo 65536 through char16_t, so decipher with the same shift restores the
    // text.
    for (QChar& c : out) c = QChar(char16_t(c.unicode() + shift));
    return out;
}

QString decipher(const QString& text, int shift) {
    QString out = text;
    for (QChar& c : out) c = QChar(char16_t(c.unicode() - shift));
    return out;
}

QString monthName(int month, bool shortName) {
    static const char* const names[12] = {"janeiro", "fevereiro", "março", "abril",
                                          "maio",    "junho",     "julho", "agosto",
                                          "setembro", "outubro",  "novembro", "dezembro"};
    if (month < 1 || month > 12) return {};
    const QString name = QString::fromUtf8(names[month - 1]);
    // Names are lower-case here, unlike the capitalised ones in DateNames.
    return shortName ? name.left(3) : name;
}

QString dateInWords(const QString& place, const QDate& date) {
    // The day is not padded, while the year is zero-padded to four digits.
    return QStringLiteral("%1, %2 de %3 de %4.")
        .arg(place)
        .arg(date.day())
        .arg(monthName(date.month()))
        .arg(date.year(), 4, 10, QChar(u'0'));
}

namespace {
DateNames buildDateNames() {
    DateNames n;
    n.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    const char* shortDays[7] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
    const char* longDays[7] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    const char* shortMonths[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                   "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    const char* longMonths[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                  "Maio",    "Junho",     "Julho",    "Agosto",
                                  "Setembro", "Outubro",  "Novembro", "Dezembro"};
    for (int i = 0; i < 7; ++i) {
        n.shortDays[i] = QString::fromUtf8(shortDays[i]);
        n.longDays[i] = QString::fromUtf8(longDays[i]);
    }
    for (int i = 0; i < 12; ++i) {
        n.shortMonths[i] = QString::fromUtf8(shortMonths[i]);
        n.longMonths[i] = QString::fromUtf8(longMonths[i]);
    }
    return n;
}
} // namespace

const DateNames& dateNames() {
    // A function-local static is built on the first call, initialised thread-safely under C++11,
    // and returned by reference afterwards.
    static const DateNames names = buildDateNames();
    return names;
}

// Only QLocale objects made after this call pick up the new default.
void installDateNames() {
    // Qt's Brazilian locale carries the same names; widgets such as the calendar read the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

QString shortDate(const QDate& date) {
    // Qt's "MM" is the month, giving the same text as fmt::date.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace routines
