/*
 * Fills a new database with a large synthetic register for measurements. seed first adds
 * registries sized from the larger asset count: the demonstration ones plus generated suppliers,
 * purchase and transfer authorizations, and departments. It then runs one EXECUTE BLOCK per chunk
 * of keys for each big table: movable assets, then their entries, evaluations and department
 * history, then the same for real estate. Every block is framed by kHead and kTail, which loop
 * over the chunk's keys and derive a generator state R from each key and a per-block salt, so the
 * same counts always give the same rows. Each phase's row count and time go to the done callback
 * and into the returned list.
 */
#include "tools/bench_data.h"

#include "core/profile.h"
#include "tools/demo_data.h"
#include "tools/seeding.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>

namespace bench {

using db::Value;
using seeding::insert;
using seeding::literal;

namespace {

// The big tables are filled by the server itself, one block of statements per chunk of
// assets: a round trip and a commit per row would take the client minutes. Each row draws its
// values from a small deterministic generator (MINSTD) seeded with its key, so the same
// counts always give the same register.
constexpr int kChunk = 20000;

// Typical items of a municipal register: description, make, group (as seeded by the demo
// registries), typical price.
struct Item {
    const char* description;
    const char* make;
    // Key written as IDGRUPOBM; the movable block also reads that group's years and residual
    // percentage from GRUPOBM.
    int group;
    // Pasted unquoted into the SQL as a numeric literal, so it must be plain digits with a decimal
    // point.
    const char* price;
};

// The movable block picks one entry per asset with K = MOD(R, number of entries) and uses that
// same entry's description, make, group and price.
const Item kItems[] = {
    {"CADEIRA GIRATÓRIA COM BRAÇOS", "FLEXFORM", 1, "459.00"},
    {"CADEIRA FIXA EMPILHÁVEL", "MARELLI", 1, "189.00"},
    {"MESA DE ESCRITÓRIO EM MDF", "MOVELAR", 1, "689.90"},
    {"CARTEIRA ESCOLAR COM PRANCHETA", "MOVESCO", 1, "245.00"},
    {"ARMÁRIO DE AÇO 2 PORTAS", "PANDIN", 1, "1120.00"},
    {"ARQUIVO DE AÇO 4 GAVETAS", "PANDIN", 1, "890.50"},
    {"ESTANTE DE AÇO 6 PRATELEIRAS", "ITAPOÁ", 1, "379.00"},
    {"QUADRO BRANCO 2,00 X 1,20 M", "STALO", 1, "320.00"},
    {"COMPUTADOR DESKTOP CORE I5", "DELL", 2, "3299.00"},
    {"MONITOR LED 21,5 POLEGADAS", "LG", 2, "649.00"},
    {"IMPRESSORA MULTIFUNCIONAL LASER", "BROTHER", 2, "1789.90"},
    {"NOTEBOOK 15,6 POLEGADAS", "LENOVO", 2, "4150.00"},
    {"PROJETOR MULTIMÍDIA 3500 LUMENS", "EPSON", 2, "2890.00"},
    {"VEÍCULO AUTOMÓVEL 1.0 FLEX", "FIAT", 3, "52900.00"},
    {"MOTOCICLETA 150 CC", "HONDA", 3, "11490.00"},
    {"ÔNIBUS ESCOLAR 44 LUGARES", "VOLKSWAGEN", 3, "289000.00"},
    {"GELADEIRA FROST FREE 375 L", "CONSUL", 4, "2399.00"},
    {"FOGÃO INDUSTRIAL 6 BOCAS", "VENAX", 4, "1650.00"},
    {"BEBEDOURO INDUSTRIAL 100 L", "IBBL", 4, "1875.00"},
    {"VENTILADOR DE TETO", "ARGE", 4, "229.00"},
    {"CADEIRA DE RODAS ADULTO", "JAGUARIBE", 5, "799.00"},
    {"MACA HOSPITALAR COM RODÍZIOS", "MEDSUL", 5, "2450.00"},
    {"ELETROCARDIÓGRAFO 12 CANAIS", "BIONET", 5, "8900.00"},
    {"AR CONDICIONADO SPLIT 12.000 BTUS", "ELGIN", 6, "1999.00"},
    {"GERADOR DE ENERGIA A DIESEL", "TOYAMA", 6, "7490.00"},
    {"ROÇADEIRA A GASOLINA", "STIHL", 6, "1290.00"},
};

// A real-estate kind: its group becomes IDGRUPOBI, and its price, pasted unquoted, is the base of
// the acquisition value.
struct Place {
    const char* description;
    int group;
    const char* price;
};

const Place kPlaces[] = {
    {"ESCOLA MUNICIPAL", 2, "620000.00"},      {"CRECHE MUNICIPAL", 2, "380000.00"},
    {"POSTO DE SAÚDE", 2, "410000.00"},        {"QUADRA POLIESPORTIVA", 3, "190000.00"},
    {"PRAÇA PÚBLICA", 3, "120000.00"},         {"TERRENO URBANO", 1, "85000.00"},
    {"GALPÃO DE ARMAZENAGEM", 2, "390000.00"}, {"CEMITÉRIO MUNICIPAL", 1, "150000.00"},
};

// Streets are chosen per property from R / 100 and districts from R / 1000, apart from the kind
// chosen by K.
const char* const kStreets[] = {
    "RUA SETE DE SETEMBRO",  "RUA DO COMÉRCIO",      "AV. GETÚLIO VARGAS",   "RUA SÃO JOSÉ",
    "TRAVESSA DA CONCEIÇÃO", "RUA MARECHAL DEODORO", "RUA DA INDEPENDÊNCIA", "AV. BRASIL"};
const char* const kDistricts[] = {"CENTRO",  "BOA VISTA",      "SÃO JOÃO",
                                  "ROSÁRIO", "NOVA ESPERANÇA", "ZONA RURAL"};
// Written as IDRECURSO text, chosen per movable asset from R / 1000.
const char* const kSources[] = {"0001.00.000", "0101.00.000", "0118.00.000", "0214.00.000",
                                "0300.00.000"};

// "CASE MOD(index, n) WHEN 0 THEN v0 ... END" over SQL expressions.
QString choose(const QString& index, const QStringList& values) {
    // choose("K", {"1", "2", "3"}) gives "CASE MOD(K, 3) WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 3
    // END". The index is pasted as is, so callers pass ":K" inside an INSERT or SELECT and "K" in
    // an assignment.
    QString out = QStringLiteral("CASE MOD(%1, %2)").arg(index).arg(values.size());
    for (int i = 0; i < values.size(); ++i)
        out += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(values[i]);
    return out + QStringLiteral(" END");
}

// Maps a C array or container to a list of SQL fragments; used to turn each table above into the
// alternatives handed to choose.
template <typename T, typename F> QStringList column(const T& rows, F field) {
    QStringList out;
    for (const auto& row : rows)
        out << field(row);
    return out;
}

// Turns a UTF-8 C string into SQL text through seeding::literal; the tables above hold accented
// text.
QString text(const char* s) {
    return literal(QString::fromUtf8(s));
}

// Head of every block: the chunk's key range and the creation stamp, the generator state R.
const char* const kHead = R"(EXECUTE BLOCK (FIRST_ID INTEGER = ?, LAST_ID INTEGER = ?,
  STAMP VARCHAR(100) = ?, N1 INTEGER = ?, N2 INTEGER = ?)
AS
DECLARE I INTEGER;
DECLARE J INTEGER;
DECLARE K INTEGER;
DECLARE R BIGINT;
DECLARE G INTEGER;
DECLARE ANOS INTEGER;
DECLARE PCT NUMERIC(15,2);
DECLARE V NUMERIC(15,2);
DECLARE VR NUMERIC(15,2);
DECLARE D DATE;
DECLARE DAYS INTEGER;
DECLARE A INTEGER;
DECLARE DEP INTEGER;
BEGIN
  I = FIRST_ID;
  WHILE (I <= LAST_ID) DO
  BEGIN
    R = MOD(I * 7919 + %1, 2147483646) + 1;
    R = MOD(R * 48271, 2147483647);
)";
// Closes what kHead opens: advances I, ends the per-key loop and ends the block. kHead's
// parameters FIRST_ID, LAST_ID, STAMP, N1, N2 are bound in that order by seed's execute.
const char* const kTail = R"(
    I = I + 1;
  END
