/*
 * Exercises the desktop program's startup, login, main window, menus and maintenance screens
 * inside one Qt application. Database builds a schema database and publishes its data module
 * through the global dmPrincipal for the test's lifetime. ScriptedMessages and ScriptedHost take
 * the place of message boxes and modal screens, so each test scripts its answers and screen
 * actions before calling the code under test. init and cleanup reset the program's ending state
 * and profile 1 around every test, and init also starts a blank session, because startup, login
 * and menu commands read and change these globals. A few tests run the real program or a
 * calculator as an external process.
 */
#include "app/build_date.h"
#include "app/calculator.h"
#include "app/date_names_calendar.h"
#include "core/commands.h"
#include "app/frm_abertura.h"
#include "app/frm_atualizar_banco.h"
#include "app/frm_limpa_banco_geral.h"
#include "app/frm_principal.h"
#include "app/frm_senha.h"
#include "core/profile.h"
#include "app/program.h"
#include "core/session.h"
#include "app/startup.h"
#include "db/principal.h"
#include "db/schema.h"
#include "db/upgrades.h"
#include "tests/support/schema_database.h"
#include "tests/support/scripted.h"
#include "util/routines.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <csignal>
#include <optional>

namespace {

// Appended to the main window title only when the logged-in user's level is exactly ADMINISTRADOR;
// the lower-case spelling does not earn it.
const QString adminMark = QStringLiteral("   * ADMINISTRADOR *   ");

// The main data module on a fresh database with the full schema and user 0001/ADMIN.
struct Database {
    SchemaDatabase file;
    TdmPrincipal data;
    // The data module opens its own connection to the file that file.connection() already holds.
    // Test setup and the code under test therefore work on the same database.
    Database() {
        data.QuillonConnection.open(file.path());
        // Published as the global module that screens and login use. The destructor clears it, so
        // no later test reaches a destroyed module.
        dmPrincipal = &data;
    }
    ~Database() { dmPrincipal = nullptr; }
    // Password and level are enciphered with the current profile's shift count, the same count
    // login deciphers with. Every added user shares one fixed CPF.
    void addUser(const QString& code, const QString& name, const QString& password, const QString& level) {
        const int shift = profile().shiftCount;
        file.connection().execute(
            QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, SENHA, NIVEL) VALUES (?,?,?,?,?)"),
            {code, name, QStringLiteral("529.982.247-25"), routines::encipher(password, shift),
             routines::encipher(level, shift)});
    }
    // Row count of a table named by the caller. The name is appended to the SQL as given.
    qint64 count(const char* table) {
        return file.connection().queryRow(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))[0].toInt();
    }
};

// The working directory for one test, restored afterwards.
struct WorkingDirectory {
    // Captured before the constructor body changes directory, because member initializers run
    // first.
    QString previous = QDir::currentPath();
    explicit WorkingDirectory(const QString& path) { QDir::setCurrent(path); }
    ~WorkingDirectory() { QDir::setCurrent(previous); }
};

// Types a user code and password into the login as a user would, without confirming.
void typeCodeAndPassword(TFrm_Senha& login, const QString& code, const QString& password) {
    // Keystrokes only reach the login once it is the active window, so the helper waits for
    // activation, then clicks Campo1 if focus started elsewhere.
    login.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    if (QApplication::focusWidget() != login.Campo1) QTest::mouseClick(login.Campo1, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), login.Campo1);
    QTest::keyClicks(login.Campo1, code);
    QTest::keyClick(login.Campo1, Qt::Key_Return); // leaves the code field
    // Enter must move focus straight to Campo2. The check fails if the login sends focus to any
    // other field.
    QCOMPARE(QApplication::focusWidget(), login.Campo2);
    QTest::keyClicks(login.Campo2, password);
}

// The same, then Entrar.
void typeLogin(TFrm_Senha& login, const QString& code, const QString& password) {
    typeCodeAndPassword(login, code, password);
    QTest::mouseClick(login.Botao_Entrar, Qt::LeftButton);
}

// The action under a menu path ("Cadastro", "Relatórios" ...), searched among the
// visible and hidden items alike; the n-th match when captions repeat.
QAction* findAction(QWidget* container, const QStringList& path, int match = 0) {
    // Each step matches a caption exactly. match is passed by value, so the n-th hit is counted
    // only within the menu holding the last step. For example, findAction(bar, {"Relacionais",
    // "Relatórios"}, 7) returns the eighth Relatórios inside Relacionais.
    const QList<QAction*> actions = container->actions();
    for (QAction* action : actions) {
        if (action->text() != path.first()) continue;
        if (path.size() == 1) {
            if (match-- == 0) return action;
            continue;
        }
        if (action->menu())
            if (QAction* found = findAction(action->menu(), path.mid(1), match)) return found;
    }
    return nullptr;
}

// Separators are listed as "-". With visibleOnly false, hidden items and hidden separators are
// included, which is how the tests count them.
QStringList captions(QWidget* container, bool visibleOnly) {
    QStringList list;
    for (QAction* action : container->actions())
        if (!visibleOnly || action->isVisible()) list << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

} // namespace

// Menu, startup and login tests that share the session, the profile and the dmPrincipal global,
// which is why init and cleanup reset them.
class TestApp : public QObject {
    Q_OBJECT
public slots:
    // A public slot, so QDesktopServices can call it by name as the https URL handler.
    void openedUrl(const QUrl& url) { m_openedUrl = url; }

private slots:
    void messageBoxKeepsItsTitleWhole();
    void init();
    void cleanup();
    void startUpRunsInOrderAndLogsIn();
    void startUpEndsWhenTheLocalFileIsMissing();
    void startUpRecognisesIncompleteDatabases_data();
    void startUpRecognisesIncompleteDatabases();
    void onlineDatabaseChoice();
    void loginLooksUpThePaddedCode_data();
    void loginLooksUpThePaddedCode();
    void loginRefusesUnknownUserAndWrongPassword();
    void loginComparesPasswordsExactly();
    void loginTitleAndSession_data();
    void loginTitleAndSession();
    void loginClosingRules();
    void qtTextsAreBrazilianPortuguese();
    void menuTreeInOrder();
    void menuCommandsRunTheirTargets();
    void windowElements();
    void activationSetsCalendarToToday();
    void exitQuestion();
    void systemRequestEndsTheProgram();
    void usersAndUpgradesEndTheProgram();
    void upgradeScreenRunsListToItsMaximum();
    void upgradeRestoresAssetTriggers();
    void cleanupPassword();
    void cleanupIsAllOrNothing();
    void cleanupRefusedOnline();
    void cleanupContextItemFillsPasswordOnBuildDay();
    void calculator();
    void onlineInformation();

private:
    QUrl m_openedUrl;
};

void TestApp::init() {
    program::reset([] {});
    session() = Session{};
    setUpProfile(1);
}

// Ending state and profile are reset again, so a test that ended the program or switched profiles
// does not affect the next one.
void TestApp::cleanup() {
    program::reset([] {});
    setUpProfile(1);
}

