// The monthly depreciation report: what one run posted, asset by asset, in groups of movable
// assets with their subtotals and a grand total, the figures posted to the ledger.
#include "reports/catalogue.h"

namespace rpt {

namespace {

// Builds a column from UTF-8 literals, so the accented captions survive; the format is empty
// unless one is given.
Column col(const char* caption, const char* field, double width, Qt::Alignment a,
           const QString& format = {}) {
    return Column{QString::fromUtf8(caption), QString::fromUtf8(field), width, a, format};
}

Listing build() {
    const QString amount = kMoneyFormat;
    Listing l;
    // findListing finds this report by this number.
    l.number = 60;
    l.title = QStringLiteral("Relatório da Depreciação Mensal dos Bens Móveis");
    // The month comes as the user writes it, "MM/AAAA"; the run keeps its first day.
    l.sql = QStringLiteral(
        "SELECT D.IDGRUPOBM, G.GRUPOBM, D.IDBEMM, B.TOMBAMENTO, B.BEM, D.N_VALORAQUISICAO, "
        "D.N_VRESIDUAL, D.N_DEPRECIACAO AS N_ANTERIOR, D.N_QUOTA, "
        "D.N_DEPRECIACAO - D.N_QUOTA AS N_POSTERIOR, "
        "D.N_VALORAQUISICAO - D.N_VRESIDUAL + D.N_DEPRECIACAO - D.N_QUOTA AS N_VALORATUAL "
        "FROM DEPRECIACOES_BM D LEFT JOIN BENSMOVEIS B ON B.IDBEMM = D.IDBEMM "
        "LEFT JOIN GRUPOBM G ON G.IDGRUPOBM = D.IDGRUPOBM "
        "WHERE D.COMPETENCIA = CAST('01.' || REPLACE(CAST(:UM AS VARCHAR(7)), '/', '.') AS DATE) "
        "ORDER BY D.IDGRUPOBM, D.IDBEMM");
    const Qt::Alignment C = Qt::AlignHCenter, L = Qt::AlignLeft, R = Qt::AlignRight;
    // N_POSTERIOR and N_VALORATUAL come from the query: with acquisition 1000, residual 100,
    // N_DEPRECIACAO 300 and quota 50 they are 250 and 1150. The code column is zero-padded to six
    // digits.
    l.columns = {col("Código", "IDBEMM", 14, C, QStringLiteral("000000")),
                 col("Tombamento", "TOMBAMENTO", 16, C),
                 col("Bem", "BEM", 72, L),
                 col("Valor de Aquisição", "N_VALORAQUISICAO", 24, R, amount),
                 col("Valor Residual", "N_VRESIDUAL", 22, R, amount),
                 col("Depreciação Anterior", "N_ANTERIOR", 26, R, amount),
                 col("Quota do Mês", "N_QUOTA", 22, R, amount),
                 col("Depreciação Acumulada", "N_POSTERIOR", 26, R, amount),
                 col("Valor Atual", "N_VALORATUAL", 24, R, amount)};
    l.captionPoints = 6;
    l.dataPoints = 6;
    l.filter = QStringLiteral("Competencia");
    l.parameterHeading = QStringLiteral("Competência : %1");
    l.textParameter = true; // the month, "MM/AAAA"
    // The query orders by IDGRUPOBM first, so each group's rows arrive together and the break on
    // this field falls once per group.
    l.groupField = QStringLiteral("IDGRUPOBM");
    // The group header shows the group number padded to three digits, then its name.
    l.groupHeading = {col("", "IDGRUPOBM", 14, C, QStringLiteral("000")),
                      col("", "GRUPOBM", 120, L)};
    l.groupTotalCaption = QStringLiteral("Total do Grupo");
    l.totalCaption = QStringLiteral("Total Geral");
    // The six money columns are summed, giving each group's subtotal and the grand total.
    l.sumFields = {QStringLiteral("N_VALORAQUISICAO"), QStringLiteral("N_VRESIDUAL"),
                   QStringLiteral("N_ANTERIOR"),       QStringLiteral("N_QUOTA"),
                   QStringLiteral("N_POSTERIOR"),      QStringLiteral("N_VALORATUAL")};
    return l;
}

} // namespace

// Built on the first call and kept afterwards; C++ makes the static's initialization thread-safe,
// and every caller gets the same object.
const Listing& depreciationListing() {
    static const Listing listing = build();
    return listing;
}

} // namespace rpt
