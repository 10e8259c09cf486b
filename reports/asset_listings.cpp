// The listings of the real estate and of the movable assets: all of them with their value
// total, those without a tag number, those of one chosen record (through a filter dialog),
// those currently held by one department or budget unit, and one asset's department history.
#include "reports/catalogue.h"

namespace rpt {

namespace {

// Short names for the column alignments used in the layouts below.
constexpr Qt::Alignment C = Qt::AlignHCenter;
constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment R = Qt::AlignRight;

// Converts the UTF-8 literals into a Column; format defaults to empty.
Column col(const char* caption, const char* field, double width, Qt::Alignment a,
           const char* format = "") {
    return Column{QString::fromUtf8(caption), QString::fromUtf8(field), width, a,
                  QString::fromUtf8(format)};
}

// What each kind of asset selects from its own table, and how its listing prints it.
struct Kind {
    // Asset table, read under the alias A.
    const char* table;
    // Key column; every listing of this kind sorts by it.
    const char* key;
    QString columns; // the selected columns after the key, in the listing's order
    // Printed columns, key first; build() and history() reach some of them by index, so changing
    // their order moves those edits.
    QList<Column> layout;
    // Left offset of the nested history columns in history().
    double historyLeft;
};

// Built once and returned by reference, so the listings can keep copies taken from it.
const Kind& realEstate() {
    static const Kind k{
        "BENSIMOVEIS",
        "IDBEMI",
        QStringLiteral("A.TOMBAMENTO, A.BEM, A.ENDERECO, A.IDGRUPOBI, A.IDTIPOA, A.IDFORNECEDOR, "
                       "A.I_ESPECIE, A.IDRECURSO, A.CARTORIO"),
        {col("Código", "IDBEMI", 15.9, C, "000"), col("Tombamento", "TOMBAMENTO", 18.5, C),
         col("Bem", "BEM", 76.7, L), col("Endereço", "ENDERECO", 76.7, L),
         col("Cartório", "CARTORIO", 76.7, L)},
        17.2};
    return k;
}

const Kind& movable() {
    static const Kind k{
        "BENSMOVEIS",
        "IDBEMM",
        QStringLiteral("A.TOMBAMENTO, A.BEM, A.IDGRUPOBM, A.IDTIPOA, A.IDFORNECEDOR, A.I_ESPECIE, "
                       "A.IDRECURSO, A.MARCA, A.MODELO, A.NUMERO_SERIE, A.ANO_MODELO, "
                       "A.ANO_FABRICACAO, A.COR, A.PLACA"),
        {col("Código", "IDBEMM", 15.9, C, "000"), col("Tombamento", "TOMBAMENTO", 17.5, C),
         col("Bem", "BEM", 52.9, L), col("Marca", "MARCA", 26.5, L),
         col("Modelo", "MODELO", 45.0, L), col("Número de Série", "NUMERO_SERIE", 26.5, C),
         col("Ano Modelo", "ANO_MODELO", 15.9, C), col("Ano Fabricação", "ANO_FABRICACAO", 15.9, C),
         col("Placa", "PLACA", 21.2, C), col("Cor", "COR", 29.9, L)},
        16.9};
    return k;
}

Listing listing(int number, const char* title, const QString& sql, QList<Column> columns,
                const char* filter = "") {
    Listing l;
    l.number = number;
    l.title = QString::fromUtf8(title);
    l.sql = sql;
    l.columns = std::move(columns);
    l.filter = QString::fromUtf8(filter);
    return l;
}

// "SELECT A.key, <columns><extra> FROM table A <where> ORDER BY A.key"
QString select(const Kind& k, const QString& where, const QString& extra = {}) {
    const QString key = QString::fromLatin1(k.key);
    // For realEstate with the where "A.IDGRUPOBI = :UM": "SELECT A.IDBEMI, A.TOMBAMENTO, …,
    // A.CARTORIO FROM BENSIMOVEIS A WHERE A.IDGRUPOBI = :UM ORDER BY A.IDBEMI". extra goes right
    // after the columns, so it must start with a comma.
    QString sql = QStringLiteral("SELECT A.%1, %2%3 FROM %4 A")
                      .arg(key, k.columns, extra, QString::fromLatin1(k.table));
    // An empty where leaves the WHERE clause out entirely.
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    return sql + QStringLiteral(" ORDER BY A.") + key;
}

// The assets whose column equals the filter dialog's choice.
Listing byColumn(int number, const char* title, const Kind& k, const char* column,
                 const char* filter) {
    // :UM takes the value chosen in the filter dialog named by filter.
    Listing l = listing(number, title,
                        select(k, QStringLiteral("A.%1 = :UM").arg(QString::fromLatin1(column))),
                        k.layout, filter);
    // Only the IDRECURSO listings set textParameter; every other column leaves it false.
    l.textParameter = QLatin1String(column) == QLatin1String("IDRECURSO");
    return l;
}

// Without tag number: null, the empty text, or the zero-filled empty tag of the screens.
Listing withoutTag(int number, const char* title, const Kind& k) {
    // An empty tag is matched in all three stored forms: null, empty text and "00000".
    return listing(number, title,
                   select(k, QStringLiteral("A.TOMBAMENTO IS NULL OR A.TOMBAMENTO = '' OR "
                                            "A.TOMBAMENTO = '00000'")),
                   k.layout);
}

// The full listing: its current value printed and totalled.
Listing withValue(int number, const char* title, const Kind& k, QList<Column> columns) {
    // N_VALORATUAL is selected through extra; its printed column comes from the layout build()
    // passes in.
    Listing l = listing(number, title, select(k, {}, QStringLiteral(", A.N_VALORATUAL")),
                        std::move(columns));
    l.totalField = QStringLiteral("N_VALORATUAL");
    return l;
}

// Assets by their current department, read from the procedure that gives each asset the
// department of its latest history row (0 for an asset without history).
Listing current(int number, const char* title, const Kind& k, bool byUnit) {
    const QString key = QString::fromLatin1(k.key);
    // The suffix picks SP_DEPARTAMENTOATUAL_BI or _BM; any key but IDBEMI counts as movable.
    const QString suffix =
        key == QLatin1String("IDBEMI") ? QStringLiteral("BI") : QStringLiteral("BM");
    QString columns = k.columns;
    // Here A is the procedure and B the asset table, so the kind's columns are moved from A. to B.
    columns.replace(QStringLiteral("A."), QStringLiteral("B."));
    // The procedure's S_ outputs are renamed back to the plain column names the layouts print. By
    // unit, C.IDUNIDADE is also selected and is what :UM is compared with; by department, :UM is
    // compared with A.S_IDDEPARTAMENTO.
    const QString sql =
        QStringLiteral(
            "SELECT A.S_%1 AS %1, A.S_I_REGISTRO AS I_REGISTRO, A.S_IDDEPARTAMENTO AS "
            "IDDEPARTAMENTO, A.S_D_DATA AS D_DATA, %2, C.DEPARTAMENTO%3 FROM "
            "SP_DEPARTAMENTOATUAL_%4 A LEFT JOIN %5 B ON A.S_%1 = B.%1 LEFT JOIN DEPARTAMENTOS C "
            "ON A.S_IDDEPARTAMENTO = C.IDDEPARTAMENTO WHERE %6 = :UM ORDER BY A.S_%1")
            .arg(key, columns, byUnit ? QStringLiteral(", C.IDUNIDADE") : QString(), suffix,
                 QString::fromLatin1(k.table),
                 byUnit ? QStringLiteral("C.IDUNIDADE") : QStringLiteral("A.S_IDDEPARTAMENTO"));
    // The filter dialog is "Unidade" or "Departamento", the same one for both kinds.
    return listing(number, title, sql, k.layout, byUnit ? "Unidade" : "Departamento");
}

// One asset with its department-history rows printed under it.
Listing history(int number, const char* title, const Kind& k, const char* historyTable,
                const char* filter) {
    const QString key = QString::fromLatin1(k.key);
    Listing l =
        listing(number, title, select(k, QStringLiteral("A.%1 = :UM").arg(key)), k.layout, filter);
    // Naming the key as parameter matches the nested query's placeholder, e.g. "A.IDBEMI=:IDBEMI",
    // which takes its value from that key.
    l.nested.parameter = key;
    l.nested.sql =
        QStringLiteral("SELECT A.%1, A.I_REGISTRO, A.IDDEPARTAMENTO, A.D_DATA, A.DIGITADO, "
                       "A.ALTERADO, B.BEM, C.DEPARTAMENTO FROM %2 A LEFT JOIN %3 B ON A.%1 = B.%1 "
                       "LEFT JOIN DEPARTAMENTOS C ON A.IDDEPARTAMENTO = C.IDDEPARTAMENTO WHERE "
                       "A.%1=:%1 ORDER BY A.%1, A.I_REGISTRO")
            .arg(key, QString::fromLatin1(historyTable), QString::fromLatin1(k.table));
    // The history rows start at historyLeft: 17.2 for real estate, 16.9 for movable assets.
    l.nestedLeft = k.historyLeft;
    // Registro takes the width of the layout's second column, the tag: 18.5 for real estate, 17.5
    // for movable.
    l.nestedColumns = {col("Registro", "I_REGISTRO", k.layout[1].width, C, "000000"),
                       col("Código", "IDDEPARTAMENTO", 13.2, C, "000"),
                       col("Departamento", "DEPARTAMENTO", 79.4, L),
                       col("Data", "D_DATA", 26.5, C)};
    return l;
}

// Serviceable ("1") or unserviceable ("2" to "5") assets by their classification, shown
// with its text beside the listing's own columns.
Listing byClassification(int number, const char* title, const Kind& k, bool serviceable,
                         QList<Column> columns) {
    // Codes outside '1' to '5' would give NULL, but both where clauses below admit only those
    // codes.
    const QString classification = QStringLiteral(
        ", TRIM(CASE A.ATIVO WHEN '1' THEN '1- Servível' WHEN '2' THEN '2- Inservível - Ocioso' "
        "WHEN '3' THEN '3- Inservível - Recuperável' WHEN '4' THEN '4- Inservível - "
        "Antieconômico' WHEN '5' THEN '5- Inservível - Irrecuperável ou Contaminado' END) AS "
        "CLASSIFICACAO");
    // Serviceable is the single code '1'; the other four codes all count as unserviceable.
    const QString where = serviceable ? QStringLiteral("A.ATIVO = '1'")
                                      : QStringLiteral("A.ATIVO IN ('2', '3', '4', '5')");
    return listing(number, title, select(k, where, classification), std::move(columns));
}

QList<Listing> build() {
    const Kind& bi = realEstate();
    const Kind& bm = movable();

    QList<Column> valuedBi = bi.layout;
    // Cartório shrinks from 76.7 to 56.9 and the value column of 23.8 goes after it.
    valuedBi[4].width = 56.9;
    valuedBi << col("Valor Atual", "N_VALORATUAL", 23.8, R, "###,###,##0.00");
    QList<Column> valuedBm = bm.layout;
    // The last column, Cor, is replaced by the value at the same 29.9 width, so colour is selected
    // but not printed in this listing.
    valuedBm.last() = col("Valor Atual", "N_VALORATUAL", 29.9, R, "###,###,##0.00");

    // The classification listings give up some width of their long texts to show it.
    QList<Column> classifiedBi = bi.layout;
    // Endereço gives up 10.0 and Cartório 19.8, together 29.8, towards a classification column of
    // 40.0.
    classifiedBi[3].width = 66.7;
    classifiedBi[4].width = 56.9;
    classifiedBi << col("Classificação", "CLASSIFICACAO", 40.0, L);
    QList<Column> classifiedBm = bm.layout;
    // Bem gives up 12.9 and Modelo 10.0, together 22.9, towards a classification column of 31.4.
    classifiedBm[2].width = 40.0;
    classifiedBm[4].width = 35.0;
    classifiedBm << col("Classificação", "CLASSIFICACAO", 31.4, L);

    QList<Listing> all;
    // The first argument is the listing's number, not its place in the list; the numbers run out
    // of order.
    all << withValue(23, "Relatório dos Bens Imóveis", bi, valuedBi)
        << withoutTag(43, "Relatório dos Bens Imóveis sem Tombamento", bi)
        << byColumn(44, "Relatório dos Bens Imóveis por Grupo de Bens Imóveis", bi, "IDGRUPOBI",
                    "GrupoBI")
        << byColumn(26,
                    "Relatório dos Bens Imóveis por Tipo de Aquisição de Bens / Modalidade de "
                    "Tombamento",
                    bi, "IDTIPOA", "TipoA")
        << byColumn(28, "Relatório dos Bens Imóveis por Fornecedor / Vendedor", bi, "IDFORNECEDOR",
                    "Fornecedor")
        << byColumn(29, "Relatório dos Bens Imóveis por Espécie do Bem", bi, "I_ESPECIE", "Especie")
        << byColumn(32, "Relatório dos Bens Imóveis por Fonte de Recurso", bi, "IDRECURSO",
                    "Recurso")
        << current(38, "Relatório dos Bens Imóveis por Departamento", bi, false)
        << history(39, "Histórico dos Departamentos do Bem Imóvel", bi, "DEPBI_IDA", "BemImovel")
        << current(46, "Relatório dos Bens Imóveis por Unidade Orçamentária", bi, true)
        << byClassification(231, "Relatório dos Bens Imóveis Servíveis", bi, true, classifiedBi)
        << byClassification(232, "Relatório dos Bens Imóveis Inservíveis", bi, false, classifiedBi);

    // Every movable listing's first column is IDBEMM, taken from bm.layout or a copy of it, which
    // is how the 6 pt loop below picks them out.
    all << withValue(24, "Relatório dos Bens Móveis", bm, valuedBm)
        << withoutTag(42, "Relatório dos Bens Móveis sem Tombamento", bm)
        << byColumn(33, "Relatório dos Bens Móveis por Grupo de Bens Móveis", bm, "IDGRUPOBM",
                    "GrupoBM")
        << byColumn(34,
                    "Relatório dos Bens Móveis por Tipo de Aquisição de Bens / Modalidade de "
                    "Tombamento",
                    bm, "IDTIPOA", "TipoA")
        << byColumn(35, "Relatório dos Bens Móveis por Fornecedor / Vendedor", bm, "IDFORNECEDOR",
                    "Fornecedor")
        << byColumn(36, "Relatório dos Bens Móveis por Espécie do Bem", bm, "I_ESPECIE", "Especie")
        << byColumn(37, "Relatório dos Bens Móveis por Fonte de Recurso", bm, "IDRECURSO",
                    "Recurso")
        << current(40, "Relatório dos Bens Móveis por Departamento", bm, false)
        << history(41, "Histórico dos Departamentos do Bem Móvel", bm, "DEPBM_IDA", "BemMovel")
        << current(47, "Relatório dos Bens Móveis por Unidade Orçamentária", bm, true)
        << byClassification(241, "Relatório dos Bens Móveis Servíveis", bm, true, classifiedBm)
        << byClassification(242, "Relatório dos Bens Móveis Inservíveis", bm, false, classifiedBm);
    // The movable listings are wide: their texts print at 6 pt.
    for (Listing& l : all)
        if (l.columns.first().field == QLatin1String("IDBEMM")) l.captionPoints = l.dataPoints = 6;
    return all;
}

} // namespace

const QList<Listing>& assetListings() {
    // Built on the first call; the returned reference stays valid for the rest of the program.
    static const QList<Listing> all = build();
    return all;
}

} // namespace rpt