void TestApp::startUpRunsInOrderAndLogsIn() {
    SchemaDatabase file;
    file.connection().close();
    // Startup opens TESSARA.FDB in the current directory, as the connection path checked in the
    // login action shows.
    WorkingDirectory here(file.dir());
    ScriptedMessages messages;
    ScriptedHost host;

    QList<int> pauses;
    startup::Options options;
    // Replaces the splash pause. It records each requested duration and checks that only the
    // splash is up at that moment.
    options.wait = [&pauses](int ms) {
        pauses << ms;
        // Only the splash is up: no data module, no main window yet.
        bool splashVisible = false, mainWindow = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            splashVisible |= qobject_cast<TFrm_Abertura*>(w) && w->isVisible();
            mainWindow |= qobject_cast<TFrm_Principal*>(w) != nullptr;
        }
        QVERIFY(splashVisible);
        QVERIFY(!mainWindow);
        QVERIFY(dmPrincipal == nullptr);
    };
    const QString baseTitle = profile().applicationTitle + QStringLiteral(" | ") + profile().organizationName;
    // The one scripted screen action, run when the login opens. It checks the state before the
    // window is shown, then logs in.
    host.then([&](QDialog& dialog) {
        // The login comes after the connection and the title, before the window is shown.
        QVERIFY(dmPrincipal && dmPrincipal->QuillonConnection.isOpen());
        QCOMPARE(dmPrincipal->QuillonConnection.database(), QDir(file.dir()).filePath("TESSARA.FDB"));
        auto* window = qobject_cast<TFrm_Principal*>(dialog.parentWidget());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), baseTitle);
        QVERIFY(!window->isVisible());
        QVERIFY(window->LOnLine->isHidden());
        // The lower-case "admin" is accepted because the password box upper-cases its input, as
        // loginComparesPasswordsExactly shows.
        typeLogin(static_cast<TFrm_Senha&>(dialog), QStringLiteral("1"), QStringLiteral("admin"));
    });

    startup::Running running = startup::start(options);
    // Exactly one 3000 ms splash pause, and exactly one modal screen: the login.
    QCOMPARE(pauses, QList<int>{3000});
    QCOMPARE(host.opened, QStringList{QStringLiteral("TFrm_Senha")});
    QVERIFY(running.window);
    QVERIFY(running.window->isVisible());
    QVERIFY(running.window->windowState() & Qt::WindowMaximized);
    // After login the title gains the period 12/2019, the first user's CPF and name, and the
    // administrator mark.
    QCOMPARE(running.window->windowTitle(),
             baseTitle + QStringLiteral(" - 12/2019 | Usuário: ") + QLatin1String(schema::firstUserCpf) +
                 QStringLiteral(" - ") + QLatin1String(schema::firstUserName) + adminMark);
    QVERIFY(session().loginDone);
    // The session records the working directory in which the database was found.
    QCOMPARE(session().workingDirectory, QDir::currentPath());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFrm_Abertura*>(w)) QVERIFY(!w->isVisible());
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!program::isEnding());
    // A second login attempt in the same process does nothing.
    QVERIFY(startup::login(*running.window));
    QCOMPARE(host.opened.size(), 1);
}

// With no TESSARA.FDB in the working directory, startup ends the program before any login and
// names the expected path in a single message.
void TestApp::startUpEndsWhenTheLocalFileIsMissing() {
    QTemporaryDir empty;
    WorkingDirectory here(empty.path());
    ScriptedMessages messages;
    ScriptedHost host;
    startup::Options options;
    options.wait = [](int) {};
    startup::Running running = startup::start(options);
    QVERIFY(!running.window);
    QVERIFY(program::isEnding());
    QVERIFY(host.opened.isEmpty()); // no login without a database
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown[0].contains(QDir(empty.path()).filePath("TESSARA.FDB")));

    // A file that is not a database is named too.
    program::reset([] {});
    // Both the ending flag and the recorded messages are cleared, so the second start is judged on
    // its own.
    messages.clear();
    QFile junk(QDir(empty.path()).filePath("TESSARA.FDB"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("isto não é um banco de dados");
    junk.close();
    startup::Running again = startup::start(options);
    QVERIFY(!again.window);
    QVERIFY(program::isEnding());
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown[0].contains(junk.fileName()));
}

// A database cut short or made by someone else is named with what it lacks, and the
// program ends instead of offering a login no one can pass. One that lacks only what the
// upgrades add opens with a word on them; a read-only file is said to be one.
void TestApp::startUpRecognisesIncompleteDatabases_data() {
    // Columns: SQL statements run before start, whether the file is made read-only, whether the
    // main window should come up, and a text the single message must contain.
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("named");
    QTest::newRow("sem usuário") << QStringList{"DELETE FROM USUARIOS"} << false << false
                                 << "nenhum usuário";
    QTest::newRow("sem tabela") << QStringList{"DROP TABLE ESPECIES"} << false << false
                                << "ESPECIES";
    // An empty database holding a foreign table is reported by a table it lacks, here GRUPOBENS.
    QTest::newRow("de outro programa")
        << QStringList{"CREATE TABLE CLIENTES (ID INTEGER)"} << false << false << "GRUPOBENS";
    // A dropped or inactive trigger still lets the program start, with one message naming that
    // trigger.
    QTest::newRow("sem gatilho") << QStringList{"DROP TRIGGER CLASSIFICACAO_BM_T2"} << false
                                 << true << "CLASSIFICACAO_BM_T2";
    QTest::newRow("gatilho inativo")
        << QStringList{"ALTER TRIGGER LANCAMENTOSBM_T1 INACTIVE"} << false << true
        << "LANCAMENTOSBM_T1";
    // No damage at all, only read-only permissions: the program ends with a message saying so.
    QTest::newRow("somente leitura") << QStringList{} << true << false << "somente para leitura";
}

void TestApp::startUpRecognisesIncompleteDatabases() {
    QFETCH(QStringList, damage);
    QFETCH(bool, readOnly);
    QFETCH(bool, starts);
    QFETCH(QString, named);
    std::optional<SchemaDatabase> schemaFile;
    std::optional<TestDatabase> emptyFile;
    db::Connection* c;
    QString dir;
    // The foreign-program case needs a database without the schema, so only that case uses a plain
    // TestDatabase.
    if (QString(QTest::currentDataTag()) == "de outro programa") {
        emptyFile.emplace();
        c = &emptyFile->connection();
        dir = emptyFile->dir();
    } else {
        schemaFile.emplace();
        c = &schemaFile->connection();
        dir = schemaFile->dir();
    }
    for (const QString& statement : damage)
        c->execute(statement);
    c->close();
    const QString path = QDir(dir).filePath("TESSARA.FDB");
    // The database file gets read permission only. Owner read and write are given back at the end
    // of the test.
    if (readOnly) QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    WorkingDirectory here(dir);
    ScriptedMessages messages;
    ScriptedHost host;
    // A login is scripted for the cases that start. Cases that end early never open it, which
    // host.opened being empty confirms.
    host.then([](QDialog& d) { typeLogin(static_cast<TFrm_Senha&>(d), "1", "admin"); });
    startup::Options options;
    options.wait = [](int) {};
    {
        // Scoped so that everything startup created is gone before the file's permissions are
        // restored.
        startup::Running running = startup::start(options);
        QCOMPARE(bool(running.window), starts);
        QCOMPARE(program::isEnding(), !starts);
        QCOMPARE(host.opened.isEmpty(), !starts);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].contains(path) && messages.shown[0].contains(named),
                 qPrintable(messages.shown[0]));
    }
    if (readOnly) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Builds the data module by hand instead of using Database, because the first half needs no
