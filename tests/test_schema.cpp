#include "app/profile.h"
#include "db/schema.h"
#include "db/upgrades.h"
#include "tests/support/schema_database.h"
#include "util/routines.h"

#include <QTest>

using db::Value;

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void newDatabaseHasFirstUser();
};

void TestSchema::newDatabaseHasFirstUser() {
    SchemaDatabase t;
    const auto row = t.connection().queryRow(
        "SELECT IDUSUARIO, USUARIO, CPF, SENHA, CONFIRMA, NIVEL FROM USUARIOS");
    QCOMPARE(row.size(), 6);
    const int shift = profile().shiftCount;
    QCOMPARE(row[0].toText(), QStringLiteral("0001"));
    QCOMPARE(row[1].toText(), QStringLiteral("ADMINISTRADOR"));
    QVERIFY(routines::isValidCpf(row[2].toText()));
    QCOMPARE(row[2].toText().size(), 14);
    QCOMPARE(routines::decipher(row[3].toText(), shift), QStringLiteral("ADMIN"));
    QCOMPARE(routines::decipher(row[4].toText(), shift), QStringLiteral("ADMIN"));
    QCOMPARE(routines::decipher(row[5].toText(), shift), QStringLiteral("ADMINISTRADOR"));
    QVERIFY(row[3].toText() != QStringLiteral("ADMIN"));
}

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
