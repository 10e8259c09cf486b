/*
 * Previews, posts and takes back a month's depreciation. preview and post share the entry-type and
 * month-order checks and computeItems, which applies the rule to each candidate asset. post
 * repeats them inside a snapshot transaction. It writes one DEPRECIACOES header and one
 * DEPRECIACOES_BM row per asset, then creates the LANCAMENTOSBM entries from those rows in IDBEMM
 * slices. undoLast removes only the latest month, after checking that its entries are unaltered.
 * lastRun, preview, post and undoLast call upgrades::addOwnTables first.
 */
#include "depreciation/run.h"

#include "db/own_tables.h"
#include "util/format.h"

namespace depreciation {

namespace {

// Every movable asset that may take part, with what the rule reads and the number its next
// entry gets. The reference date is chosen as the evaluation triggers choose the latest
// evaluation (latest date, then the higher number).
const char* const kCandidates =
    "SELECT B.IDBEMM, B.IDGRUPOBM, B.N_VALORAQUISICAO, B.N_VRESIDUAL, B.N_DEPRECIACAO, "
    "B.N_VALORATUAL, B.I_PREVISAO_ANOS, B.D_INC, "
    "(SELECT FIRST 1 C.D_DATA FROM CLASSIFICACAO_BM C WHERE C.IDBEMM = B.IDBEMM "
    "ORDER BY C.D_DATA DESC NULLS LAST, C.I_REGISTRO DESC) AS D_REFERENCIA, "
    "(SELECT COALESCE(MAX(L.REGISTRO), 0) FROM LANCAMENTOSBM L WHERE L.IDBEMM = B.IDBEMM) "
    "AS ULTIMO "
    "FROM BENSMOVEIS B WHERE B.N_VALORAQUISICAO > 0 AND B.I_PREVISAO_ANOS > 0 "
    "AND B.N_VALORATUAL > 0 AND B.D_INC < ? ORDER BY B.IDBEMM";

// The entries of a run are posted in slices of assets, so the progress moves while the
// value-entry triggers work.
constexpr int kSlice = 5000;

QString quoted(const QString& text) {
    return QStringLiteral("\"") + text + u'"';
}

// Refuses with one message when no entry type of kind "1" exists and with another when entryType
// is not among them; otherwise it returns without effect.
void checkEntryType(db::Connection& c, int entryType) {
    const QList<EntryType> types = depreciationTypes(c);
    if (types.isEmpty())
        throw Refused(QStringLiteral("Atenção, cadastre primeiro um Tipo de Lançamento do Bem do "
                                     "tipo %1!")
                          .arg(quoted(QStringLiteral("1- Depreciação"))));
    for (const EntryType& t : types)
        if (t.code == entryType) return;
    throw Refused(QStringLiteral("Atenção, o Tipo de Lançamento do Bem %1 não é do tipo %2!")
                      .arg(QString::number(entryType).rightJustified(3, u'0'),
                           quoted(QStringLiteral("1- Depreciação"))));
}

// Binds the month's first day to D_INC < ?, so only assets incorporated in an earlier month come
// back, as takesPart also requires. Rows arrive ordered by IDBEMM, which the slicing in post
// depends on. total is reset and summed alongside the list.
QList<Item> computeItems(db::Connection& c, const QDate& month, Money* total) {
    QList<Item> items;
    *total = Money();
    c.forEachRow(QString::fromLatin1(kCandidates), {month},
                 [&](const QList<db::Column>&, const db::Row& r) {
                     AssetValues values;
                     // Columns follow kCandidates: 0 IDBEMM, 1 IDGRUPOBM, 2 N_VALORAQUISICAO, 3
                     // N_VRESIDUAL, 4 N_DEPRECIACAO, 5 N_VALORATUAL, 6 I_PREVISAO_ANOS, 7 D_INC, 8
                     // D_REFERENCIA, 9 ULTIMO.
                     values.acquisition = r[2].toMoney();
                     values.current = r[5].toMoney();
                     values.plannedYears = int(r[6].toInt());
                     values.incorporation = r[7].toDate();
                     values.reference = r[8].toDate();
                     const Money q = monthlyQuota(values, month);
                     // A value too small to give a cent over the months left waits for the
                     // last month, which takes it whole.
                     if (q.cents() <= 0) return;
                     Item item;
                     item.asset = int(r[0].toInt());
                     item.group = int(r[1].toInt());
                     item.acquisition = values.acquisition;
                     item.residual = r[3].toMoney();
                     item.depreciation = r[4].toMoney();
                     // ULTIMO is the asset's highest REGISTRO in LANCAMENTOSBM, or 0 when it has
                     // none, so the new entry takes the next number: 0 gives 1.
                     item.number = int(r[9].toInt()) + 1;
                     item.quota = q;
                     *total += q;
                     items.append(item);
                 });
    return items;
}

RunRecord recordOf(const db::Row& r) {
    RunRecord run;
    run.month = r[0].toDate();
    run.entryType = int(r[1].toInt());
    run.when = r[2].toDateTime();
    run.who = r[3].toText();
    run.assets = int(r[4].toInt());
    run.total = r[5].toMoney();
    return run;
}

// The last run; the caller has made sure the run tables exist.
std::optional<RunRecord> readLastRun(db::Connection& c) {
    // FIRST 1 with COMPETENCIA DESC gives the most recent month; an empty register gives an empty
    // row.
    const db::Row r = c.queryRow(QStringLiteral(
        "SELECT FIRST 1 COMPETENCIA, IDTIPOL, D_PROCESSAMENTO, DIGITADO, I_BENS, N_TOTAL "
        "FROM DEPRECIACOES ORDER BY COMPETENCIA DESC"));
    if (r.isEmpty()) return std::nullopt;
    return recordOf(r);
}

// Refuses a month that already has a run, or one that is not the month after the last run; with no
// run yet, any month is accepted. If the last run is 03/2027, only 04/2027 passes.
void checkMonth(db::Connection& c, const QDate& month) {
    const db::Row done =
        c.queryRow(QStringLiteral("SELECT 1 FROM DEPRECIACOES WHERE COMPETENCIA = ?"), {month});
    if (!done.isEmpty())
        throw Refused(QStringLiteral("Atenção, a depreciação de %1 já foi processada!")
                          .arg(monthText(month)));
    const std::optional<RunRecord> last = readLastRun(c);
    const std::optional<QDate> next =
        last ? std::optional<QDate>(last->month.addMonths(1)) : std::nullopt;
    if (next && *next != month)
        throw Refused(QStringLiteral("Atenção, os meses são processados em ordem: o próximo é "
                                     "%1!")
                          .arg(monthText(*next)));
}

void report(const Progress& progress, int done, int total) {
    if (progress) progress(done, total);
}

} // namespace

// Entry types whose TIPO_T is '1', ordered by name and then code. Used for the screen's combo and
// by checkEntryType.
QList<EntryType> depreciationTypes(db::Connection& c) {
    QList<EntryType> out;
    const db::Result r = c.query(QStringLiteral(
        "SELECT IDTIPOL, TIPO FROM TIPOSL WHERE TIPO_T = '1' ORDER BY TIPO, IDTIPOL"));
    for (const db::Row& row : r.rows)
        out.append(EntryType{int(row[0].toInt()), row[1].toText()});
    return out;
}

std::optional<RunRecord> lastRun(db::Connection& c) {
    upgrades::addOwnTables(c);
    return readLastRun(c);
}

std::optional<QDate> nextMonth(db::Connection& c) {
    const std::optional<RunRecord> last = lastRun(c);
    if (!last) return std::nullopt;
    return last->month.addMonths(1);
}

// Runs the checks and the computation outside any transaction, so the plan can be overtaken by
// other stations; post recomputes and compares.
Plan preview(db::Connection& c, const QDate& month, int entryType) {
    upgrades::addOwnTables(c);
    checkEntryType(c, entryType);
    checkMonth(c, month);
    Plan plan;
    plan.month = month;
    plan.entryType = entryType;
    plan.items = computeItems(c, month, &plan.total);
    return plan;
}

RunRecord post(db::Connection& c, const QDate& month, int entryType, const QString& stamp,
               const Progress& progress, const Plan* confirmed) {
    upgrades::addOwnTables(c);
    // Snapshot isolation gives the checks, the recomputation and the inserts one consistent view.
    // The checks are repeated because the preview ran outside this transaction.
    db::Transaction transaction(c, db::Transaction::Isolation::Snapshot);
    checkEntryType(c, entryType);
    checkMonth(c, month);
    Money total;
    const QList<Item> items = computeItems(c, month, &total);
    const int count = int(items.size());
    // Half the steps are the DEPRECIACOES_BM rows and half the entry slices: 12,000 assets give
    // 24,000 steps.
    const int steps = 2 * count;
    // Only the count and the total are compared, not each asset's quota.
    if (confirmed && (confirmed->items.size() != count || confirmed->total != total))
        throw Refused(QStringLiteral("Atenção, o cadastro foi alterado depois da prévia (agora "
                                     "%1 bens, total %2); visualize novamente antes de processar!")
                          .arg(fmt::formatInteger(count, QStringLiteral("###,###,##0")),
                               fmt::formatMoney(total, QStringLiteral("###,###,##0.00"))));

    RunRecord run;
    run.month = month;
    run.entryType = entryType;
    run.when = QDateTime::currentDateTime();
    run.who = stamp;
    run.assets = count;
    run.total = total;
    // Once committed, this header row makes checkMonth and readLastRun treat the month as posted.
    c.execute(QStringLiteral("INSERT INTO DEPRECIACOES (COMPETENCIA, IDTIPOL, D_PROCESSAMENTO, "
                             "I_BENS, N_TOTAL, DIGITADO) VALUES (?, ?, ?, ?, ?, ?)"),
              {month, entryType, run.when, count, total, stamp});

    QList<QList<db::Value>> rows;
    rows.reserve(count);
    for (const Item& i : items)
        rows.append({month, i.asset, i.number, i.group, i.acquisition, i.residual, i.depreciation,
                     i.quota});
    c.executeEach(QStringLiteral("INSERT INTO DEPRECIACOES_BM (COMPETENCIA, IDBEMM, REGISTRO, "
                                 "IDGRUPOBM, N_VALORAQUISICAO, N_VRESIDUAL, N_DEPRECIACAO, "
                                 "N_QUOTA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  rows, [&](int done) {
                      // Reports on every 1000th row and on the last one, not on each row.
                      if (done % 1000 == 0 || done == count) report(progress, done, steps);
                  });

    // The entries themselves, set-wise from the run's rows; the value-entry triggers keep
    // each asset's N_DEPRECIACAO and N_VALORATUAL as for an entry typed on the screen.
    const QString insertEntries = QStringLiteral(
        "INSERT INTO LANCAMENTOSBM (IDBEMM, REGISTRO, IDTIPOL, D_DATA, N_VALOR, DIGITADO) "
        "SELECT D.IDBEMM, D.REGISTRO, ?, ?, -D.N_QUOTA, ? FROM DEPRECIACOES_BM D "
        "WHERE D.COMPETENCIA = ? AND D.IDBEMM BETWEEN ? AND ?");
    // Items are ordered by IDBEMM, so each slice's first and last assets bound a range holding
    // just that slice's run rows. With 12,000 items the slices end at indexes 4999, 9999 and
    // 11999, reporting 17,000, 22,000 and 24,000 of 24,000.
    for (int from = 0; from < count; from += kSlice) {
        const int to = std::min(count, from + kSlice) - 1;
        // Entries are dated on the month's last day, and their value is the negated quota.
        c.execute(insertEntries,
                  {entryType, lastDay(month), stamp, month, items[from].asset, items[to].asset});
        report(progress, count + to + 1, steps);
    }
    transaction.commit();
    return run;
}

RunRecord undoLast(db::Connection& c, const Progress& progress) {
    upgrades::addOwnTables(c);
    db::Transaction transaction(c, db::Transaction::Isolation::Snapshot);
    // Read inside the transaction, so only the most recent month can be undone, and the record
    // returned is the one removed.
    const std::optional<RunRecord> last = readLastRun(c);
    if (!last) throw Refused(QStringLiteral("Atenção, nenhuma depreciação foi processada!"));
    const QDate month = last->month;
    // An entry of the run changed or deleted by hand (its asset still there) would make the
    // undo delete something else than the run posted, or leave values that differ.
    const db::Row changed = c.queryRow(
        QStringLiteral(
            "SELECT COUNT(*) FROM DEPRECIACOES_BM D JOIN BENSMOVEIS B ON B.IDBEMM = D.IDBEMM "
            "LEFT JOIN LANCAMENTOSBM L ON L.IDBEMM = D.IDBEMM AND L.REGISTRO = D.REGISTRO "
            "WHERE D.COMPETENCIA = ? AND (L.IDBEMM IS NULL OR L.IDTIPOL IS DISTINCT FROM ? "
            "OR L.D_DATA IS DISTINCT FROM ? OR L.N_VALOR IS DISTINCT FROM -D.N_QUOTA)"),
        {month, last->entryType, lastDay(month)});
    // Counts the run rows of assets still registered whose entry is missing or differs in type,
    // date or value. IS DISTINCT FROM also catches fields that became null.
    const qint64 count = changed.isEmpty() ? 0 : changed[0].toInt();
    if (count > 0)
        throw Refused(QStringLiteral("Atenção, %1 lançamento(s) da depreciação de %2 foram "
                                     "alterados ou excluídos depois do processamento; a "
                                     "depreciação não pode ser desfeita!")
                          .arg(count)
                          .arg(monthText(month)));
    // The run's assets in IDBEMM order, used only to bound the delete slices.
    const db::Result assets = c.query(
        QStringLiteral("SELECT IDBEMM FROM DEPRECIACOES_BM WHERE COMPETENCIA = ? ORDER BY IDBEMM"),
        {month});
    const int total = int(assets.rows.size());
    const QString deleteEntries = QStringLiteral(
        "DELETE FROM LANCAMENTOSBM L WHERE L.IDBEMM BETWEEN ? AND ? AND EXISTS (SELECT 1 FROM "
        "DEPRECIACOES_BM D WHERE D.COMPETENCIA = ? AND D.IDBEMM = L.IDBEMM AND "
        "D.REGISTRO = L.REGISTRO)");
    for (int from = 0; from < total; from += kSlice) {
        const int to = std::min(total, from + kSlice) - 1;
        // Deletes only entries matching a run row's IDBEMM and REGISTRO within the slice's range,
        // so the assets' other entries stay.
        c.execute(deleteEntries, {assets.rows[from][0], assets.rows[to][0], month});
        report(progress, to + 1, total);
    }
    // The run rows are deleted after the entries, because the delete above finds the entries
    // through them; the header goes last.
    c.execute(QStringLiteral("DELETE FROM DEPRECIACOES_BM WHERE COMPETENCIA = ?"), {month});
    c.execute(QStringLiteral("DELETE FROM DEPRECIACOES WHERE COMPETENCIA = ?"), {month});
    transaction.commit();
    return *last;
}

// Conflicts with another station get a message asking to process again; any other database error
// gets the general refusal.
QString failureText(const db::Error& error) {
    switch (error.gdsCode()) {
    case db::gds::uniqueKeyViolation:
    case 335544345: // lock conflict
    case 335544336: // deadlock
    case 335544451: // update conflicts with a concurrent update
        return QStringLiteral("Atenção, o cadastro foi alterado em outra estação durante o "
                              "processamento; nada foi gravado. Processe novamente.");
    default:
        return QStringLiteral("Atenção, o banco de dados recusou o processamento; nada foi "
                              "gravado.");
    }
}

} // namespace depreciation