// database file. It clears dmPrincipal itself at the end.
void TestApp::onlineDatabaseChoice() {
    TdmPrincipal data;
    dmPrincipal = &data;
    ScriptedMessages messages;
    ScriptedHost host;
    TFrm_Principal window;

    Profile online = profile();
    online.online = true;
    // The online profile points at a database path that does not exist, so opening fails and the
    // fixed "internet or server" message is shown.
    online.onlineDatabase = QStringLiteral("127.0.0.1/3999:/nonexistent.fdb");
    QVERIFY(!startup::openDatabase(window, online));
    // The on-line label is shown for an online profile even though the open failed.
    QVERIFY(!window.LOnLine->isHidden());
    QCOMPARE(messages.shown,
             QStringList{QStringLiteral("Atenção, procedimento abortado, internet desligada ou problema no seu servidor web")});
    QVERIFY(program::isEnding());
    // The login, reached while the program ends, returns at once.
    QVERIFY(!startup::login(window));
    QVERIFY(host.opened.isEmpty());

    // Local mode hides the label and opens the file of the working directory.
    program::reset([] {});
    SchemaDatabase file;
    WorkingDirectory here(file.dir());
    Profile local = profile();
    QVERIFY(!local.online);
    QVERIFY(startup::openDatabase(window, local));
    QVERIFY(window.LOnLine->isHidden());
    QCOMPARE(data.QuillonConnection.database(), QDir(file.dir()).filePath("TESSARA.FDB"));
    // In local mode the session also records the working directory where the file was found.
    QCOMPARE(session().workingDirectory, QDir::currentPath());
    dmPrincipal = nullptr;
}

// Typed codes are left-padded with zeros to four characters: "7" becomes "0007" and "" becomes
// "0000". A quote is padded like any other character, "1'" becoming "001'", and finds no user, so
// the name stays empty.
void TestApp::loginLooksUpThePaddedCode_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("padded");
    QTest::addColumn<QString>("name");
    QTest::newRow("7 is 0007") << "7" << "0007" << "JOSE DA SILVA";
    QTest::newRow("empty is 0000") << "" << "0000" << "USUARIO ZERO";
    QTest::newRow("four digits stay") << "0001" << "0001" << "ADMINISTRADOR";
    QTest::newRow("a quote is only text") << "1'" << "001'" << "";
}

void TestApp::loginLooksUpThePaddedCode() {
    QFETCH(QString, typed);
    QFETCH(QString, padded);
    QFETCH(QString, name);
    Database db;
    // User 0007 has a password. User 0000 has an empty one, so the empty code leads to a real
    // user.
    db.addUser("0007", "JOSE DA SILVA", "SENHA7", "AVANÇADO");
    db.addUser("0000", "USUARIO ZERO", "", "INICIANTE");
    ScriptedMessages messages;
    TFrm_Senha login(nullptr);
    login.show();
    login.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    QTest::keyClicks(login.Campo1, typed);
    QTest::keyClick(login.Campo1, Qt::Key_Return);
    // Leaving the code field pads the code, looks it up and fills CampoE4 with the name. CampoE5
    // is filled exactly when a user was found.
    QCOMPARE(login.Campo1->text(), padded);
    QCOMPARE(login.CampoE4->text(), name);
    QCOMPARE(login.CampoE5->text().isEmpty(), name.isEmpty());
    // A code with no user brings no message at this point; the complaint comes only on Entrar.
    QVERIFY(messages.shown.isEmpty());
    // The read-only fields are skipped: Enter went from the code to the password.
    QCOMPARE(QApplication::focusWidget(), login.Campo2);
    login.hide();
}

void TestApp::loginRefusesUnknownUserAndWrongPassword() {
    Database db;
    ScriptedMessages messages;
    ScriptedHost host;
    TFrm_Principal window;
    host.then([&](QDialog& dialog) {
        auto& login = static_cast<TFrm_Senha&>(dialog);
        // Code 99 pads to 0099, which no user has. Entrar then refuses it and keeps the login
        // open.
        typeLogin(login, QStringLiteral("99"), QStringLiteral("ADMIN"));
        QCOMPARE(messages.shown, QStringList{QStringLiteral("Primeiro informe usuário válido!")});
        QVERIFY(login.isVisible());

        messages.clear();
        login.Campo1->clear();
        login.Campo2->clear();
        // A known user with a wrong password is refused, and focus returns to Campo2 for another
        // try.
        typeLogin(login, QStringLiteral("1"), QStringLiteral("ADMINX"));
        QCOMPARE(messages.shown, QStringList{QStringLiteral("Atenção, senha inválida!")});
        QVERIFY(login.isVisible());
        QCOMPARE(QApplication::focusWidget(), login.Campo2);

        // No limit on attempts.
        messages.clear();
        login.Campo2->clear();
        // Only the password is retyped. The code left from the previous attempt is still valid.
        QTest::keyClicks(login.Campo2, QStringLiteral("ADMIN"));
        QTest::mouseClick(login.Botao_Entrar, Qt::LeftButton);
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(!login.isVisible());
    });
    QVERIFY(startup::login(window));
    QVERIFY(session().loginDone);
    QVERIFY(!program::isEnding());
}

void TestApp::loginComparesPasswordsExactly() {
    Database db;
    db.addUser("0002", "MARIA", "minuscula", "INICIANTE");
    db.addUser("0003", "PEDRO", "", "INICIANTE");
    ScriptedMessages messages;
    TFrm_Principal window;

    struct Case { const char* code; const char* typed; bool accepted; };
    const Case cases[] = {
        {"2", "minuscula", false}, // the password box forces upper case
        {"1", "ADMIN ", false},     // length counts
        {"3", "", true},            // an empty stored password matches an empty one
        {"1", "admin", true},       // typed lower case, upper case arrives
    };
    // Each case gets a fresh ending state, session, message log and host, since a refused case
    // ends the program.
    for (const Case& c : cases) {
        program::reset([] {});
        session() = Session{};
        messages.clear();
        ScriptedHost host;
        host.then([&](QDialog& dialog) {
            auto& login = static_cast<TFrm_Senha&>(dialog);
            typeLogin(login, QString::fromUtf8(c.code), QString::fromUtf8(c.typed));
            // A refused login stays open. Rejecting it acts like Cancel, so login() returns false
            // and the program ends.
            if (!c.accepted) {
                QCOMPARE(messages.shown, QStringList{QStringLiteral("Atenção, senha inválida!")});
                login.reject();
            }
        });
        QCOMPARE(startup::login(window), c.accepted);
        QCOMPARE(program::isEnding(), !c.accepted);
    }
}

// Only the exact upper-case level ADMINISTRADOR counts as administrator; the lower-case spelling
// does not.
void TestApp::loginTitleAndSession_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("administrator");
    QTest::newRow("ADMINISTRADOR") << "ADMINISTRADOR" << true;
    QTest::newRow("AVANÇADO") << "AVANÇADO" << false;
    QTest::newRow("lower case") << "administrador" << false;
}