END)";
// One MINSTD step (multiplier 48271, modulus 2147483647). Bodies insert it between uses of R, so
// fields drawn after a step differ from those drawn before. kHead seeds R per key as MOD(I * 7919
// + salt, 2147483646) + 1, which always lies in 1..2147483646 and is never zero, then steps once.
const char* const kNext = "R = MOD(R * 48271, 2147483647);";

// N1 = suppliers, N2 = purchase authorizations.
QString movableAssetsBlock() {
    // Each list holds one SQL fragment per item in kItems order, so the same K picks matching
    // description, make, group and price.
    const QStringList items = column(kItems, [](const Item& i) { return text(i.description); });
    const QStringList makes = column(kItems, [](const Item& i) { return text(i.make); });
    const QStringList groups =
        column(kItems, [](const Item& i) { return QString::number(i.group); });
    const QStringList prices =
        column(kItems, [](const Item& i) { return QString::fromLatin1(i.price); });
    // In the insert, about 3 % of assets get tombamento '00000' and the rest their key modulo
    // 100000. 85 % get IDTIPOA 1 and the rest 2 to 4. Each gets supplier 1..N1 and authorization
    // 1..N2, so both must be at least 1 for MOD. Incorporation falls within 7300 days from
    // 2000-01-01, and the invoice 5 days before it.
    const QStringList sources = column(kSources, [](const char* s) { return text(s); });
    // kHead is filled with its salt before the body is appended, because the body's own %1 and
    // later markers are filled next. %1 becomes the entry count, then %2 to %7 the group, price,
    // description, source and make choices and the generator step. V is the price scaled by 70 to
    // 130 %: 459.00 with MOD(R, 61) = 30 stays 459.00. VR is V × the group's residual percentage /
    // 100, and the current value is V − VR.
    return QString::fromLatin1(kHead).arg(17) +
           QStringLiteral(R"(
    K = MOD(R, %1);
    G = %2;
    SELECT I_ANOS, N_RESIDUAL FROM GRUPOBM WHERE IDGRUPOBM = :G INTO :ANOS, :PCT;
    %6
    V = CAST(%3 * (70 + MOD(R, 61)) / 100 AS NUMERIC(15,2));
    VR = CAST(V * PCT / 100 AS NUMERIC(15,2));
    %6
    INSERT INTO BENSMOVEIS (IDBEMM, TOMBAMENTO, BEM, UNIDADE, IDGRUPOBM, IDTIPOA, IDFORNECEDOR,
      IDAUTORIZACAO, I_ESPECIE, IDRECURSO, ENTRADA_BEM, D_INC, ATIVO, ESTADO_BEM,
      I_ORIGINAL_ANOS, I_PREVISAO_ANOS, N_PRESIDUAL, N_VALORAQUISICAO, N_VRESIDUAL,
      N_DEPRECIACAO, N_VALORATUAL, N_DEPR_ANUAL, N_AREATERRENO, N_AREACONSTRUIDA, N_FRENTE,
      N_FUNDO, N_LATERALESQUERDA, N_LATERALDIREITA, MARCA, NUMERO_SERIE, NOTA_FISCAL,
      D_NOTAFISCAL, DIGITADO)
    VALUES (:I, IIF(MOD(:R, 100) < 3, '00000', LPAD(MOD(:I, 100000), 5, '0')), %4, 'UNID.', :G,
      IIF(MOD(:R / 100, 100) < 85, 1, 2 + MOD(:R / 100, 3)), 1 + MOD(:R / 10000, :N1),
      1 + MOD(:R / 7, :N2), 1, %5, IIF(MOD(:R / 13, 10) < 8, '1', '2'),
      DATEADD(MOD(:R / 17, 7300) DAY TO DATE '2000-01-01'), '1', '1', :ANOS, :ANOS, :PCT, :V,
      :VR, 0, :V - :VR, 0, 0, 0, 0, 0, 0, 0, %7, 'SN' || LPAD(:I, 8, '0'),
      MOD(:R / 3, 90000) + 1000, DATEADD(MOD(:R / 17, 7300) - 5 DAY TO DATE '2000-01-01'), :STAMP);)")
               .arg(items.size())
               .arg(choose(QStringLiteral("K"), groups), choose(QStringLiteral("K"), prices),
                    choose(QStringLiteral(":K"), items),
                    choose(QStringLiteral(":R / 1000"), sources), QLatin1String(kNext),
                    choose(QStringLiteral(":K"), makes)) +
           QLatin1String(kTail);
}

