/*
 * Unit tests for the shared routines: CPF and CNPJ validation, key filters, mask filling,
 * first-occurrence replacement, the shift cipher, month names and dates in words, money and
 * integer formatting, money and date parsing, and the Windows-1252 codec. Each `_data` slot builds
 * a table whose rows QTest feeds one by one to the slot of the same name through QFETCH, so a new
 * case is one more newRow line.
 */
#include "util/format.h"
#include "util/money.h"
#include "util/routines.h"
#include "util/win1252.h"

#include <QTest>

using namespace routines;

class TestUtil : public QObject {
    Q_OBJECT
private slots:
    void cpf_data();
    void cpf();
    void cnpj_data();
    void cnpj();
    void keyFilterPassesOnlyDigitsAndControls();
    void cnpjCheckDigitsAndSearchForm();
    void replaceFirst_data();
    void replaceFirst();
    void cipherRoundTrips();
    void monthsAndDateInWords();
    void formats_data();
    void formats();
    void integerFormats();
    void parseMoney_data();
    void parseMoney();
    void parseDateRejectsDaysThatDoNotExist();
    void win1252RoundTrip();
};

void TestUtil::cpf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid formatted") << "529.982.247-25" << true;
    QTest::newRow("valid digits") << "52998224725" << true;
    QTest::newRow("wrong check digit") << "529.982.247-24" << false;
    // The plain string of eleven equal digits is accepted while its punctuated form is rejected;
    // both results are pinned here as they stand.
    QTest::newRow("eleven ones, plain") << "11111111111" << true;
    QTest::newRow("eleven ones, punctuated") << "111.111.111-11" << false;
    QTest::newRow("all zeros") << "000.000.000-00" << false;
    QTest::newRow("ten digits") << "5299822472" << false;
    QTest::newRow("twelve digits") << "529982247250" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUtil::cpf() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isValidCpf(text), valid);
}

void TestUtil::cnpj_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid formatted") << "11.222.333/0001-81" << true;
    QTest::newRow("wrong check digit") << "11.222.333/0001-80" << false;
    // Fourteen zeros pass both plain and formatted; a trailing letter after a valid CNPJ is also
    // accepted.
    QTest::newRow("fourteen zeros") << "00000000000000" << true;
    QTest::newRow("fourteen zeros formatted") << "00.000.000/0000-00" << true;
    QTest::newRow("thirteen digits") << "1122233300018" << false;
    QTest::newRow("digits amid letters, as before") << "11.222.333/0001-81 X" << true;
    // Letters may stand in the first twelve positions, in either case, but both check digits must
    // be digits.
    QTest::newRow("alphanumeric") << "12.ABC.345/01DE-35" << true;
    QTest::newRow("alphanumeric, plain") << "12ABC34501DE35" << true;
    QTest::newRow("alphanumeric, wrong check digit") << "12.ABC.345/01DE-36" << false;
    QTest::newRow("alphanumeric, small letters") << "12.abc.345/01de-35" << true;
    QTest::newRow("letter as check digit") << "12.ABC.345/01DE-3A" << false;
    QTest::newRow("letters only") << "AB.CDE.FGH/IJKL-00" << false;
}

void TestUtil::cnpj() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isValidCnpj(text), valid);
}

void TestUtil::keyFilterPassesOnlyDigitsAndControls() {
    for (QChar c : {QChar(u'a'), QChar(u'-'), QChar(u','), QChar(u'.')})
        QCOMPARE(keyFilter(c), QChar(0));
    // Backspace (8) and carriage return (13) pass through unchanged, alongside digits.
    for (QChar c : {QChar(u'7'), QChar(8), QChar(13)}) QCOMPARE(keyFilter(c), c);
    // The CNPJ boxes' filter also lets letters through, as capitals.
    QCOMPARE(cnpjKeyFilter(u'b'), QChar(u'B'));
    QCOMPARE(cnpjKeyFilter(u'Z'), QChar(u'Z'));
    // 0xE7 is 'ç', refused by the CNPJ filter even though it is a letter.
    for (QChar c : {QChar(u'-'), QChar(u'.'), QChar(0xE7)}) QCOMPARE(cnpjKeyFilter(c), QChar(0));
}