void TestApp::loginTitleAndSession() {
    QFETCH(QString, level);
    QFETCH(bool, administrator);
    Database db;
    db.addUser("0005", "ANA LIMA", "X", level);
    ScriptedMessages messages;
    ScriptedHost host;
    TFrm_Principal window;
    // The title before login, to which login appends the period and the user.
    const QString before = window.windowTitle();
    host.then([&](QDialog& dialog) {
        auto& login = static_cast<TFrm_Senha&>(dialog);
        QCOMPARE(login.windowTitle(), profile().applicationTitle);
        QVERIFY(QTest::qWaitForWindowActive(&login));
        QCOMPARE(QApplication::focusWidget(), login.Campo1);
        // A list of one period has it chosen without the user doing anything.
        QCOMPARE(login.Campo3->count(), 1);
        QCOMPARE(login.Campo3->currentText(), QStringLiteral("12/2019"));
        typeLogin(login, QStringLiteral("5"), QStringLiteral("x"));
    });
    QVERIFY(startup::login(window));
    // Shape: title, then " - 12/2019 | Usuário: ", CPF, " - " and name; adminMark is appended only
    // for an administrator.
    QString expected = before + QStringLiteral(" - 12/2019 | Usuário: 529.982.247-25 - ANA LIMA");
    if (administrator) expected += adminMark;
    QCOMPARE(window.windowTitle(), expected);
    const Session& s = session();
    // The chosen period is kept split into month "12" and year "2019".
    QCOMPARE(s.exerciseMonth, QStringLiteral("12"));
    QCOMPARE(s.exerciseYear, QStringLiteral("2019"));
    QCOMPARE(s.userCode, QStringLiteral("0005"));
    QCOMPARE(s.userName, QStringLiteral("ANA LIMA"));
    QCOMPARE(s.userCpf, QStringLiteral("529.982.247-25"));
    QCOMPARE(s.administrator, administrator);
    // The application title keeps the default year.
    QVERIFY(profile().applicationTitle.endsWith(QStringLiteral("2019")));
}

