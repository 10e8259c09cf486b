// Movable-asset screen benchmark on a large register: opening the screen with its search
// list, a keystroke in the search box, saving a value entry (triggers included), and
// duplicating one asset 1,000 times against the same copies written by a raw isql-fb script.
// Run by hand:
//   tessara-admin seed-bench /tmp/bench.fdb --movables 100000 --realestate 0
//   bench_assets /tmp/bench.fdb
#include "assets/asset_screen.h"
#include "assets/asset_screens.h"
#include "assets/frm_clona_dados.h"
#include "assets/sub_record_screens.h"
#include "core/messages.h"
#include "core/profile.h"
#include "core/session.h"
#include "db/principal.h"
#include "registry/db_grid.h"
#include "registry/simple_search.h"

#include "bench/bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

// Shared by every report line of main, so the whole result table goes to standard output in the
// order the steps ran.
QTextStream out(stdout);

// Messages are counted, questions answered Yes: nothing may wait for a user.
class Unattended final : public MessageService {
public:
    // Only the latest text is kept, so after the duplication it holds whatever the clone dialog
    // said last, and main prints it beside the duplication time.
    void show(const QString& text, Icon, const QString&) override { last = text; }
    // Any confirmation asked during a save or the duplication goes ahead as if the user had
    // agreed.
    bool ask(const QString&, bool) override { return true; }
    QString last;
};

// Pads the label to 58 columns on the left and right-aligns the value in 10 with two decimals. The
// width is then reset to 0 so " ms" and the note are not padded. For example, 12.345 prints as "
// 12.35 ms".
void line(const QString& what, double ms, const QString& note = {}) {
    out << qSetFieldWidth(58) << Qt::left << what << qSetFieldWidth(10) << Qt::right
        << QString::number(ms, 'f', 2) << qSetFieldWidth(0) << " ms  " << note << Qt::endl;
}

// Lives at namespace scope so it outlives every screen; main opens its connection for the setup
// and assigns it to dmPrincipal only after the isql-fb run.
TdmPrincipal data;

// QTest clicks at the widget's centre when no position is given, so the button's own clicked
// handling runs synchronously inside the call.
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// Firebird stores column names blank-padded, hence the TRIM before comparing with except. Columns
// come in position order, so the list lines up with a SELECT of the same table. For example, a
// table with IDBEMM, BEM and TOMBAMENTO, with except {"IDBEMM"}, gives "BEM, TOMBAMENTO". The
// table name must match the stored upper-case name.
QString columnList(db::Connection& c, const QString& table, const QStringList& except) {
    QStringList cols;
    for (const db::Row& r : c.query("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                    "RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION",
                                    {table})
                                .rows)
        if (!except.contains(r[0].toText())) cols << r[0].toText();
    return cols.join(", ");
}

// An asset with 3 components and 3 department-history rows, made for the duplication.
qint64 makeSource(db::Connection& c) {
    // The next free key after the largest existing one. The copy below reads asset 1, so the
    // register must contain IDBEMM = 1.
    const qint64 key = c.queryRow("SELECT MAX(IDBEMM) + 1 FROM BENSMOVEIS")[0].toInt();
    const QString cols = columnList(c, "BENSMOVEIS", {"IDBEMM"});
    // %1 is used twice, so every non-key column of asset 1 is copied under the new key in a single
    // statement.
    c.execute(QString("INSERT INTO BENSMOVEIS (IDBEMM, %1) SELECT ?, %1 FROM BENSMOVEIS "
                      "WHERE IDBEMM = 1")
                  .arg(cols),
              {key});
    // Rows are numbered 1 to 3, the same numbers rawScript's inner loop copies by REGISTRO and
    // I_REGISTRO.
    for (int n = 1; n <= 3; ++n) {
        c.execute("INSERT INTO COMPONENTESBM (IDBEMM, REGISTRO, DESCRICAO, D_AQUISICAO) "
                  "VALUES (?, ?, ?, CURRENT_DATE)",
                  {key, n, QString("PECA %1").arg(n)});
        c.execute("INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, IDDEPARTAMENTO, D_DATA) "
                  "VALUES (?, ?, 1, CURRENT_DATE)",
                  {key, n});
    }
    return key;
}