void TestUtil::cnpjCheckDigitsAndSearchForm() {
    // The two check digits are computed and appended to the twelve-character base, e.g.
    // "112223330001" gives "11222333000181".
    QCOMPARE(withCnpjCheckDigits("12ABC34501DE"), QStringLiteral("12ABC34501DE35"));
    QCOMPARE(withCnpjCheckDigits("112223330001"), QStringLiteral("11222333000181"));
    // cnpjCharacters upper-cases "12abc3", and layIntoMask puts its characters into the '#' slots
    // and fills the rest with '0'.
    QCOMPARE(layIntoMask(cnpjCharacters("12abc3"), "##.###.###/####-##"),
             QStringLiteral("12.ABC.300/0000-00"));
    QCOMPARE(layIntoMask(digitsOnly("529.98"), "###.###.###-##"), QStringLiteral("529.980.000-00"));
}

void TestUtil::replaceFirst_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Surrounding blanks are trimmed and only the first comma is replaced: "  12,50  " gives
    // "12.50", "1,2,3" gives "1.2,3".
    QTest::newRow("blanks around") << "  12,50  " << "12.50";
    QTest::newRow("nothing to replace") << "100" << "100";
    QTest::newRow("first only") << "1,2,3" << "1.2,3";
}

void TestUtil::replaceFirst() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(routines::replaceFirst(text, ",", "."), expected);
}

void TestUtil::cipherRoundTrips() {
    // The inputs include an empty string and a non-character code unit; each must keep its length
    // and decipher back exactly.
    for (const QString& s : {QStringLiteral("ADMIN"), QStringLiteral("AVANÇADO"), QString(),
                             QString(QChar(0xFFFE)) + u'A'}) {
        const QString e = encipher(s, 5);
        QCOMPARE(e.size(), s.size());
        QCOMPARE(decipher(e, 5), s);
    }
    // With key 5, each letter moves five places: A→F, D→I, M→R, I→N, N→S.
    QCOMPARE(encipher("ADMIN", 5), QStringLiteral("FIRNS"));
    QVERIFY(encipher("", 5).isEmpty());
}

void TestUtil::monthsAndDateInWords() {
    QCOMPARE(monthName(3), QStringLiteral("março"));
    QCOMPARE(monthName(3, true), QStringLiteral("mar"));
    // The day is written without padding and the month in lower case, after the place and a comma,
    // ending with a period.
    QCOMPARE(dateInWords("X", QDate(2019, 1, 1)), QStringLiteral("X, 1 de janeiro de 2019."));
    QCOMPARE(dateInWords("Recife (PE)", QDate(2019, 3, 5)),
             QStringLiteral("Recife (PE), 5 de março de 2019."));
}

void TestUtil::formats_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Patterns are written with ',' for grouping and '.' for decimals, but output uses '.' and
    // ',': 123450 cents gives "1.234,50".
    QTest::newRow("thousands") << qint64(123450) << "###,###,##0.00" << "1.234,50";
    QTest::newRow("zero") << qint64(0) << "###,###,##0.00" << "0,00";
    QTest::newRow("negative cent") << qint64(-1) << "###,###,##0.00" << "-0,01";
    QTest::newRow("largest") << qint64(999999999999999) << "###,###,##0.00"
                             << "9.999.999.999.999,99";
    QTest::newRow("percent") << qint64(1050) << "###,###,##0.00%" << "10,50%";
    QTest::newRow("no grouping") << qint64(123450) << "########0.00" << "1234,50";
    // With no decimals in the pattern, 1234,50 rounds up to 1.235.
    QTest::newRow("rounded to units") << qint64(123450) << "###,###,##0" << "1.235";
}