void TestApp::loginClosingRules() {
    Database db;
    ScriptedMessages messages;
    TFrm_Principal window;
    const QString before = window.windowTitle();

    // Cancel (and Esc) end the program, even with a right code and password typed.
    for (const bool escape : {false, true}) {
        program::reset([] {});
        ScriptedHost host;
        host.then([&](QDialog& dialog) {
            auto& login = static_cast<TFrm_Senha&>(dialog);
            // A title bar with no buttons: closing is the program's own business.
            QVERIFY(login.windowFlags().testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
            QVERIFY(!(login.windowFlags() & (Qt::WindowMinimizeButtonHint |
                                             Qt::WindowMaximizeButtonHint |
                                             Qt::WindowCloseButtonHint)));
            typeCodeAndPassword(login, QStringLiteral("1"), QStringLiteral("ADMIN"));
            if (escape)
                QTest::keyClick(login.Campo2, Qt::Key_Escape);
            else
                QTest::mouseClick(login.Botao_Cancelar, Qt::LeftButton);
        });
        QVERIFY(!startup::login(window));
        QVERIFY(program::isEnding());
    }

    // Closing the window after a right code and password logs in without the title extension.
    program::reset([] {});
    session() = Session{};
    ScriptedHost host;
    // Closing the window with a valid code and password logs in without changing the title, unlike
    // Cancel or Esc.
    host.then([&](QDialog& dialog) {
        auto& login = static_cast<TFrm_Senha&>(dialog);
        typeCodeAndPassword(login, QStringLiteral("1"), QStringLiteral("ADMIN"));
        login.close();
    });
    QVERIFY(startup::login(window));
    QVERIFY(!program::isEnding());
    QCOMPARE(session().userCode, QStringLiteral("0001"));
    QVERIFY(session().administrator);
    QCOMPARE(window.windowTitle(), before);
    QVERIFY(messages.shown.isEmpty());
}

// Installs the program's translations in the running application, so standard Qt buttons read in
// Portuguese. The "&" accelerator markers are removed before comparing.
void TestApp::qtTextsAreBrazilianPortuguese() {
    startup::installTranslations(*QCoreApplication::instance());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
}

void TestApp::menuTreeInOrder() {
    TFrm_Principal window;
    QMenuBar* bar = window.menuBar();
    // Counting hidden items, the bar has Apoio between Procedimentos and Ajuda; among visible
    // items it is absent.
    QCOMPARE(captions(bar, false), (QStringList{"Cadastro", "Relacionais", "Bens Imóveis", "Bens Móveis",
                                                "Usuários", "Procedimentos", "Apoio", "Ajuda", "Sair"}));
    QCOMPARE(captions(bar, true), (QStringList{"Cadastro", "Relacionais", "Bens Imóveis", "Bens Móveis",
                                               "Usuários", "Procedimentos", "Ajuda", "Sair"}));
    QWidget* cadastro = findAction(bar, {"Cadastro"})->menu();
    QCOMPARE(captions(cadastro, true),
             (QStringList{"Centros de Custos", "Relatórios", "-", "Responsáveis", "Relatórios", "-",
                          "Fornecedores / Vendedores", "Relatórios", "-", "Seguradoras", "Relatórios", "-",
                          "Apólices", "Relatórios", "-", "Unidades Orçamentárias", "Relatórios", "-",
                          "Departamentos", "Relatórios"}));
    QCOMPARE(captions(cadastro, false).size(), 26); // with the hidden items and two hidden separators
    for (const char* hidden : {"Grupo de Bens", "Autorizações"})
        QVERIFY(!findAction(bar, {"Cadastro", hidden})->isVisible());
    // Items keep a target name in their data; this report item holds TFrm_Relatorio11.
    QCOMPARE(findAction(bar, {"Cadastro", "Relatórios", "Relatório do Grupo de Bens"})->data().toString(),
             QStringLiteral("TFrm_Relatorio11"));

    QWidget* relacionais = findAction(bar, {"Relacionais"})->menu();
    // 23 visible captions: eight groups of item, Relatórios and separator, less one separator.
    QCOMPARE(captions(relacionais, true).size(), 8 * 3 - 1);
    // Index 7 picks the eighth Relatórios of Relacionais, whose submenu holds the two
    // transfer-authorization reports.
    QCOMPARE(captions(findAction(bar, {"Relacionais", "Relatórios"}, 7)->menu(), true),
             (QStringList{"Relatório das Autorizações das Transferências",
                          "Relatório das Autorizações das Transferências por Autorização"}));

    const QStringList imoveis = captions(findAction(bar, {"Bens Imóveis", "Relatórios"})->menu(), true);
    QCOMPARE(imoveis.size(), 14);
    QCOMPARE(imoveis.count(QStringLiteral("-")), 2);
    // 14 captions with two separators, the first at index 7, after the first seven reports.
    QCOMPARE(imoveis.indexOf(QStringLiteral("-")), 7);
    QCOMPARE(imoveis.last(), QStringLiteral("Relatório dos Bens Imóveis Inservíveis"));
    QCOMPARE(captions(findAction(bar, {"Bens Móveis"})->menu(), true), (QStringList{"Bens Móveis", "Relatórios"}));
    QCOMPARE(captions(findAction(bar, {"Usuários"})->menu(), true), (QStringList{"Usuários", "Relatórios"}));
    QCOMPARE(captions(findAction(bar, {"Procedimentos"})->menu(), true),
             (QStringList{"Atualizar Banco de Dados", "Atualizar Banco de Dados II", "-",
                          "Depreciação Mensal", "Relatório da Depreciação Mensal"}));
    QVERIFY(findAction(bar, {"Apoio", "Quillon - Procedimentos", "Limpa Banco de Dados"}));
    QVERIFY(findAction(bar, {"Ajuda", "Informações on-line"}));
}

void TestApp::menuCommandsRunTheirTargets() {
    QStringList ran;
    // These registered commands only record their names when run, so triggering an item shows
    // which target it reached.
    registerCommand(QStringLiteral("TFrm_PorTipoA"), [&ran] { ran << QStringLiteral("TFrm_PorTipoA"); });
    registerCommand(QStringLiteral("TFrm_Relatorio24"), [&ran] { ran << QStringLiteral("TFrm_Relatorio24"); });
    registerCommand(QStringLiteral("TFrm_CentrosCustos"), [&ran] { ran << QStringLiteral("TFrm_CentrosCustos"); });
    ScriptedMessages messages;
    TFrm_Principal window;
    QMenuBar* bar = window.menuBar();

    // Items grouped by acquisition type set reportSelector (2 for movables, 1 for real estate) and
    // the report title, then run TFrm_PorTipoA.
    session().reportSelector = 0;
    findAction(bar, {"Bens Móveis", "Relatórios",
                     "Relatório dos Bens Móveis por Tipo de Aquisição de Bens / Modalidade de Tombamento"})->trigger();
    QCOMPARE(session().reportSelector, 2);
    QCOMPARE(session().reportTitle,
             QStringLiteral("Relatório dos Bens Móveis por Tipo de Aquisição de Bens / Modalidade de Tombamento"));
    findAction(bar, {"Bens Imóveis", "Relatórios",
                     "Relatório dos Bens Imóveis por Tipo de Aquisição de Bens / Modalidade de Tombamento"})->trigger();
    QCOMPARE(session().reportSelector, 1);
    // A report started directly keeps the selector and takes its own title.
    findAction(bar, {"Bens Móveis", "Relatórios", "Relatório dos Bens Móveis"})->trigger();
    QCOMPARE(session().reportSelector, 1);
    QCOMPARE(session().reportTitle, QStringLiteral("Relatório dos Bens Móveis"));
    findAction(bar, {"Cadastro", "Centros de Custos"})->trigger();
    QCOMPARE(ran, (QStringList{"TFrm_PorTipoA", "TFrm_PorTipoA", "TFrm_Relatorio24", "TFrm_CentrosCustos"}));

    // Items whose command no subsystem registered cannot be chosen.
    QVERIFY(!findAction(bar, {"Cadastro", "Relatórios", "Relatório dos Centros de Custos"})->isEnabled());
    QVERIFY(!findAction(bar, {"Cadastro", "Responsáveis"})->isEnabled());
    // The serviceable and unserviceable listings run their own reports.
    ran.clear();
    const QStringList classified{"TFrm_Relatorio231", "TFrm_Relatorio232", "TFrm_Relatorio241",
                                 "TFrm_Relatorio242"};
    for (const QString& target : classified)
        registerCommand(target, [&ran, target] { ran << target; });
    // A window built after these registrations; its four serviceable and unserviceable items must
    // each run their own target, in menu order.
    TFrm_Principal classifiedWindow;
    for (const char* caption : {"Relatório dos Bens Imóveis Servíveis", "Relatório dos Bens Imóveis Inservíveis"})
        findAction(classifiedWindow.menuBar(), {"Bens Imóveis", "Relatórios", caption})->trigger();
    for (const char* caption : {"Relatório dos Bens Móveis Servíveis", "Relatório dos Bens Móveis Inservíveis"})
        findAction(classifiedWindow.menuBar(), {"Bens Móveis", "Relatórios", caption})->trigger();
    QCOMPARE(ran, classified);
    QVERIFY(messages.shown.isEmpty());

    // A failure escaping a screen is reported with a fixed text and the program goes on.
    registerCommand(QStringLiteral("TFrm_Departamentos"), [] { throw std::runtime_error("falha"); });
    TFrm_Principal other;
    findAction(other.menuBar(), {"Cadastro", "Departamentos"})->trigger();
    // A command that throws produces one message starting with "Atenção, " and does not end the
    // program.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown[0].startsWith(QStringLiteral("Atenção, ")));
    QVERIFY(!program::isEnding());
}

void TestApp::windowElements() {
    TFrm_Principal window;
    // Fixed sizes: toolbar height 49, buttons 50×44, calendar width 278. Each button must have an
    // icon and a tooltip in the listed order.
    QCOMPARE(window.ToolBar1->height(), 49);
    const QList<QToolButton*> buttons = {window.BotaoUsuarios, window.BotaoCalculadora,
                                         window.BotaoAtualizaBanco, window.BotaoSair};
    QStringList hints;
    for (QToolButton* b : buttons) {
        hints << b->toolTip();
        QCOMPARE(b->size(), QSize(50, 44));
        QVERIFY(!b->icon().isNull());
    }
    QCOMPARE(hints, (QStringList{"Usuários", "Calculadora", "Atualiza Banco de Dados", "Sair do Sistema"}));
    QVERIFY(!window.Image1->pixmap().isNull());
    QCOMPARE(window.calendario->width(), 278);
    // The build-date label is hidden, but it holds buildDate() in dd/mm/yyyy form.
    QVERIFY(window.DataExecutavel->isHidden());
    QCOMPARE(window.DataExecutavel->text(), buildDate());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$")).match(buildDate()).hasMatch());
    QCOMPARE(window.LOnLine->text(), QStringLiteral("on-line"));
    QVERIFY(window.windowState() & Qt::WindowMaximized);

    TFrm_Abertura splash;
    QCOMPARE(splash.size(), QSize(493, 370));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
}

void TestApp::activationSetsCalendarToToday() {
    TFrm_Principal window;
    // The calendar's day grid is its QTableView child, and the current index's data is the day
    // number.
    auto* cells = window.calendario->findChild<QTableView*>();
    QVERIFY(cells);
    const auto highlighted = [cells] { return cells->selectionModel()->currentIndex().data().toInt(); };
    // Today's cell is highlighted in the Sunday-first columns from the start.
    QCOMPARE(window.calendario->firstDayOfWeek(), Qt::Sunday);
    QCOMPARE(highlighted(), QDate::currentDate().day());

    // A past date is selected, then a WindowActivate event sent to the window must bring both
    // selection and highlight back to today.
    window.calendario->setSelectedDate(QDate(2001, 2, 3));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    QCOMPARE(window.calendario->selectedDate(), QDate::currentDate());
    QCOMPARE(highlighted(), QDate::currentDate().day());
    QCOMPARE(QLocale().language(), QLocale::Portuguese);
    QCOMPARE(routines::shortDate(QDate(2019, 11, 22)), QStringLiteral("22/11/2019"));

    // The program's own date names, not the locale's.
    auto* calendar = qobject_cast<DateNamesCalendar*>(window.calendario);
    QVERIFY(calendar);
    calendar->setSelectedDate(QDate(2019, 12, 5));
    calendar->showSelectedDate();
    QCOMPARE(calendar->monthCaption(), QStringLiteral("Dezembro"));
    QCOMPARE(calendar->dayTitle(0), QStringLiteral("Dom"));
    QCOMPARE(calendar->dayTitle(6), QStringLiteral("Sab"));
    // setCurrentPage takes the year, then the month, so (2020, 3) shows Março.
    calendar->setCurrentPage(2020, 3);
    QCOMPARE(calendar->monthCaption(), QStringLiteral("Março"));
}

void TestApp::messageBoxKeepsItsTitleWhole() {
    // The real box: a short message must not cut the application title in its title bar.
    int width = 0;
    int titleWidth = 0;
    // Queued with a zero timer, so it runs inside showMessage's modal loop, while the box is the
    // active modal widget. It measures the box, then accepts it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        box->accept();
    });
    showMessage(QStringLiteral("Ok."));
    // The box must be more than 100 pixels wider than its title drawn in bold; both widths go into
    // the failure text.
    QVERIFY2(width > titleWidth + 100, qPrintable(QString("%1 %2").arg(width).arg(titleWidth)));
}