// N1 = departments, N2 = purchase authorizations (unused).
QString realEstateBlock() {
    // Each property's description is its kind plus its key, such as "ESCOLA MUNICIPAL 12", and its
    // address a chosen street with a number from 1 to 1500.
    const QStringList places = column(kPlaces, [](const Place& p) { return text(p.description); });
    const QStringList groups =
        column(kPlaces, [](const Place& p) { return QString::number(p.group); });
    const QStringList prices =
        column(kPlaces, [](const Place& p) { return QString::fromLatin1(p.price); });
    const QStringList streets = column(kStreets, [](const char* s) { return text(s); });
    const QStringList districts = column(kDistricts, [](const char* s) { return text(s); });
    // City, postal code and state come from the profile and are the same for every property.
    const Profile& p = profile();
    // Filled like the movable block, with salt 29. The multi-argument arg fills %2 to %9 (price,
    // description, street, district and group choices, the generator step, city and postal code),
    // and the last arg fills %10 with the state. V is the price scaled by 60 to 140 %: 620000.00
    // with MOD(R / 10, 81) = 40 stays 620000.00. Acquisition and current value are both V, with no
    // depreciation.
    return QString::fromLatin1(kHead).arg(29) +
           QStringLiteral(R"(
    K = MOD(R, %1);
    V = CAST(%2 * (60 + MOD(R / 10, 81)) / 100 AS NUMERIC(15,2));
    %7
    INSERT INTO BENSIMOVEIS (IDBEMI, TOMBAMENTO, BEM, ENDERECO, BAIRRO, CIDADE, CEP, UF,
      IDGRUPOBI, IDTIPOA, IDFORNECEDOR, I_ESPECIE, IDRECURSO, N_AREATERRENO, N_AREACONSTRUIDA,
      N_FRENTE, N_FUNDO, N_LATERALESQUERDA, N_LATERALDIREITA, I_ANDARES, I_SALAS, I_BANHEIROS,
      CARTORIO, REGISTRO, LIVRO, FLS, N_VALORAQUISICAO, N_DEPRECIACAO, N_VALORATUAL, ATIVO,
      ESTADO_BEM, DIGITADO)
    VALUES (:I, LPAD(MOD(90000 + :I, 100000), 5, '0'), %3 || ' ' || :I, %4 || ', ' || (1 + MOD(:R, 1500)),
      %5, %8, %9, %10, %6, IIF(MOD(:R / 7, 10) < 7, 1, 2), 6, 4, '0001.00.000',
      200 + MOD(:R / 3, 5000), MOD(:R / 11, 2000), 20 + MOD(:R, 20), 30 + MOD(:R / 5, 30),
      30 + MOD(:R / 5, 30), 30 + MOD(:R / 5, 30), 1 + MOD(:R, 2), MOD(:R / 9, 15), MOD(:R / 9, 5),
      'CARTÓRIO DO 1º OFÍCIO DE NOTAS', 'R-' || :I, '2-' || (1 + MOD(:R, 9)), 1 + MOD(:R / 3, 300),
      :V, 0, :V, '1', '1', :STAMP);)")
               .arg(places.size())
               .arg(choose(QStringLiteral("K"), prices), choose(QStringLiteral(":K"), places),
                    choose(QStringLiteral(":R / 100"), streets),
                    choose(QStringLiteral(":R / 1000"), districts),
                    choose(QStringLiteral(":K"), groups), QLatin1String(kNext),
                    literal(p.city.toUpper()), literal(p.postalCode))
               .arg(literal(p.stateAbbreviation)) +
           QLatin1String(kTail);
}