void TestUtil::formats() {
    QFETCH(qint64, cents);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(fmt::formatMoney(Money::fromCents(cents), pattern), expected);
}

void TestUtil::integerFormats() {
    QCOMPARE(fmt::formatInteger(7, "000"), QStringLiteral("007"));
    QCOMPARE(fmt::formatInteger(7, "000000"), QStringLiteral("000007"));
    // A longer number is never cut down to the pattern's width: 1234 with "000" stays "1234".
    QCOMPARE(fmt::formatInteger(1234, "000"), QStringLiteral("1234"));
    QCOMPARE(fmt::formatInteger(0, "0"), QStringLiteral("0"));
    // The literal prefix is kept, zero padding fills to three digits and grouping starts above a
    // thousand.
    QCOMPARE(fmt::formatInteger(5, "Total de Registros : ###,###,000"),
             QStringLiteral("Total de Registros : 005"));
    QCOMPARE(fmt::formatInteger(1234, "Total de Registros : ###,###,000"),
             QStringLiteral("Total de Registros : 1.234"));
    QCOMPARE(fmt::formatInteger(1234567, "###,###,##0"), QStringLiteral("1.234.567"));
    QCOMPARE(fmt::date(QDate(2019, 3, 5)), QStringLiteral("05/03/2019"));
}

void TestUtil::parseMoney_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<bool>("ok");
    QTest::newRow("brazilian") << "1.234,50" << qint64(123450) << true;
    QTest::newRow("comma only") << "1234,5" << qint64(123450) << true;
    QTest::newRow("integer") << "1234" << qint64(123400) << true;
    QTest::newRow("negative") << "-0,01" << qint64(-1) << true;
    // A dot followed by three digits reads as grouping ("1.234" is 123400 cents), while "12.5"
    // reads as a decimal point (1250 cents).
    QTest::newRow("thousands dot") << "1.234" << qint64(123400) << true;
    QTest::newRow("decimal point") << "12.5" << qint64(1250) << true;
    QTest::newRow("letters") << "12a" << qint64(0) << false;
    // After a comma, more than two decimals are refused, as is a second comma.
    QTest::newRow("three decimals") << "1,234" << qint64(0) << false;
    QTest::newRow("two commas") << "1,2,3" << qint64(0) << false;
    QTest::newRow("empty") << "" << qint64(0) << false;
}

void TestUtil::parseMoney() {
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    QFETCH(bool, ok);
    const auto m = fmt::parseMoney(text);
    QCOMPARE(m.has_value(), ok);
    if (ok) QCOMPARE(m->cents(), cents);
}

void TestUtil::parseDateRejectsDaysThatDoNotExist() {
    // 2020 is a leap year, so 29/02 parses there but not in 2019; day 0, month 13 and the blank
    // mask are refused.
    QCOMPARE(fmt::parseDate("29/02/2020"), std::optional<QDate>(QDate(2020, 2, 29)));
    QVERIFY(!fmt::parseDate("31/02/2020"));
    QVERIFY(!fmt::parseDate("29/02/2019"));
    QVERIFY(!fmt::parseDate("00/01/2019"));
    QVERIFY(!fmt::parseDate("  /  /    "));
    QVERIFY(!fmt::parseDate("01/13/2019"));
}

void TestUtil::win1252RoundTrip() {
    const QString text = QStringLiteral("ção é € Œ ‰");
    const auto bytes = win1252::encode(text);
    QVERIFY(bytes);
    // Each character of the sample becomes exactly one byte, so the byte count equals the
    // character count.
    QCOMPARE(bytes->size(), text.size());
    QCOMPARE(win1252::decode(*bytes), text);
    QVERIFY(!win1252::encode(QStringLiteral("αβ")));
    // Alpha has no Windows-1252 byte, so encoding fails and firstUnencodable returns that first
    // failing character.
    QCOMPARE(win1252::firstUnencodable(QStringLiteral("aα")), QChar(0x3B1));
}

QTEST_GUILESS_MAIN(TestUtil)
#include "test_util.moc"