void TestApp::exitQuestion() {
    ScriptedMessages messages;
    TFrm_Principal window;
    window.show();
    // Three ways to close: closing the window, the Sair menu item and the Sair toolbar button.
    // Each must ask the same question.
    const auto closeBy = [&](int way) {
        if (way == 0) window.close();
        if (way == 1) findAction(window.menuBar(), {"Sair"})->trigger();
        if (way == 2) QTest::mouseClick(window.BotaoSair, Qt::LeftButton);
    };
    for (int way = 0; way < 3; ++way) {
        messages.clear();
        // Answering no must keep the window open. The question is asked with yes as its default.
        messages.answer(false);
        closeBy(way);
        QCOMPARE(messages.asked, QStringList{QStringLiteral("Deseja sair do sistema?")});
        QCOMPARE(messages.defaults, QList<bool>{true});
        QVERIFY(window.isVisible());
    }
    messages.answer(true);
    closeBy(2);
    QVERIFY(!window.isVisible());
    // Closing the main window through the question does not set the program's ending flag.
    QVERIFY(!program::isEnding());
}

// A logout, a shutdown or Ctrl+C ends the program cleanly: the process leaves with status 0
// while the login is open, and its database can be opened afterwards.
void TestApp::systemRequestEndsTheProgram() {
    SchemaDatabase file;
    file.connection().close();
    // Each signal runs against a fresh process on the same file, which no process holds in
    // between.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QProcess p;
        p.setWorkingDirectory(file.dir());
        p.start(QStringLiteral(TESSARA_PROGRAM), {});
        QVERIFY(p.waitForStarted());
        QTest::qWait(4500); // past the splash screen: the login is waiting
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), signal);
        // The program must finish within 10 s, with a normal exit and status 0, not a crash.
        QVERIFY2(p.waitForFinished(10000), "the program did not end");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }
    // Reopened after all three runs, the file still reads and holds its single user.
    file.connection().open(file.path());
    QCOMPARE(file.connection().queryRow("SELECT COUNT(*) FROM USUARIOS")[0].toInt(), 1);
}

void TestApp::usersAndUpgradesEndTheProgram() {
    Database db;
    ScriptedMessages messages;
    ScriptedHost host;
    TFrm_Principal window;
    const QString title = profile().applicationTitle;
    const QString usersRestart = QStringLiteral("Atenção, para atualização dos dados dos Usuários, o ") + title +
                                 QStringLiteral(" será reiniciado.");
    const QString restart = QStringLiteral("Atenção, para atualização dos dados, o ") + title +
                            QStringLiteral(" será reiniciado.");

    // Each case runs an action and expects the screens the host opened and one restart message,
    // after which the program is ending.
    struct Case { std::function<void()> run; QString message; QStringList opened; };
    const QList<Case> cases = {
        {[&] { findAction(window.menuBar(), {"Usuários", "Usuários"})->trigger(); }, usersRestart, {}},
        {[&] { QTest::mouseClick(window.BotaoUsuarios, Qt::LeftButton); }, usersRestart, {}},
        {[&] { findAction(window.menuBar(), {"Procedimentos", "Atualizar Banco de Dados"})->trigger(); }, restart,
         {"TFrm_AtualizarBanco"}},
        {[&] { findAction(window.menuBar(), {"Procedimentos", "Atualizar Banco de Dados II"})->trigger(); }, restart,
         {"TFrm_AtualizarBanco2"}},
        {[&] { QTest::mouseClick(window.BotaoAtualizaBanco, Qt::LeftButton); }, restart, {"TFrm_AtualizarBanco"}},
    };
    // Ending state, messages and opened screens are reset per case, since every case ends the
    // program.
    for (const Case& c : cases) {
        program::reset([] {});
        messages.clear();
        host.opened.clear();
        c.run();
        QCOMPARE(host.opened, c.opened);
        QCOMPARE(messages.shown, QStringList{c.message});
        QVERIFY(program::isEnding());
    }

    // The users screen runs first; a failure leaving it still ends with the restart message.
    int usersRuns = 0;
    registerCommand(QStringLiteral("TFrm_Usuarios"), [&usersRuns] {
        ++usersRuns;
        throw std::runtime_error("falha");
    });
    program::reset([] {});
    messages.clear();
    QTest::mouseClick(window.BotaoUsuarios, Qt::LeftButton);
    QCOMPARE(usersRuns, 1);
    QCOMPARE(messages.shown.last(), usersRestart);
    QVERIFY(program::isEnding());
    // An empty function takes the place of the throwing command, so it does not remain registered
    // for later tests.
    registerCommand(QStringLiteral("TFrm_Usuarios"), {});
}