// Per asset: K rows (`rule` over K = MOD(R, modulus)), J running from `first` to K, dated
// evenly between the asset's `since` date (1 January 2015 when it has none) and the end of
// 2019. `row` inserts one row; V holds the asset's `base` amount.
QString history(int salt, int modulus, const char* rule, const char* assets, const char* key,
                const char* base, const char* since, int first, const QString& row) {
    // K first draws MOD(R, modulus) and is then replaced by rule, which maps that draw to a row
    // count. V and D are read from the asset's own row, so the asset table must be filled first.
    // Rows are dated D + DAYS × J / (K + 1): with 1000 days and K = 3 they fall 250, 500 and 750
    // days after D. R steps once before each row is inserted.
    return QString::fromLatin1(kHead).arg(salt) +
           QStringLiteral(R"(
    K = MOD(R, %1);
    K = %2;
    SELECT %3, %4 FROM %5 WHERE %6 = :I INTO :V, :D;
    D = COALESCE(D, DATE '2015-01-01');
    DAYS = DATEDIFF(DAY FROM D TO DATE '2019-12-31');
    J = %7;
    WHILE (J <= K) DO
    BEGIN
      %8
      %9
      J = J + 1;
    END)")
               .arg(QString::number(modulus), QLatin1String(rule), QLatin1String(base),
                    QLatin1String(since), QLatin1String(assets), QLatin1String(key),
                    QString::number(first), QLatin1String(kNext), row) +
           QLatin1String(kTail);
}