// The same copies as one plain script: for each, the asset and its six rows, keys given.
QString rawScript(db::Connection& c, qint64 source, qint64 firstKey, int copies) {
    // The key columns are left out because the script writes them as literals.
    const QString asset = columnList(c, "BENSMOVEIS", {"IDBEMM"});
    const QString comp = columnList(c, "COMPONENTESBM", {"IDBEMM", "REGISTRO"});
    const QString dep = columnList(c, "DEPBM_IDA", {"IDBEMM", "I_REGISTRO"});
    QString s;
    for (int i = 0; i < copies; ++i) {
        // Keys run from firstKey to firstKey + copies - 1. For example, source 100001 and firstKey
        // 100002 with 1000 copies use 100002 to 101001.
        const qint64 k = firstKey + i;
        // arg fills the lowest placeholder first: the column list goes into both %1, then k goes
        // into %2 and source into %3.
        s += QString("INSERT INTO BENSMOVEIS (IDBEMM, %1) SELECT %2, %1 FROM BENSMOVEIS WHERE "
                     "IDBEMM = %3;\n")
                 .arg(asset)
                 .arg(k)
                 .arg(source);
        for (int n = 1; n <= 3; ++n) {
            // %3 appears twice and both take n, so component n of the source becomes component n
            // of the copy.
            s += QString("INSERT INTO COMPONENTESBM (IDBEMM, REGISTRO, %1) SELECT %2, %3, %1 "
                         "FROM COMPONENTESBM WHERE IDBEMM = %4 AND REGISTRO = %3;\n")
                     .arg(comp)
                     .arg(k)
                     .arg(n)
                     .arg(source);
            s += QString("INSERT INTO DEPBM_IDA (IDBEMM, I_REGISTRO, %1) SELECT %2, %3, %1 "
                         "FROM DEPBM_IDA WHERE IDBEMM = %4 AND I_REGISTRO = %3;\n")
                     .arg(dep)
                     .arg(k)
                     .arg(n)
                     .arg(source);
        }
    }
    // There is a single COMMIT at the end. With the SET AUTODDL OFF that main prepends, the whole
    // script runs as one transaction.
    return s + "COMMIT;\n";
}

} // namespace