void TestApp::upgradeScreenRunsListToItsMaximum() {
    Database db;
    // Clicks FBAtualiza. A zero timer fires during the run and records whether either button was
    // enabled; both must be disabled. Afterwards the gauge sits at the expected maximum showing
    // 100%, and both buttons are enabled again.
    const auto runScreen = [](UpgradeScreen& screen, int expected) {
        screen.show();
        std::optional<bool> enabledWhileRunning;
        QTimer::singleShot(0, &screen, [&] {
            enabledWhileRunning = screen.FBAtualiza->isEnabled() || screen.FBSair->isEnabled();
        });
        QTest::mouseClick(screen.FBAtualiza, Qt::LeftButton);
        QVERIFY(enabledWhileRunning.has_value());
        QVERIFY(!*enabledWhileRunning);
        QCOMPARE(screen.Gauge1->maximum(), expected);
        QCOMPARE(screen.Gauge1->value(), expected);
        QCOMPARE(screen.Gauge1->text(), QStringLiteral("100%"));
        QVERIFY(screen.FBAtualiza->isEnabled() && screen.FBSair->isEnabled());
        // Pressed again, the list runs again and the bar stays full.
        QTest::mouseClick(screen.FBAtualiza, Qt::LeftButton);
        QCOMPARE(screen.Gauge1->value(), expected);
        QTest::mouseClick(screen.FBSair, Qt::LeftButton);
        QVERIFY(!screen.isVisible());
    };
    // A database of an older version lacks the tables of the program's own features.
    db.file.connection().execute(QStringLiteral("DROP TABLE DEPRECIACOES_BM"));
    TFrm_AtualizarBanco first;
    QCOMPARE(first.windowTitle(), QStringLiteral("Atualizar Banco de Dados"));
    QCOMPARE(first.Gauge1->value(), 0);
    // The first screen is expected to run to a gauge maximum of 51, the second to 20.
    runScreen(first, 51);
    TFrm_AtualizarBanco2 second;
    QCOMPARE(second.windowTitle(), QStringLiteral("Atualizar Banco de Dados II"));
    runScreen(second, 20);
    // The schema is whole afterwards: the first user still logs in.
    QCOMPARE(db.count("USUARIOS"), 1);
    // DEPRECIACOES_BM exists again after the upgrade, and it is empty.
    QCOMPARE(db.count("DEPRECIACOES_BM"), 0);
    QCOMPARE(db.file.connection()
                 .queryRow(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'LANCAMENTOSBM_T1'"))[0]
                 .toInt(),
             1);
}

// A create of list B refused after its drop went through (here by a DDL trigger of the
// database, once) leaves no trigger missing: the check after the list
// re-creates it. When it cannot, the user is told which ones are missing.
void TestApp::upgradeRestoresAssetTriggers() {
    Database db;
    auto& c = db.file.connection();
    c.execute(QStringLiteral("CREATE EXCEPTION RECUSADO 'recusado'"));
    c.execute(QStringLiteral("CREATE TABLE RECUSAS (NOME VARCHAR(31), VEZES INTEGER)"));
    c.execute(QStringLiteral("INSERT INTO RECUSAS VALUES ('LANCAMENTOSBM_T1', 1)"));
    // A database-wide DDL trigger runs before every CREATE TRIGGER. While RECUSAS has refusals
    // left for that name, it spends one and raises RECUSADO. The decrement runs in an autonomous
    // transaction, so it is kept although the refused statement is undone.
    c.execute(QStringLiteral(
        "CREATE TRIGGER RECUSA_CRIACAO BEFORE CREATE TRIGGER AS "
        "DECLARE VARIABLE NOME VARCHAR(31); BEGIN "
        "NOME = RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME'); "
        "IF (EXISTS (SELECT 1 FROM RECUSAS R WHERE R.NOME = :NOME AND R.VEZES > 0)) THEN BEGIN "
        "IN AUTONOMOUS TRANSACTION DO UPDATE RECUSAS R SET R.VEZES = R.VEZES - 1 WHERE R.NOME = :NOME; "
        "EXCEPTION RECUSADO; END END"));
    // One asset trigger is made inactive, so the upgrade must also reactivate a trigger besides
    // re-creating the refused one.
    c.execute(QStringLiteral("ALTER TRIGGER CLASSIFICACAO_BI_T2 INACTIVE"));
    // Database-wide triggers are read when a connection attaches.
    db.data.QuillonConnection.close();
    db.data.QuillonConnection.open(db.file.path());
    ScriptedMessages messages;
    // Counts the eight asset triggers that exist and are active.
    const auto active = [&] {
        return c.queryRow(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME "
                                         "IN ('LANCAMENTOSBI_T1','LANCAMENTOSBI_T2','LANCAMENTOSBM_T1',"
                                         "'LANCAMENTOSBM_T2','CLASSIFICACAO_BI_T1','CLASSIFICACAO_BI_T2',"
                                         "'CLASSIFICACAO_BM_T1','CLASSIFICACAO_BM_T2') AND "
                                         "RDB$TRIGGER_INACTIVE = 0"))[0]
            .toInt();
    };
    {
        TFrm_AtualizarBanco2 screen;
        screen.show();
        QTest::mouseClick(screen.FBAtualiza, Qt::LeftButton);
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(u'\n')));
        QCOMPARE(active(), 8);
    }
    QCOMPARE(c.queryRow(QStringLiteral("SELECT VEZES FROM RECUSAS"))[0].toInt(), 0); // it was refused
    // Refused every time: the missing trigger is named.
    c.execute(QStringLiteral("UPDATE RECUSAS SET VEZES = 100"));
    // With 100 refusals available, every retry is refused. LANCAMENTOSBM_T1 stays missing and is
    // named in the one message, and seven triggers remain active.
    TFrm_AtualizarBanco2 screen;
    screen.show();
    QTest::mouseClick(screen.FBAtualiza, Qt::LeftButton);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].contains(QStringLiteral("LANCAMENTOSBM_T1")), qPrintable(messages.shown[0]));
    QCOMPARE(active(), 7);
}

void TestApp::cleanupPassword() {
    Database db;
    auto& c = db.file.connection();
    c.execute(QStringLiteral("INSERT INTO CENTROSCUSTOS (IDCENTRO, CENTRO) VALUES (1, 'ADMINISTRAÇÃO')"));
    c.execute(QStringLiteral("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GABINETE')"));
    ScriptedMessages messages;
    // Built with a past build date, so the context item would not fill in the password;
    // cleanupContextItemFillsPasswordOnBuildDay covers that case.
    TFrm_LimpaBancoGeral screen(QStringLiteral("01/01/2000"));
    screen.show();

    // None of these matches the maintenance password. Each is refused with one message and removes
    // nothing.
    for (const char* wrong : {"quartzobelha", "QUARTZOBELH", ""}) {
        messages.clear();
        screen.Senha->setText(QString::fromUtf8(wrong));
        QTest::mouseClick(screen.BitBtn1, Qt::LeftButton);
        QCOMPARE(messages.shown, QStringList{QStringLiteral("Atenção, procedimento cancelado! Senha não confere.")});
        QCOMPARE(db.count("CENTROSCUSTOS"), 1);
    }

    messages.clear();
    screen.Senha->setText(profile().maintenancePassword);
    QTest::mouseClick(screen.BitBtn1, Qt::LeftButton);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("concluido")});
    QCOMPARE(db.count("CENTROSCUSTOS"), 0);
    QCOMPARE(db.count("DEPARTAMENTOS"), 0);
    // The cleanup keeps the users and empties the other tables that were seeded; the gauge ends
    // full and both buttons are enabled.
    QCOMPARE(db.count("USUARIOS"), 1);
    QVERIFY(screen.Gauge1->maximum() > 0);
    QCOMPARE(screen.Gauge1->value(), screen.Gauge1->maximum());
    QVERIFY(screen.BitBtn1->isEnabled() && screen.BitBtn2->isEnabled());

    // Without a connection the screen says so and stays usable.
    db.data.QuillonConnection.close();
    messages.clear();
    QTest::mouseClick(screen.BitBtn1, Qt::LeftButton);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown[0].startsWith(QStringLiteral("Atenção, ")));
    QVERIFY(screen.BitBtn1->isEnabled() && screen.BitBtn2->isEnabled());
    QTest::mouseClick(screen.BitBtn2, Qt::LeftButton);
    QVERIFY(!screen.isVisible());
}