// Per asset: 40 % none, 40 % one, 10 % two, 10 % three yearly depreciations (one in ten a
// revaluation instead).
QString entries(const char* table, const char* assets, const char* key, const char* base,
                const char* since) {
    // The draw MOD(R, 10) gives no rows for 0–3, one for 4–7, two for 8 and three for 9. A row is
    // type 2 worth +5 % of V when its R ends in 0, otherwise type 1 worth −10 % of V; REGISTRO
    // runs from 1 to K.
    return history(
        101, 10, "IIF(K < 4, 0, IIF(K < 8, 1, K - 6))", assets, key, base, since, 1,
        QStringLiteral(R"(INSERT INTO %1 (%2, REGISTRO, IDTIPOL, D_DATA, N_VALOR, DIGITADO)
      VALUES (:I, :J, IIF(MOD(:R, 10) = 0, 2, 1), DATEADD(:DAYS * :J / (:K + 1) DAY TO :D),
        IIF(MOD(:R, 10) = 0, CAST(:V * 5 / 100 AS NUMERIC(15,2)),
            -CAST(:V * 10 / 100 AS NUMERIC(15,2))), :STAMP);)")
            .arg(QLatin1String(table), QLatin1String(key)));
}

// Per asset: 80 % none, 15 % one, 5 % two evaluations; mostly serviceable.
QString evaluations(const char* table, const char* assets, const char* key, const char* since,
                    bool usefulLife) {
    // The draw MOD(R, 100) gives no rows below 80, one for 80–94 and two for 95–99. Classification
    // is '1' when R ends in 0–4, '2' for 5–6, and '3', '4', '5' for 7, 8, 9; state is 1 to 4. With
    // usefulLife, I_VIDAUTIL is added: 0 when MOD(R / 1000, 5) = 0, else 1 to 10. The base is "0",
    // so V plays no part.
    return history(
        211, 100, "IIF(K < 80, 0, IIF(K < 95, 1, 2))", assets, key, "0", since, 1,
        QStringLiteral(
            R"(INSERT INTO %1 (%2, I_REGISTRO, CLASSIFICACAO, ESTADO_BEM, D_DATA, %3 B_HISTORICO, DIGITADO)
      VALUES (:I, :J, CASE MOD(:R, 10) WHEN 9 THEN '5' WHEN 8 THEN '4' WHEN 7 THEN '3'
          WHEN 6 THEN '2' WHEN 5 THEN '2' ELSE '1' END, 1 + MOD(:R / 10, 4),
        DATEADD(:DAYS * :J / (:K + 1) DAY TO :D), %4
        'Avaliação periódica da comissão de inventário.', :STAMP);)")
            .arg(QLatin1String(table), QLatin1String(key),
                 usefulLife ? QLatin1String("I_VIDAUTIL,") : QLatin1String(""),
                 usefulLife
                     ? QLatin1String("IIF(MOD(:R / 1000, 5) = 0, 0, 1 + MOD(:R / 1000, 10)),")
                     : QLatin1String("")));
}

