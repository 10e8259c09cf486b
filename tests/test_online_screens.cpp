#include "db/schema.h"
#include "registry/guarded.h"
#include "registry/screens.h"
#include "tests/test_registry_support.h"

#include <QFile>
#include <QTemporaryDir>

// A registry screen on the Firebird server at 127.0.0.1 whose connection the server drops
// (its attachment deleted from a second connection, as an administrator or a server
// restart would): the user is told, nothing typed is lost, and the next action reconnects.
class TestOnlineScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lostConnectionIsSaidAndRecovered();

private:
    QTemporaryDir m_dir{QStringLiteral("/tmp/tessara-online-XXXXXX")};
};

void TestOnlineScreens::initTestCase() {
    QVERIFY(m_dir.isValid());
    // The server runs as its own user and must be able to write here.
    QVERIFY(QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7777)));
    setUpProfile();
}

void TestOnlineScreens::lostConnectionIsSaidAndRecovered() {
    const QString database = QStringLiteral("127.0.0.1:") + m_dir.filePath("PERDIDA.FDB");
    db::Connection admin;
    schema::createDatabase(admin, database, profile().shiftCount);
    TdmPrincipal data;
    data.QuillonConnection.open(database);
    dmPrincipal = &data;
    session().userCpf = QStringLiteral("529.982.247-25");
    session().userName = QStringLiteral("ADMINISTRADOR");
    ScriptedMessages messages;
    ScriptedHost host;
    const auto dropOthers = [&] {
        admin.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                      "AND MON$SYSTEM_FLAG = 0");
    };
    const auto count = [&] {
        return admin.queryRow("SELECT COUNT(*) FROM CENTROSCUSTOS")[0].toInt();
    };
    {
        auto s = openScreen<TFrm_CentrosCustos>();

        // "&Novo" on a dropped connection: said, and the screen stays in browse.
        dropOthers();
        click(*s, "Botao_Novo");
        QCOMPARE(messages.shown, QStringList{registry::lostConnectionText()});
        QCOMPARE(s->dados().state(), db::Dataset::State::Browse);
        QVERIFY(s->button("Botao_Novo")->isEnabled());

        // The next "&Novo" reconnects; the record is saved.
        messages.clear();
        click(*s, "Botao_Novo");
        QVERIFY(messages.shown.isEmpty());
        typeInto(*s, "C1J", "PRIMEIRO");
        click(*s, "Botao_Salvar");
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(count(), 1);

        // Dropped while a record is typed: "&Salvar" says so and keeps the record on screen;
        // saved again, it is stored once.
        click(*s, "Botao_Novo");
        typeInto(*s, "C1J", "SEGUNDO");
        dropOthers();
        click(*s, "Botao_Salvar");
        QCOMPARE(messages.shown, QStringList{registry::lostConnectionText()});
        QVERIFY(s->dados().isEditing());
        QCOMPARE(lineEdit(*s, "C1J")->text(), QString("SEGUNDO"));
        QCOMPARE(count(), 1);
        messages.clear();
        click(*s, "Botao_Salvar");
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(count(), 2);
        QCOMPARE(admin.queryRow("SELECT CENTRO FROM CENTROSCUSTOS WHERE IDCENTRO = 2")[0].toText(),
                 QString("SEGUNDO"));

        // An edit whose apply meets the dropped connection stays editable too.
        click(*s, "Botao_Alterar");
        typeInto(*s, "C1J", "SEGUNDO ALTERADO");
        dropOthers();
        messages.clear();
        click(*s, "Botao_Salvar");
        QCOMPARE(messages.shown, QStringList{registry::lostConnectionText()});
        QVERIFY(s->dados().isEditing());
        messages.clear();
        click(*s, "Botao_Salvar");
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(admin.queryRow("SELECT CENTRO FROM CENTROSCUSTOS WHERE IDCENTRO = 2")[0].toText(),
                 QString("SEGUNDO ALTERADO"));
    }
    data.QuillonConnection.close();
    dmPrincipal = nullptr;
    admin.drop();
}

QTEST_MAIN(TestOnlineScreens)
#include "test_online_screens.moc"