// One table that cannot be emptied undoes the whole cleanup and is named; a table still
// referred to without cascade is simply emptied after the table that refers to it.
void TestApp::cleanupIsAllOrNothing() {
    Database db;
    auto& c = db.file.connection();
    c.execute(QStringLiteral("INSERT INTO CENTROSCUSTOS (IDCENTRO, CENTRO) VALUES (1, 'ADMINISTRAÇÃO')"));
    c.execute(QStringLiteral("INSERT INTO BENSMOVEIS (IDBEMM, BEM) VALUES (1, 'MESA')"));
    c.execute(QStringLiteral("INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, N_VALOR) VALUES (1, 1, 10)"));
    c.execute(QStringLiteral("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GABINETE')"));
    // A BEFORE DELETE trigger that always raises an exception makes DEPARTAMENTOS impossible to
    // empty.
    c.execute(QStringLiteral("CREATE EXCEPTION PROTEGIDA 'protegida'"));
    c.execute(QStringLiteral("CREATE TRIGGER DEPARTAMENTOS_PROTEGE FOR DEPARTAMENTOS BEFORE DELETE "
                             "AS BEGIN EXCEPTION PROTEGIDA; END"));
    ScriptedMessages messages;
    TFrm_LimpaBancoGeral screen(QStringLiteral("01/01/2000"));
    screen.show();
    screen.Senha->setText(profile().maintenancePassword);
    QTest::mouseClick(screen.BitBtn1, Qt::LeftButton);
    // The failing table is named first, then a message that nothing was removed. Every seeded
    // table still has its row.
    QCOMPARE(messages.shown.size(), 2);
    QCOMPARE(messages.shown[0], QStringLiteral("Problema ao Excluir dados da Tabela DEPARTAMENTOS"));
    QVERIFY(messages.shown[1].startsWith(QStringLiteral("Atenção, nenhum dado foi excluído")));
    for (const char* table : {"CENTROSCUSTOS", "BENSMOVEIS", "LANCAMENTOSBM", "DEPARTAMENTOS"})
        QCOMPARE(db.count(table), 1);
    QCOMPARE(screen.Gauge1->value(), screen.Gauge1->maximum());

    // Without the fault, and with a key that does not cascade, everything goes at once.
    c.execute(QStringLiteral("DROP TRIGGER DEPARTAMENTOS_PROTEGE"));
    // ANEXOS holds a non-cascading reference to department 1, so DEPARTAMENTOS can only be emptied
    // once ANEXOS has been.
    c.execute(QStringLiteral("CREATE TABLE ANEXOS (IDANEXO INTEGER NOT NULL PRIMARY KEY, IDDEPARTAMENTO "
                             "INTEGER REFERENCES DEPARTAMENTOS(IDDEPARTAMENTO))"));
    c.execute(QStringLiteral("INSERT INTO ANEXOS VALUES (1, 1)"));
    messages.clear();
    QTest::mouseClick(screen.BitBtn1, Qt::LeftButton);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("concluido")});
    for (const char* table : {"CENTROSCUSTOS", "BENSMOVEIS", "LANCAMENTOSBM", "DEPARTAMENTOS", "ANEXOS"})
        QCOMPARE(db.count(table), 0);
    QCOMPARE(db.count("USUARIOS"), 1);
}

void TestApp::cleanupRefusedOnline() {
    Database db;
    ScriptedMessages messages;
    ScriptedHost host;
    {
        TFrm_Principal window;
        findAction(window.menuBar(), {"Apoio", "Quillon - Procedimentos", "Limpa Banco de Dados"})->trigger();
        QCOMPARE(host.opened, QStringList{QStringLiteral("TFrm_LimpaBancoGeral")});
        QVERIFY(messages.shown.isEmpty());
    }
    // Profile 7 is online. There the item opens nothing and shows "procedure cancelled", but does
    // not end the program.
    setUpProfile(7);
    QVERIFY(profile().online);
    host.opened.clear();
    TFrm_Principal window;
    findAction(window.menuBar(), {"Apoio", "Quillon - Procedimentos", "Limpa Banco de Dados"})->trigger();
    QVERIFY(host.opened.isEmpty());
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Atenção, procedimento cancelado!")});
    QVERIFY(!program::isEnding());
}

void TestApp::cleanupContextItemFillsPasswordOnBuildDay() {
    const QString today = routines::shortDate(QDate::currentDate());
    const QString yesterday = routines::shortDate(QDate::currentDate().addDays(-1));
    // The password is filled in only when the screen's build date is today; with yesterday's date
    // it stays empty.
    for (const QString& built : {today, yesterday}) {
        TFrm_LimpaBancoGeral screen(built);
        screen.show();
        QCOMPARE(screen.Empresa1->text(), profile().makerName);
        // A right click on the screen opens PopupMenu1, whose only item is Empresa1.
        QCOMPARE(screen.PopupMenu1->actions(), QList<QAction*>{screen.Empresa1});
        // A right click at (5, 5) is sent straight to the screen as a context-menu event. Once the
        // popup is visible it is hidden, and the item is triggered directly.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), screen.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&screen, &rightClick);
        QTRY_VERIFY(screen.PopupMenu1->isVisible());
        screen.PopupMenu1->hide();
        screen.Empresa1->trigger();
        QCOMPARE(screen.Senha->text(), built == today ? profile().maintenancePassword : QString());
    }
}

void TestApp::calculator() {
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    // PATH points at an empty temporary directory, so no calculator is found and start() reports
    // it with one message.
    qputenv("PATH", bin.path().toLocal8Bit());
    ScriptedMessages messages;
    Calculator calc;
    calc.start();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown[0].contains(QStringLiteral("calculadora")));
    QVERIFY(!calc.isRunning());

    // A stand-in calculator that stays open for a second.
    QFile fake(QDir(bin.path()).filePath(QStringLiteral("xcalc")));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\nexec /bin/sleep 1\n");
    fake.close();
    fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    messages.clear();
    calc.start();
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(calc.isRunning());
    // Starting while the calculator still runs is refused with "Calculadora não disponível".
    calc.start();
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Calculadora não disponível")});
    // Once it is closed, the button starts it again.
    QTRY_VERIFY_WITH_TIMEOUT(!calc.isRunning(), 5000);
    messages.clear();
    calc.start();
    QVERIFY(messages.shown.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!calc.isRunning(), 5000);
    // The original PATH is put back.
    qputenv("PATH", path);
}

void TestApp::onlineInformation() {
    // The https handler calls openedUrl, so the menu item records the URL instead of opening a
    // browser. The handler is removed before the check.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openedUrl");
    TFrm_Principal window;
    findAction(window.menuBar(), {"Ajuda", "Informações on-line"})->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QVERIFY(!profile().onlineInfoAddress.isEmpty());
    QCOMPARE(m_openedUrl, QUrl(profile().onlineInfoAddress));
}

// QTEST_MAIN creates a QApplication, which the widget tests need.
QTEST_MAIN(TestApp)
#include "test_app.moc"