// Per asset: placed on incorporation; 25 % moved once and 5 % twice since, half of the moves
// under a transfer authorization, to the department it names. N1 = departments, N2 = transfer
// authorizations.
QString departments(const char* table, const char* assets, const char* key, const char* since) {
    // first = 0 makes J = 0 the placement row, so every asset gets at least one row. A draw below
    // 70 adds no moves, 70–94 one, and 95–99 two. DEP is a department 1..N1; on a move (J > 0)
    // with even R, an authorization 1..N2 is chosen and DEP read from its destination. A is reset
    // to NULL per row, so other rows carry no authorization. I_REGISTRO is J + 1.
    return history(307, 100, "IIF(K < 70, 0, IIF(K < 95, 1, 2))", assets, key, "0", since, 0,
                   QStringLiteral(R"(A = NULL;
      DEP = 1 + MOD(R / 10, N1);
      IF (J > 0 AND MOD(R, 2) = 0) THEN
      BEGIN
        A = 1 + MOD(R / 1000, N2);
        SELECT IDDEPARTAMENTO_PARA FROM AUTORIZACOES_TRANSF WHERE I_AUTORIZACAO = :A INTO :DEP;
      END
      INSERT INTO %1 (%2, I_REGISTRO, IDDEPARTAMENTO, D_DATA, I_AUTORIZACAO, DIGITADO)
      VALUES (:I, :J + 1, :DEP, DATEADD(:DAYS * :J / (:K + 1) DAY TO :D), :A, :STAMP);)")
                       .arg(QLatin1String(table), QLatin1String(key)));
}

// The date from which an asset's history runs: incorporation for movable assets; properties
// have no such date, so each gets one from its key.
const char* const kMovableSince = "D_INC";
// IDBEMI 100 gives 3700 mod 3650 = 50 days, i.e. 2005-02-20; every property's date lies within
// 3650 days of 2005-01-01.
const char* const kPropertySince = "DATEADD(MOD(IDBEMI * 37, 3650) DAY TO DATE '2005-01-01')";

qint64 count(db::Connection& c, const char* table) {
    return c.queryRow(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))[0].toInt();
}

// Registries sized for the register: the demonstration rows, then generated ones.
struct Sizes {
    int suppliers, authorizations, departments, transfers;
};

