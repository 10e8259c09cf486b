// Several workstations saving at once against the Firebird server on 127.0.0.1: N worker
// processes each insert M cost centres and edit M shared ones through the registry screen's
// own save path, while this process compares what they report with what the database holds.
//
//   bench_load [N] [M]          (defaults 4 and 200)
//
// A worker counts a save as reported saved when "&Salvar" ends without a message (the screen
// back in browse); any message is counted as shown. Afterwards every insert reported saved
// must be found in the table exactly once.

#include "core/messages.h"
#include "core/profile.h"
#include "core/session.h"
#include "db/principal.h"
#include "db/schema.h"
#include "registry/screens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

// Counts message boxes instead of showing them; a question is answered No.
class CountingMessages final : public MessageService {
public:
    // Registration follows the object's lifetime: the service is active only while the worker's
    // local instance exists.
    CountingMessages() { setMessageService(this); }
    ~CountingMessages() override { setMessageService(nullptr); }
    void show(const QString& text, Icon, const QString&) override { shown << text; }
    // Any question, for example a confirmation, is declined so the worker never waits.
    bool ask(const QString&, bool) override { return false; }
    QStringList shown;
};

// This runs in a child process started with --worker. It reports through stdout lines that main
// parses: one RESULT line, then one SAVED line per insert and one MESSAGE line per text.
int worker(const QString& database, int id, int operations) {
    setUpProfile();
    TdmPrincipal data;
    data.QuillonConnection.open(database);
    dmPrincipal = &data;
    session().userCpf = QStringLiteral("529.982.247-25");
    session().userName = QStringLiteral("ESTAÇÃO %1").arg(id);
    CountingMessages messages;
    TFrm_CentrosCustos screen;
    screen.refreshState();

    int inserted = 0, edited = 0, refusedEdits = 0, otherMessages = 0;
    qint64 saveNanoseconds = 0;
    QStringList savedNames, otherTexts;
    QElapsedTimer clock;
    // Clears earlier messages and times saveRecord alone. A save counts as done only when no
    // message appeared and the record left edit mode.
    const auto save = [&] {
        messages.shown.clear();
        clock.start();
        screen.saveRecord();
        saveNanoseconds += clock.nsecsElapsed();
        return messages.shown.isEmpty() && !screen.dados().isEditing();
    };
    for (int k = 0; k < operations; ++k) {
        // The name is unique across workers and iterations, for example W2-17. Having no spaces,
        // it arrives as a single field on the SAVED line.
        const QString name = QStringLiteral("W%1-%2").arg(id).arg(k);
        screen.newRecord();
        screen.dados().setValue(QStringLiteral("CENTRO"), name);
        if (save()) {
            ++inserted;
            savedNames << name;
        } else {
            // A refused insert adds every message it showed to the other count, and the record is
            // cancelled so the next newRecord starts clean.
            otherMessages += int(messages.shown.size());
            otherTexts += messages.shown;
            screen.cancelRecord();
        }
        // The shared records 1 to 5: two workstations often hold the same one.
        screen.openRecord(qint64(1 + (k + id) % 5));
        // If the record did not load, the edit half of this iteration is skipped.
        if (screen.dados().isEmpty()) continue;
        screen.editRecord();
        screen.dados().setValue(QStringLiteral("CENTRO"), name + QStringLiteral(" ALTERADO"));
        if (save()) {
            ++edited;
        } else {
            // A conflict is recognised only by its text in the first message. Any other refusal is
            // counted and its texts kept.
            const bool conflict = messages.shown.value(0).contains(
                QStringLiteral("alterado ou excluído por outro usuário"));
            (conflict ? refusedEdits : otherMessages) += 1;
            if (!conflict) otherTexts += messages.shown;
            // The record is cancelled only if it is still in edit mode after the message.
            if (screen.dados().isEditing()) screen.cancelRecord();
        }
    }
    QTextStream out(stdout);
    // The field order must match the f[1] to f[5] reads in main.
    out << "RESULT " << inserted << ' ' << edited << ' ' << refusedEdits << ' ' << otherMessages
        << ' ' << saveNanoseconds << Qt::endl;
    for (const QString& n : savedNames)
        out << "SAVED " << n << Qt::endl;
    // Texts may contain spaces; main takes everything after the 8-character prefix "MESSAGE ".
    for (const QString& t : otherTexts)
        out << "MESSAGE " << t << Qt::endl;
    // Cleared before data goes out of scope at the end of the function.
    dmPrincipal = nullptr;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication exists. QProcess children inherit this environment, so the workers
    // run offscreen too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The same binary is the worker when started with --worker and its three arguments.
    if (args.value(1) == QLatin1String("--worker"))
        return worker(args.value(2), args.value(3).toInt(), args.value(4).toInt());

    // Non-numeric arguments become 0 through toInt.
    const int processes = args.size() > 1 ? args[1].toInt() : 4;
    const int operations = args.size() > 2 ? args[2].toInt() : 200;
    setUpProfile();
    // The directory and the database file in it are removed when dir is destroyed at the end of
    // main.
    QTemporaryDir dir(QStringLiteral("/tmp/tessara-load-XXXXXX"));
    // 0x7777 sets every Qt read, write and execute flag for owner, user, group and others, so any
    // account, including the server's, can use the directory.
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
    const QString database = QStringLiteral("127.0.0.1:") + dir.filePath("LOAD.FDB");
    db::Connection c;
    schema::createDatabase(c, database, profile().shiftCount);
    // These are the five shared records the workers edit. main later subtracts these 5 from the
    // row count.
    for (int key = 1; key <= 5; ++key)
        c.execute(QStringLiteral("INSERT INTO CENTROSCUSTOS (IDCENTRO, CENTRO) VALUES (?, ?)"),
                  {qint64(key), QStringLiteral("COMPARTILHADO %1").arg(key)});

    QElapsedTimer wall;
    wall.start();
    QList<QProcess*> workers;
    for (int i = 0; i < processes; ++i) {
        // Parenting to app ties the process objects' lifetime to the application.
        auto* p = new QProcess(&app);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), database, QString::number(i),
                  QString::number(operations)});
        workers << p;
    }
    int inserted = 0, edited = 0, refused = 0, other = 0;
    qint64 nanoseconds = 0;
    QStringList saved;
    QMap<QString, int> texts;
    // Each worker is awaited in start order, and its whole output is read only after it exits.
    for (QProcess* p : workers) {
        p->waitForFinished(-1);
        const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n');
        for (const QString& line : lines) {
            const QStringList f = line.split(u' ');
            if (f.value(0) == QLatin1String("RESULT")) {
                inserted += f[1].toInt();
                edited += f[2].toInt();
                refused += f[3].toInt();
                other += f[4].toInt();
                nanoseconds += f[5].toLongLong();
            } else if (f.value(0) == QLatin1String("SAVED")) {
                saved << f[1];
            } else if (f.value(0) == QLatin1String("MESSAGE")) {
                // Identical texts from all workers are merged into one count.
                ++texts[line.mid(8)];
            }
        }
    }
    // Covers everything from the first spawn to the last worker's exit.
    const qint64 elapsed = wall.elapsed();
    // Edits change no row count, so removing the 5 seeds leaves the inserts actually stored.
    const qint64 stored = c.queryRow("SELECT COUNT(*) FROM CENTROSCUSTOS")[0].toInt() - 5;
    int missing = 0;
    // A name found zero times or more than once counts as missing.
    for (const QString& name : saved)
        if (c.queryRow("SELECT COUNT(*) FROM CENTROSCUSTOS WHERE CENTRO = ?", {name})[0].toInt() !=
            1)
            ++missing;
    // This sum is the divisor for the average save time printed below.
    const int saves = inserted + edited + refused + other;
    std::printf("%d processos x %d inclusões e %d alterações (registros 1 a 5 compartilhados)\n",
                processes, operations, operations);
    std::printf("inclusões: %d informadas como salvas, %lld gravadas, %d não encontradas\n",
                inserted, stored, missing);
    std::printf("alterações: %d salvas, %d recusadas (alterado por outro usuário)\n", edited,
                refused);
    std::printf("outras mensagens: %d\n", other);
    for (auto t = texts.cbegin(); t != texts.cend(); ++t)
        std::printf("  %dx \"%s\"\n", t.value(), qPrintable(t.key()));
    std::printf("tempo médio por \"&Salvar\": %.1f ms; total %.1f s\n",
                saves ? double(nanoseconds) / saves / 1e6 : 0.0, double(elapsed) / 1000);
    c.close();
    // The drop uses a fresh connection opened after c is closed.
    db::Connection dropper;
    dropper.open(database);
    dropper.drop();
    // The exit code is 0 only when every reported insert is found exactly once and the stored
    // count equals the reported count.
    return missing == 0 && stored == inserted ? 0 : 1;
}