int main(int argc, char** argv) {
    // This must come before QApplication is constructed, because the platform plugin is picked
    // there.
    bench::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const auto argument = bench::databaseArgument(argc, argv, "bench_assets");
    // When no database path is obtained, the run ends with exit code 2 before touching any file.
    if (!argument) return 2;
    const QString path = *argument;
    setUpProfile();
    registerAssetScreens();
    Unattended messages;
    // The service lives on main's stack, so it stays registered through every measured step below.
    setMessageService(&messages);
    session().userCpf = "529.982.247-25";
    session().userName = "BENCH";
    // The same count is used for the script and the dialog, so the printed ratio compares equal
    // work.
    constexpr int copies = 1000;

    // The raw script runs first, alone on the file (the embedded engine locks it).
    db::Connection& c = data.QuillonConnection;
    // This connection builds the source asset and reads the column lists for the script; it is
    // closed before isql-fb starts.
    c.open(path);
    const qint64 source = makeSource(c);
    // The script's keys start right after the source asset.
    const qint64 firstRaw = source + 1;
    QTemporaryDir dir;
    const QString script = dir.filePath("copias.sql");
    {
        // The file is scoped so it is flushed and closed before isql-fb reads it.
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(("SET AUTODDL OFF;\n" + rawScript(c, source, firstRaw, copies)).toUtf8());
    }
    c.close();
    QElapsedTimer t;
    t.start();
    QProcess isql;
    // The timer started before the process, so rawMs includes isql-fb's own startup and shutdown
    // as well as the inserts.
    isql.start("isql-fb", {"-user", "SYSDBA", "-password", "gravelpit", "-q", "-i", script, path});
    // A timeout of -1 waits with no limit.
    isql.waitForFinished(-1);
    const double rawMs = t.nsecsElapsed() / 1e6;
    // A failed script stops the run with exit code 1 before any screen is timed.
    if (isql.exitCode() != 0) {
        out << "isql-fb falhou: " << isql.readAllStandardError() << Qt::endl;
        return 1;
    }
    // The file is reopened only after isql-fb has exited and released it.
    c.open(path);
    dmPrincipal = &data;

    // The raw fetch of the search statement, for comparison with the screen's list.
    const QString searchSql =
        "SELECT IDBEMM, UPPER(BEM) AS BEM, TOMBAMENTO FROM BENSMOVEIS ORDER BY IDBEMM";
    qint64 rows = 0;
    t.restart();
    // Each row is only counted. This is the baseline for the list timing, and the count is also
    // printed as the register size.
    c.forEachRow(searchSql, {}, [&](const QList<db::Column>&, const db::Row&) { ++rows; });
    const double fetchMs = t.nsecsElapsed() / 1e6;

    // Opening the screen and its search list.
    t.restart();
    // createMs covers construction, refreshState and show together.
    auto screen = std::make_unique<TFrm_BensMoveis>();
    screen->refreshState();
    screen->show();
    const double createMs = t.nsecsElapsed() / 1e6;
    t.restart();
    // processEvents lets the work queued by the tab change finish inside the timed span.
    screen->tabs()->setCurrentWidget(screen->simpleSearch());
    QApplication::processEvents();
    const double listMs = t.nsecsElapsed() / 1e6;

    // Keystrokes in the search box over the description column.
    registry::SimpleSearch* search = screen->simpleSearch();
    t.restart();
    // The printed table labels this step as sorting by the Bem column.
    search->chooseColumn(1);
    const double sortMs = t.nsecsElapsed() / 1e6;
    const QString typed = "MESA DE ESCRITORIO";
    t.restart();
    // Each character is a separate event followed by processEvents, so each keystroke's filtering
    // falls inside the timing.
    for (QChar ch : typed) {
        QTest::sendKeyEvent(QTest::Click, search->box(), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
        QApplication::processEvents();
    }
    // Divides the total by 18, the length of "MESA DE ESCRITORIO" (4 + 1 + 2 + 1 + 10 characters),
    // which is the average the table announces.
    const double keyMs = t.nsecsElapsed() / 1e6 / typed.size();
    screen->tabs()->setCurrentIndex(0);
    screen->openRecord(source);

    // Saving value entries on the entry screen of one asset (triggers included).
    session().currentAssetKey = QString::number(source);
    TFrm_LancamentosBM entries;
    entries.refreshState();
    entries.show();
    constexpr int saves = 20;
    double saveMs = 0;
    // Typing happens before t.restart, so only the Salvar click is counted in each of the 20
    // saves.
    for (int i = 0; i < saves; ++i) {
        click(entries.button("Botao_Novo"));
        auto* type = qobject_cast<QLineEdit*>(entries.control("C2J"));
        type->setFocus();
        QTest::keyClicks(type, "1");
        auto* value = qobject_cast<QLineEdit*>(entries.control("C100"));
        value->setFocus();
        // Selecting first makes the typed text replace any value already in the field. "-1,25"
        // uses a decimal comma.
        value->selectAll();
        QTest::keyClicks(value, "-1,25");
        t.restart();
        click(entries.button("Botao_Salvar"));
        saveMs += t.nsecsElapsed() / 1e6;
    }
    saveMs /= saves;
    // Read after all 20 saves and printed as the note on the save line.
    const db::Row after =
        c.queryRow("SELECT N_DEPRECIACAO FROM BENSMOVEIS WHERE IDBEMM = ?", {source});

    // Duplication through the dialog.
    TFrm_ClonaDados dialog;
    dialog.load(source);
    dialog.show();
    auto* quantity = dialog.findChild<QLineEdit*>("EQuantidade");
    quantity->setText(QString::number(copies));
    t.restart();
    // Only the work done before the click returns is timed.
    click(dialog.findChild<QPushButton*>("BotaoClona"));
    const double copyMs = t.nsecsElapsed() / 1e6;

    out << "Registro: " << rows << " bens móveis; " << copies << " cópias de um bem com 3 "
        << "componentes e 3 movimentações" << Qt::endl;
    line("Busca: leitura direta do comando (forEachRow)", fetchMs);
    line("Tela: criada e mostrada (registro 1 aberto)", createMs);
    // For example, a list time of 300 ms against a fetch time of 200 ms prints 1.50, which is just
    // at the target.
    line("Tela: lista da pesquisa carregada", listMs,
         QString("%1 x a leitura direta (meta <= 1,5 x)").arg(listMs / fetchMs, 0, 'f', 2));
    line("Pesquisa: ordenar pela coluna Bem", sortMs);
    line("Pesquisa: uma tecla na caixa (média de 18)", keyMs, "meta < 5 ms");
    line("Lançamento salvo, gatilhos incluídos (média de 20)", saveMs,
         QString("soma ficou %1").arg(after.value(0).toMoney().toDecimalString()));
    line("Duplicação: 1.000 cópias pelo diálogo", copyMs,
         QString("%1 x o script (meta <= 2 x); %2")
             .arg(copyMs / rawMs, 0, 'f', 2)
             .arg(QString(messages.last).replace('\n', ' ')));
    line("Duplicação: as mesmas 1.000 cópias por isql-fb", rawMs);
    return 0;
}