// Sizes grow with the larger asset count but never fall below the minimums: 100000 assets give 200
// suppliers, 1000 purchase authorizations, 80 departments and 500 transfer authorizations.
// Generated keys start at 7, 6 and 9, just above the minimums 6, 5 and 8, so at a minimum nothing
// is generated for that table; transfers are all generated from key 1.
Sizes registries(db::Connection& c, int assets, int shiftCount) {
    demo::fillRegistries(c, shiftCount);
    const Sizes s{std::max(6, assets / 500), std::max(5, assets / 100), std::max(8, assets / 1250),
                  std::max(1, assets / 200)};
    const char* const trades[] = {
        "COMERCIAL",  "DISTRIBUIDORA",          "PAPELARIA", "MÓVEIS", "INFORMÁTICA",
        "AUTO PEÇAS", "MATERIAIS DE CONSTRUÇÃO"};
    const char* const surnames[] = {"SILVA", "SANTOS",    "OLIVEIRA", "SOUZA",
                                    "LIMA",  "PEREIRA",   "FERREIRA", "ALVES",
                                    "COSTA", "RODRIGUES", "GOMES"};
    // Names combine a trade and two surnames by key: id 12 picks trades[5] and surnames[1] twice,
    // "AUTO PEÇAS SANTOS SANTOS LTDA". The text handed to seeding::cnpj is id × 7919 modulo
    // 100000000, padded to eight digits, followed by "0001".
    for (int id = 7; id <= s.suppliers; ++id)
        insert(c, "FORNECEDORES",
               {{"IDFORNECEDOR", id},
                {"FORNECEDOR",
                 QStringLiteral("%1 %2 %3 LTDA")
                     .arg(QString::fromUtf8(trades[id % 7]), QString::fromUtf8(surnames[id % 11]),
                          QString::fromUtf8(surnames[(id / 11) % 11]))},
                {"TIPO", QStringLiteral("J")},
                {"CNPJ", seeding::cnpj(QStringLiteral("%1").arg(qint64(id) * 7919 % 100000000, 8,
                                                                10, QChar(u'0')) +
                                       QStringLiteral("0001"))},
                {"CIDADE", profile().city.toUpper()},
                {"UF", profile().stateAbbreviation}});
    // Amounts in cents are 100000 + (id × 7777 mod 5000000), so 1.000,00 up to 50.999,99. Dates
    // fall within 7300 days from 2000-01-01, and the responsible is 1 to 6.
    for (int id = 6; id <= s.authorizations; ++id)
        insert(
            c, "AUTORIZACOES",
            {{"IDAUTORIZACAO", id},
             {"NUMERO", id * 3},
             {"DESCRICAO", QStringLiteral("EMPENHO %1 - AQUISIÇÃO DE MATERIAL PERMANENTE").arg(id)},
             {"D_DATA", QDate(2000, 1, 1).addDays(id * 7 % 7300)},
             {"N_VALOR", Money::fromCents(100000 + qint64(id) * 7777 % 5000000)},
             {"IDRESPONSAVEL", 1 + id % 6}});
    const char* const kinds[] = {"ESCOLA MUNICIPAL",     "POSTO DE SAÚDE",
                                 "CRECHE MUNICIPAL",     "SECRETARIA",
                                 "BIBLIOTECA MUNICIPAL", "CENTRO DE REFERÊNCIA"};
    // Department names append the key to a kind: id 9 picks kinds[3], giving "SECRETARIA 9". The
    // unit is 1 to 5 and the responsible 1 to 6.
    for (int id = 9; id <= s.departments; ++id)
        insert(c, "DEPARTAMENTOS",
               {{"IDDEPARTAMENTO", id},
                {"DEPARTAMENTO",
                 QStringLiteral("%1 %2").arg(QString::fromUtf8(kinds[id % 6])).arg(id)},
                {"IDUNIDADE", 1 + id % 5},
                {"IDRESPONSAVEL", 1 + id % 6}});
    // Origin and destination are departments 1..s.departments derived from the key; the department
    // history blocks read IDDEPARTAMENTO_PARA from these rows.
    for (int id = 1; id <= s.transfers; ++id)
        insert(c, "AUTORIZACOES_TRANSF",
               {{"I_AUTORIZACAO", id},
                {"IDDEPARTAMENTO_DE", 1 + id % s.departments},
                {"IDDEPARTAMENTO_PARA", 1 + (id * 7 + 3) % s.departments},
                {"IDRESPONSAVEL", 4},
                {"D_DATA", QDate(2005, 1, 1).addDays(id * 3 % 5400)},
                {"B_HISTORICO", QStringLiteral("Transferência de bens entre departamentos.")}});
    return s;
}

} // namespace

QList<Phase> seed(db::Connection& c, int movables, int realEstate, int shiftCount,
                  const std::function<void(const Phase&)>& done) {
    QList<Phase> phases;
    // Each phase is appended and then passed to done, when one is given, so progress prints as it
    // happens.
    const auto record = [&](const QString& name, qint64 rows, qint64 ms) {
        phases.append({name, rows, ms});
        if (done) done(phases.last());
    };
    QElapsedTimer timer;
    timer.start();
    // Registries are sized by the larger of the two counts, since both kinds of asset refer to
    // them.
    const Sizes s = registries(c, std::max(movables, realEstate), shiftCount);
    qint64 registryRows = 0;
    // The registry phase reports every row in these four tables, demonstration rows included.
    for (const char* t : {"FORNECEDORES", "AUTORIZACOES", "DEPARTAMENTOS", "AUTORIZACOES_TRANSF"})
        registryRows += count(c, t);
    record(QStringLiteral("Cadastros (fornecedores, autorizações, departamentos, transferências)"),
           registryRows, timer.elapsed());

    // One statement per chunk of assets; N1 and N2 as each block names them.
    const auto fill = [&](const QString& name, const QString& sql, const char* table, int assets,
                          int n1, int n2) {
        // Rows are counted before and after, because history blocks insert a varying number of
        // rows per asset.
        const qint64 before = count(c, table);
        QElapsedTimer t;
        t.start();
        // Chunks of kChunk keys: 45000 assets run as 1–20000, 20001–40000 and 40001–45000. With 0
        // assets no statement runs.
        for (int first = 1; first <= assets; first += kChunk)
            c.execute(sql, {first, std::min(assets, first + kChunk - 1), seeding::stamp(), n1, n2});
        const qint64 ms = t.elapsed();
        record(name, count(c, table) - before, ms);
    };
    // Order matters. The registries come first because assets and department history refer to
    // them. Each asset table is filled before its histories, which read its rows.
    fill(QStringLiteral("Bens móveis"), movableAssetsBlock(), "BENSMOVEIS", movables, s.suppliers,
         s.authorizations);
    fill(QStringLiteral("Lançamentos dos bens móveis"),
         entries("LANCAMENTOSBM", "BENSMOVEIS", "IDBEMM", "N_VALORAQUISICAO - N_VRESIDUAL",
                 kMovableSince),
         "LANCAMENTOSBM", movables, 0, 0);
    fill(QStringLiteral("Avaliações dos bens móveis"),
         evaluations("CLASSIFICACAO_BM", "BENSMOVEIS", "IDBEMM", kMovableSince, true),
         "CLASSIFICACAO_BM", movables, 0, 0);
    // Department history takes N1 as the department count and N2 as the transfer authorization
    // count.
    fill(QStringLiteral("Departamentos dos bens móveis"),
         departments("DEPBM_IDA", "BENSMOVEIS", "IDBEMM", kMovableSince), "DEPBM_IDA", movables,
         s.departments, s.transfers);
    fill(QStringLiteral("Bens imóveis"), realEstateBlock(), "BENSIMOVEIS", realEstate,
         s.departments, 0);
    fill(QStringLiteral("Lançamentos dos bens imóveis"),
         entries("LANCAMENTOSBI", "BENSIMOVEIS", "IDBEMI", "N_VALORAQUISICAO", kPropertySince),
         "LANCAMENTOSBI", realEstate, 0, 0);
    fill(QStringLiteral("Avaliações dos bens imóveis"),
         evaluations("CLASSIFICACAO_BI", "BENSIMOVEIS", "IDBEMI", kPropertySince, false),
         "CLASSIFICACAO_BI", realEstate, 0, 0);
    fill(QStringLiteral("Departamentos dos bens imóveis"),
         departments("DEPBI_IDA", "BENSIMOVEIS", "IDBEMI", kPropertySince), "DEPBI_IDA", realEstate,
         s.departments, s.transfers);
    return phases;
}

} // namespace bench
