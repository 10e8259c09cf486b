/*
 * Fills a newly created database with a small demonstration register. registries writes the lookup
 * and people tables, then movables and properties add assets with their placements, value entries,
 * evaluations, components and transfers. Rows link to each other by 1-based ids that equal a row's
 * position in the tables below or in the lists inside registries, so reordering or inserting into
 * any of them changes which rows the assets point to. movables and properties refer to rows that
 * registries inserts, so fill runs them after it on the same connection; fillRegistries stops
 * after the registries.
 */
#include "tools/demo_data.h"

#include "core/profile.h"
#include "tools/seeding.h"
#include "util/routines.h"

#include <tuple>

namespace demo {

using db::Value;
using seeding::insert;

namespace {

// Converts from UTF-8 because the literals hold accented Portuguese text; reading them as Latin-1
// would garble every accent.
QString u(const char* text) {
    return QString::fromUtf8(text);
}
// The optional result of Money::fromDecimal is dereferenced without a check, so only well-formed
// decimal literals such as "689.90" may be passed; they are plain ASCII, which is why Latin-1 is
// enough here.
Money money(const char* text) {
    return *Money::fromDecimal(QString::fromLatin1(text));
}

// One row of RESPONSAVEIS. Its position in kPeople plus one is the IDRESPONSAVEL that units,
// departments, authorizations and transfers refer to. cpfDigits holds nine digits that registries
// passes to seeding::cpf.
struct Person {
    const char* name;
    const char* position;
    const char* rg;
    const char* cpfDigits;
    const char* street;
    const char* district;
};

const Person kPeople[] = {
    {"JOSÉ CARLOS DE ALBUQUERQUE", "SECRETÁRIO DE ADMINISTRAÇÃO", "2001345-6", "123456789",
     "RUA DR. JOSÉ PAULINO, 45", "CENTRO"},
    {"MARIA DAS GRAÇAS FERREIRA LIMA", "SECRETÁRIA DE EDUCAÇÃO", "1987654-3", "234567891",
     "RUA SANTA CRUZ, 210", "BOA VISTA"},
    {"ANTÔNIO MARCOS DA SILVA", "SECRETÁRIO DE SAÚDE", "3012456-1", "345678912",
     "AV. PRESIDENTE VARGAS, 1020", "CENTRO"},
    {"FRANCISCA HELENA DOS SANTOS", "CHEFE DO SETOR DE PATRIMÔNIO", "2765432-0", "456789123",
     "TRAVESSA SÃO JOÃO, 12", "SÃO JOÃO"},
    {"RAIMUNDO NONATO CAVALCANTI", "SECRETÁRIO DE OBRAS E INFRAESTRUTURA", "1543210-9", "567891234",
     "RUA DO ROSÁRIO, 77", "ROSÁRIO"},
    {"LUCIANA BEZERRA DE MELO", "DIRETORA DE ESCOLA", "3321987-4", "678912345",
     "RUA PROFESSORA ZULEIDE, 9", "NOVA ESPERANÇA"},
};

struct Unit {
    const char* name;
    const char* code;
    // 1-based position in kPeople. For example, the education secretariat holds 2, which is MARIA
    // DAS GRAÇAS FERREIRA LIMA.
    int responsible;
};

const Unit kUnits[] = {
    {"GABINETE DO PREFEITO", "0201", 1},
    {"SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E FINANÇAS", "0301", 1},
    {"SECRETARIA MUNICIPAL DE EDUCAÇÃO", "0601", 2},
    {"FUNDO MUNICIPAL DE SAÚDE", "1001", 3},
    {"SECRETARIA MUNICIPAL DE OBRAS E INFRAESTRUTURA", "1201", 5},
};

// unit is a 1-based position in kUnits and responsible one in kPeople. A department's own id is
// its position here, and that id is what Movable::department, Property::department and the
// transfers use.
struct Department {
    const char* name;
    int unit;
    int responsible;
};

const Department kDepartments[] = {
    {"GABINETE DO PREFEITO", 1, 1},
    {"SETOR DE PATRIMÔNIO", 2, 4},
    {"SETOR DE COMPRAS E LICITAÇÕES", 2, 1},
    {"ESCOLA MUNICIPAL PROFESSORA ZULEIDE MELO", 3, 6},
    {"CRECHE MUNICIPAL PEQUENO PRÍNCIPE", 3, 2},
    {"UNIDADE BÁSICA DE SAÚDE DO CENTRO", 4, 3},
    {"HOSPITAL MUNICIPAL SÃO VICENTE DE PAULO", 4, 3},
    {"GARAGEM MUNICIPAL", 5, 5},
};

// company decides which of the CPF or CNPJ columns is filled; the other is written as null. A null
// city or uf falls back to the profile's city and state in registries.
struct Supplier {
    const char* name;
    bool company;
    const char* digits; // 12 for a CNPJ, 9 for a CPF
    const char* street;
    const char* city;
    const char* uf;
};

const Supplier kSuppliers[] = {
    {"MÓVEIS NORDESTE INDÚSTRIA E COMÉRCIO LTDA", true, "087654320001", "AV. FERNANDES LIMA, 3500",
     "MACEIÓ", "AL"},
    {"INFORTEC SOLUÇÕES EM INFORMÁTICA LTDA", true, "112233440001", "RUA DO COMÉRCIO, 120",
     "MACEIÓ", "AL"},
    {"AUTOVEL VEÍCULOS E PEÇAS S.A.", true, "223344550001", "BR-316, KM 12", "RECIFE", "PE"},
    {"FRIOMAX REFRIGERAÇÃO EIRELI", true, "334455660001", "RUA BARÃO DE ATALAIA, 88", "ARACAJU",
     "SE"},
    {"MEDSUL EQUIPAMENTOS HOSPITALARES LTDA", true, "445566770001", "AV. PAULISTA, 900",
     "SÃO PAULO", "SP"},
    {"JOÃO BATISTA DE OLIVEIRA", false, "789123456", "SÍTIO BOA SORTE, S/N", nullptr, nullptr},
};

// principal is the 1-based position in the PRINCIPALMOVEIS list in registries, which has three
// entries. residual and depreciation are yearly percentages. The depreciation rate matches 100
// divided by years: 10 years gives 10.00, 5 gives 20.00 and 15 gives 6.67.
struct Group {
    const char* name;
    int years;
    const char* residual;
    const char* depreciation;
    int principal;
};

const Group kMovableGroups[] = {
    {"MOBILIÁRIO EM GERAL", 10, "10.00", "10.00", 1},
    {"EQUIPAMENTOS DE PROCESSAMENTO DE DADOS", 5, "10.00", "20.00", 2},
    {"VEÍCULOS DE TRAÇÃO MECÂNICA", 15, "10.00", "6.67", 3},
    {"APARELHOS E UTENSÍLIOS DOMÉSTICOS", 10, "10.00", "10.00", 1},
    {"APARELHOS E EQUIPAMENTOS MÉDICOS E HOSPITALARES", 15, "20.00", "6.67", 2},
    {"MÁQUINAS E EQUIPAMENTOS ENERGÉTICOS", 10, "10.00", "10.00", 2},
};

// group is a 1-based position in kMovableGroups and also its GRUPOBM id. supplier, authorization
// and department are ids from kSuppliers, the authorizations list in registries and kDepartments.
// The asset's own IDBEMM is its position here, and movables singles out several of these ids, such
// as 10, 11, 12, 13, 17 and 20.
struct Movable {
    const char* description;
    int group;
    int supplier;
    int authorization;
    const char* value;
    QDate incorporated;
    const char* make;
    const char* model;
    const char* serial;
    int department;
};

// clang-format off
const Movable kMovables[] = {
    {"MESA DE ESCRITÓRIO EM MDF 1,20 M", 1, 1, 1, "689.90", {2017, 3, 14}, "MOVELAR", "ME120", "", 2},
    {"CADEIRA GIRATÓRIA COM BRAÇOS", 1, 1, 1, "459.00", {2017, 3, 14}, "FLEXFORM", "PRESIDENTE", "", 2},
    {"ARMÁRIO DE AÇO 2 PORTAS", 1, 1, 1, "1120.00", {2017, 3, 14}, "PANDIN", "AR-200", "", 3},
    {"ARQUIVO DE AÇO 4 GAVETAS", 1, 1, 1, "890.50", {2017, 3, 14}, "PANDIN", "AQ-4G", "", 2},
    {"COMPUTADOR DESKTOP CORE I5 8 GB", 2, 2, 2, "3299.00", {2018, 6, 2}, "DELL", "OPTIPLEX 3060", "BR3060A17", 2},
    {"COMPUTADOR DESKTOP CORE I5 8 GB", 2, 2, 2, "3299.00", {2018, 6, 2}, "DELL", "OPTIPLEX 3060", "BR3060A18", 3},
    {"MONITOR LED 21,5 POLEGADAS", 2, 2, 2, "649.00", {2018, 6, 2}, "LG", "22MK400H", "LG22MK0091", 2},
    {"IMPRESSORA MULTIFUNCIONAL LASER", 2, 2, 2, "1789.90", {2018, 6, 2}, "BROTHER", "DCP-L5652DN", "U63891K8N", 1},
    {"NOTEBOOK 15,6 POLEGADAS", 2, 2, 2, "4150.00", {2019, 2, 20}, "LENOVO", "IDEAPAD 330", "PF1KX9ZT", 1},
    {"VEÍCULO AUTOMÓVEL SEDAN 1.6 FLEX", 3, 3, 3, "68900.00", {2016, 11, 8}, "VOLKSWAGEN", "VOYAGE 1.6", "", 8},
    {"AMBULÂNCIA TIPO A SIMPLES REMOÇÃO", 3, 3, 3, "129500.00", {2018, 9, 17}, "FIAT", "DUCATO", "", 7},
    {"MOTOCICLETA 150 CC", 3, 3, 3, "11490.00", {2019, 4, 5}, "HONDA", "CG 160 FAN", "", 8},
    {"GELADEIRA FROST FREE 375 L", 4, 4, 4, "2399.00", {2017, 8, 30}, "CONSUL", "CRM43", "JB7762190", 4},
    {"FOGÃO INDUSTRIAL 6 BOCAS", 4, 4, 4, "1650.00", {2017, 8, 30}, "VENAX", "FI-6B", "", 4},
    {"BEBEDOURO INDUSTRIAL 100 L", 4, 4, 4, "1875.00", {2017, 8, 30}, "IBBL", "BAG 100", "", 5},
    {"AR CONDICIONADO SPLIT 12.000 BTUS", 6, 4, 4, "1999.00", {2018, 1, 22}, "ELGIN", "ECO POWER", "EL12K3391", 1},
    {"CADEIRA DE RODAS ADULTO", 5, 5, 5, "799.00", {2019, 7, 1}, "JAGUARIBE", "K-1", "", 6},
    {"MACA HOSPITALAR COM RODÍZIOS", 5, 5, 5, "2450.00", {2019, 7, 1}, "MEDSUL", "MH-200", "MS20019", 7},
    {"ELETROCARDIÓGRAFO 12 CANAIS", 5, 5, 5, "8900.00", {2019, 7, 1}, "BIONET", "CARDIOCARE 2000", "BN2000-771", 6},
    {"ROÇADEIRA A GASOLINA", 6, 6, 3, "1290.00", {2019, 10, 15}, "STIHL", "FS 160", "", 8},
};
// clang-format on

struct Property {
    // group is IDGRUPOBI: 1 land, 2 buildings, 3 installations, as registries lists them. land and
    // built are areas read through money. rooms also sets the floor and bathroom counts in
    // properties.
    const char* description;
    const char* street;
    const char* district;
    int group;
    const char* value;
    const char* land;
    const char* built;
    int rooms;
    int department;
};

// The position of each entry is its IDBEMI. The fourth entry is bare land with no built area and
// no rooms, and properties gives it its own acquisition type and species.
const Property kProperties[] = {
    {"PRÉDIO DA PREFEITURA MUNICIPAL", "PRAÇA DA MATRIZ, 100", "CENTRO", 2, "850000.00", "1200.00",
     "960.00", 18, 1},
    {"ESCOLA MUNICIPAL PROFESSORA ZULEIDE MELO", "RUA PROFESSORA ZULEIDE, 50", "NOVA ESPERANÇA", 2,
     "620000.00", "2500.00", "1380.00", 12, 4},
    {"UNIDADE BÁSICA DE SAÚDE DO CENTRO", "RUA DO ROSÁRIO, 300", "ROSÁRIO", 2, "410000.00",
     "800.00", "540.00", 9, 6},
    {"TERRENO DO PARQUE DE EXPOSIÇÕES", "RODOVIA AL-101, KM 3", "ZONA RURAL", 1, "275000.00",
     "25000.00", "0.00", 0, 8},
    {"GALPÃO DA GARAGEM MUNICIPAL", "RUA DAS OFICINAS, 12", "INDUSTRIAL", 3, "390000.00", "3000.00",
     "1450.00", 3, 8},
};

// Each loop resets id to 0 and pre-increments it, so every table's first row gets id 1 in listing
// order. City, state, postal code and telephone come from the active profile; shiftCount only
// reaches the enciphered user fields at the end.
void registries(db::Connection& c, int shiftCount) {
    const Profile& p = profile();
    const QString city = p.city.toUpper();
    const QString uf = p.stateAbbreviation;

    const char* const assetGroups[][2] = {{"MÓVEIS E UTENSÍLIOS", "10.00"},
                                          {"VEÍCULOS", "20.00"},
                                          {"EQUIPAMENTOS DE INFORMÁTICA", "20.00"},
                                          {"EDIFICAÇÕES", "4.00"}};
    int id = 0;
    for (const auto& g : assetGroups)
        insert(c, "GRUPOBENS",
               {{"IDGRUPO", ++id},
                {"GRUPO", u(g[0])},
                {"N_DEPRECIACAO", money(g[1])},
                {"B_OBSERVACAO", u("Taxa anual de depreciação linear.")}});
    id = 0;
    for (const char* name : {"ADMINISTRAÇÃO GERAL", "EDUCAÇÃO BÁSICA", "ATENÇÃO BÁSICA À SAÚDE",
                             "MANUTENÇÃO DE VIAS URBANAS"})
        insert(c, "CENTROSCUSTOS", {{"IDCENTRO", ++id}, {"CENTRO", u(name)}});

    id = 0;
    // Telephone and mobile numbers end in the id padded to two digits; for example, id 3 gives
    // "(82) 3261-1003" and "(82) 99812-4503".
    for (const Person& r : kPeople) {
        ++id;
        insert(c, "RESPONSAVEIS",
               {{"IDRESPONSAVEL", id},
                {"RESPONSAVEL", u(r.name)},
                {"CARGO", u(r.position)},
                {"RG", u(r.rg)},
                {"CPF", seeding::cpf(u(r.cpfDigits))},
                {"ENDERECO", u(r.street)},
                {"BAIRRO", u(r.district)},
                {"CIDADE", city},
                {"CEP", p.postalCode},
                {"UF", uf},
                {"TELEFONE", QStringLiteral("(82) 3261-10%1").arg(id, 2, 10, QChar(u'0'))},
                {"CELULAR", QStringLiteral("(82) 99812-45%1").arg(id, 2, 10, QChar(u'0'))},
                {"EMAIL", QStringLiteral("responsavel%1@prefeitura.gov.br").arg(id)}});
    }

    const char* const authorizations[][3] = {
        {"AQUISIÇÃO DE MOBILIÁRIO PARA A ADMINISTRAÇÃO", "2017-03-02", "18450.00"},
        {"AQUISIÇÃO DE EQUIPAMENTOS DE INFORMÁTICA", "2018-05-21", "32600.00"},
        {"AQUISIÇÃO DE VEÍCULOS PARA A FROTA MUNICIPAL", "2016-10-25", "210000.00"},
        {"EQUIPAMENTOS PARA COZINHAS ESCOLARES", "2017-08-14", "12800.00"},
        {"EQUIPAMENTOS PARA A REDE MUNICIPAL DE SAÚDE", "2019-06-18", "45300.00"},
    };
    id = 0;
    // NUMERO is 100 + 7 × id, so the five authorizations get numbers 107 through 135. The fifth,
    // for health equipment, is assigned to person 3, the health secretary; every other
    // authorization goes to person 1.
    for (const auto& a : authorizations) {
        ++id;
        insert(c, "AUTORIZACOES",
               {{"IDAUTORIZACAO", id},
                {"NUMERO", 100 + id * 7},
                {"DESCRICAO", u(a[0])},
                {"D_DATA", QDate::fromString(QLatin1String(a[1]), Qt::ISODate)},
                {"N_VALOR", money(a[2])},
                {"IDRESPONSAVEL", id == 5 ? 3 : 1},
                {"B_OBSERVACAO", u("Empenho ordinário, conforme processo licitatório.")}});
    }

    id = 0;
    // Companies get a CNPJ built from their 12 digits and a state registration "24." followed by
    // id × 1111111; for example, id 2 gives "24.2222222". The single individual gets only a CPF
    // from nine digits and keeps the profile's city and state.
    for (const Supplier& s : kSuppliers) {
        ++id;
        insert(c, "FORNECEDORES",
               {{"IDFORNECEDOR", id},
                {"FORNECEDOR", u(s.name)},
                {"TIPO", s.company ? QStringLiteral("J") : QStringLiteral("F")},
                {"CPF", s.company ? Value() : Value(seeding::cpf(u(s.digits)))},
                {"CNPJ", s.company ? Value(seeding::cnpj(u(s.digits))) : Value()},
                {"INSCRICAOESTADUAL",
                 s.company ? Value(QStringLiteral("24.%1").arg(id * 1111111)) : Value()},
                {"ENDERECO", u(s.street)},
                {"BAIRRO", QStringLiteral("CENTRO")},
                {"CIDADE", s.city ? u(s.city) : city},
                {"UF", s.uf ? u(s.uf) : uf},
                {"TELEFONE", QStringLiteral("(82) 3327-50%1").arg(id, 2, 10, QChar(u'0'))},
                {"EMAIL", QStringLiteral("vendas%1@fornecedor.com.br").arg(id)},
                {"B_OBSERVACAO", u("Cadastro conferido pelo setor de compras.")}});
    }

    const char* const insurers[][2] = {{"SEGURADORA ATLÂNTICO SUL S.A.", "556677880001"},
                                       {"PROTEGE BRASIL SEGUROS GERAIS S.A.", "667788990001"}};
    id = 0;
    for (const auto& s : insurers) {
        ++id;
        insert(c, "SEGURADORAS",
               {{"IDSEGURADORA", id},
                {"SEGURADORA", u(s[0])},
                {"TIPO", QStringLiteral("J")},
                {"CNPJ", seeding::cnpj(u(s[1]))},
                {"ENDERECO", u("AV. RIO BRANCO, 156")},
                {"CIDADE", u("RIO DE JANEIRO")},
                {"UF", QStringLiteral("RJ")},
                {"SITE", QStringLiteral("www.seguradora%1.com.br").arg(id)}});
    }
    struct Policy {
        const char* description;
        QDate from, to;
        const char* number;
        const char* deductible;
        const char* premium;
        const char* insuredValues;
    };
    // Each policy's IDSEGURADORA equals its own id, so policy 1 belongs to insurer 1 and policy 2
    // to insurer 2; the insurers loop must keep at least as many rows as this list.
    const Policy policies[] = {
        {"SEGURO DA FROTA MUNICIPAL",
         {2019, 1, 1},
         {2019, 12, 31},
         "0531.2019.00087",
         "3500.00",
         "14820.00",
         "Casco: 100% da tabela FIPE. Terceiros: R$ 100.000,00."},
        {"SEGURO PREDIAL DA SEDE DA PREFEITURA",
         {2019, 3, 1},
         {2020, 2, 29},
         "PR-77812",
         "5000.00",
         "6240.00",
         "Incêndio, raio e explosão: R$ 850.000,00."},
    };
    id = 0;
    for (const Policy& po : policies) {
        ++id;
        insert(c, "APOLICES",
               {{"IDAPOLICE", id},
                {"DESCRICAO", u(po.description)},
                {"IDSEGURADORA", id},
                {"D_INICIO", po.from},
                {"D_FIM", po.to},
                {"NUMERO", u(po.number)},
                {"N_FRANQUIA", money(po.deductible)},
                {"N_PREMIO", money(po.premium)},
                {"B_DESCRICAOV", u(po.insuredValues)}});
    }

    id = 0;
    // CNPJ digits are "1234567800" plus the two-digit id; for example, unit 1 gives
    // "123456780001". That is the same 12-digit form the suppliers pass to seeding::cnpj.
    for (const Unit& un : kUnits) {
        ++id;
        insert(c, "UNIDADES",
               {{"IDUNIDADE", id},
                {"UNIDADE", u(un.name)},
                {"CNPJ", seeding::cnpj(QStringLiteral("1234567800%1").arg(id, 2, 10, QChar(u'0')))},
                {"CODIGOUA", u(un.code)},
                {"IDRESPONSAVEL", un.responsible},
                {"ENDERECO", u("PRAÇA DA MATRIZ, 100")},
                {"BAIRRO", QStringLiteral("CENTRO")},
                {"CIDADE", city},
                {"CEP", p.postalCode},
                {"UF", uf},
                {"TELEFONE", p.telephone}});
    }
    id = 0;
    for (const Department& d : kDepartments) {
        ++id;
        insert(c, "DEPARTAMENTOS",
               {{"IDDEPARTAMENTO", id},
                {"DEPARTAMENTO", u(d.name)},
                {"IDUNIDADE", d.unit},
                {"IDRESPONSAVEL", d.responsible},
                {"TELEFONE", QStringLiteral("(82) 3261-20%1").arg(id, 2, 10, QChar(u'0'))},
                {"EMAIL", QStringLiteral("setor%1@prefeitura.gov.br").arg(id)}});
    }

    // This order fixes the ids that Property::group uses.
    id = 0;
    for (const char* name : {"TERRENOS", "EDIFICAÇÕES", "INSTALAÇÕES"})
        insert(c, "GRUPOBI", {{"IDGRUPOBI", ++id}, {"GRUPOBI", u(name)}});
    id = 0;
    // This order fixes the ids that Group::principal uses.
    for (const char* name : {"MÓVEIS E UTENSÍLIOS", "MÁQUINAS E EQUIPAMENTOS", "VEÍCULOS"})
        insert(c, "PRINCIPALMOVEIS", {{"IDPRINCIPAL", ++id}, {"PRINCIPAL", u(name)}});
    id = 0;
    // GRUPOBM ids follow positions in kMovableGroups, which movables relies on when it indexes
    // kMovableGroups[m.group - 1].
    for (const Group& g : kMovableGroups)
        insert(c, "GRUPOBM",
               {{"IDGRUPOBM", ++id},
                {"GRUPOBM", u(g.name)},
                {"I_ANOS", g.years},
                {"N_RESIDUAL", money(g.residual)},
                {"N_DEPRECIACAO", money(g.depreciation)},
                {"IDPRINCIPAL", g.principal}});
    id = 0;
    // Ids used later are 1 for purchase (the default), 2 for donation (movable 17) and 5 for
    // expropriation (property 4).
    for (const char* name : {"COMPRA", "DOAÇÃO", "PERMUTA", "CESSÃO DE USO", "DESAPROPRIAÇÃO"})
        insert(c, "TIPOSA", {{"IDTIPOA", ++id}, {"TIPO", u(name)}});
    id = 0;
    // IDTIPOL 1 is yearly depreciation and 2 is revaluation; the value entries in movables and
    // properties use exactly these two. TIPO_T stores the id as text.
    for (const char* name : {"DEPRECIAÇÃO ANUAL", "REAVALIAÇÃO", "AVALIAÇÃO PATRIMONIAL"}) {
        ++id;
        insert(c, "TIPOSL", {{"IDTIPOL", id}, {"TIPO", u(name)}, {"TIPO_T", QString::number(id)}});
    }
    // These ids are text codes rather than counters. movables uses "0214.00.000" for medical
    // equipment and "0001.00.000" for everything else, and properties uses only the latter.
    const char* const sources[][4] = {
        {"0001.00.000", "RECURSOS ORDINÁRIOS", "MANUTENÇÃO GERAL DA ADMINISTRAÇÃO", "3"},
        {"0101.00.000", "RECEITAS DE IMPOSTOS - EDUCAÇÃO", "MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO",
         "3"},
        {"0118.00.000", "FUNDEB", "REMUNERAÇÃO E EQUIPAMENTOS DA EDUCAÇÃO BÁSICA", "1"},
        {"0214.00.000", "SUS - BLOCO DE INVESTIMENTO", "EQUIPAMENTOS DA REDE DE SAÚDE", "1"},
        {"0300.00.000", "CONVÊNIO ESTADUAL DE INFRAESTRUTURA", "OBRAS E EQUIPAMENTOS URBANOS", "2"},
    };
    for (const auto& s : sources)
        insert(c, "RECURSOS",
               {{"IDRECURSO", u(s[0])},
                {"RECURSO", u(s[1])},
                {"FINALIDADE", u(s[2])},
                {"TIPORECURSO", u(s[3])}});
    id = 0;
    // Movables all take species 1. Properties take 4, except the land, which takes 3.
    for (const char* name :
         {"MATERIAL PERMANENTE", "BEM DE USO COMUM", "BEM DOMINICAL", "BEM DE USO ESPECIAL"})
        insert(c, "ESPECIES", {{"I_ESPECIE", ++id}, {"ESPECIE", u(name)}});

    // The same enciphered value goes into both SENHA and CONFIRMA. The user matches person 2, with
    // the same CPF digits as in kPeople, and the level is enciphered with the same shiftCount.
    const QString password = routines::encipher(QStringLiteral("MARIA"), shiftCount);
    insert(c, "USUARIOS",
           {{"IDUSUARIO", QStringLiteral("0002")},
            {"USUARIO", u("MARIA DAS GRAÇAS FERREIRA LIMA")},
            {"CPF", seeding::cpf(QStringLiteral("234567891"))},
            {"SENHA", password},
            {"CONFIRMA", password},
            {"NIVEL", routines::encipher(u("MÉDIO"), shiftCount)}});
}

// Current value as the screen computes it when the asset is saved; the entries' triggers
// keep it from there.
void movables(db::Connection& c) {
    // For each asset, residual = value × the group's residual rate and current value = value −
    // residual, with accumulated depreciation starting at zero. For example, the first desk is
    // 689.90 at 10%, which gives a residual of 68.99 and a current value of 620.91.
    int id = 0;
    for (const Movable& m : kMovables) {
        ++id;
        // Needs m.group to be between 1 and 6, the size of kMovableGroups.
        const Group& g = kMovableGroups[m.group - 1];
        const Money value = money(m.value);
        const Money residualRate = money(g.residual);
        const Money residual = value.percent(residualRate);
        // Group 3 holds the only vehicles: ids 10, 11 and 12. Only these rows get fuel, colour,
        // years, plate, chassis and RENAVAM; all other assets leave them null.
        const bool vehicle = m.group == 3;
        // TOMBAMENTO is 1000 + id padded to five digits ("01001" for id 1), except asset 20, which
        // gets "00000". The invoice number is 4500 + 13 × id, dated three days before
        // incorporation. A plate is built from the letter 'A' + id and 1200 + 37 × id; for
        // example, id 10 gives "QWK-1570". Chassi and RENAVAM are id multiples padded to 14 and 11
        // digits, and id 12 × 98765431 still fits in an int.
        insert(
            c, "BENSMOVEIS",
            {{"IDBEMM", id},
             {"TOMBAMENTO", id == 20 ? QStringLiteral("00000")
                                     : QStringLiteral("%1").arg(1000 + id, 5, 10, QChar(u'0'))},
             {"BEM", u(m.description)},
             {"UNIDADE", QStringLiteral("UNID.")},
             {"IDGRUPOBM", m.group},
             {"IDTIPOA", id == 17 ? 2 : 1},
             {"IDFORNECEDOR", m.supplier},
             {"IDAUTORIZACAO", m.authorization},
             {"I_ESPECIE", 1},
             {"IDRECURSO",
              m.group == 5 ? QStringLiteral("0214.00.000") : QStringLiteral("0001.00.000")},
             {"ENTRADA_BEM", QStringLiteral("1")},
             {"D_INC", m.incorporated},
             {"ATIVO", QStringLiteral("1")},
             {"ESTADO_BEM", QStringLiteral("1")},
             {"I_ORIGINAL_ANOS", g.years},
             {"I_PREVISAO_ANOS", g.years},
             {"N_PRESIDUAL", residualRate},
             {"N_VALORAQUISICAO", value},
             {"N_VRESIDUAL", residual},
             {"N_DEPRECIACAO", Money()},
             {"N_VALORATUAL", value - residual},
             {"N_DEPR_ANUAL", Money()},
             {"N_AREATERRENO", Money()},
             {"N_AREACONSTRUIDA", Money()},
             {"N_FRENTE", Money()},
             {"N_FUNDO", Money()},
             {"N_LATERALESQUERDA", Money()},
             {"N_LATERALDIREITA", Money()},
             {"MARCA", u(m.make)},
             {"MODELO", u(m.model)},
             {"NUMERO_SERIE", u(m.serial)},
             {"NOTA_FISCAL", QStringLiteral("%1").arg(4500 + id * 13)},
             {"D_NOTAFISCAL", m.incorporated.addDays(-3)},
             {"PROPRIEDADE", vehicle ? u("FROTA MUNICIPAL") : QString()},
             {"COMBUSTIVEL", vehicle ? Value(u("FLEX")) : Value()},
             {"COR", vehicle ? Value(QStringLiteral("BRANCA")) : Value()},
             {"ANO_FABRICACAO", vehicle ? Value(QString::number(m.incorporated.year())) : Value()},
             {"ANO_MODELO", vehicle ? Value(QString::number(m.incorporated.year() + 1)) : Value()},
             {"PLACA",
              vehicle ? Value(QStringLiteral("QW%1-%2").arg(QChar(u'A' + id)).arg(1200 + id * 37))
                      : Value()},
             {"CHASSI", vehicle
                            ? Value(QStringLiteral("9BW%1").arg(id * 98765431, 14, 10, QChar(u'0')))
                            : Value()},
             {"RENAVAM", vehicle
                             ? Value(QStringLiteral("%1").arg(id * 1234567, 11, 10, QChar(u'0')))
                             : Value()}});
        // Placed where it was incorporated.
        insert(c, "DEPBM_IDA",
               {{"IDBEMM", id},
                {"I_REGISTRO", 1},
                {"IDDEPARTAMENTO", m.department},
                {"D_DATA", m.incorporated}});
        // Yearly depreciation at the group's rate for the assets of before 2019.
        int entry = 0;
        // The id % 2 == 1 test sits in the loop condition, so even ids get no entries at all. Odd
        // ids get one entry per year from the year after incorporation through 2019, so assets
        // incorporated in 2019 get none. For example, asset 1 (2017) gets entries for 2018 and
        // 2019, each worth −10% of 620.91.
        for (int year = m.incorporated.year() + 1; year <= 2019 && id % 2 == 1; ++year)
            insert(c, "LANCAMENTOSBM",
                   {{"IDBEMM", id},
                    {"REGISTRO", ++entry},
                    {"IDTIPOL", 1},
                    {"D_DATA", QDate(year, 12, 31)},
                    {"N_VALOR", -(value - residual).percent(money(g.depreciation))}});
    }
    // The sedan, asset 10, is even and so has no depreciation entries; its single revaluation of
    // +2500.00 can therefore take REGISTRO 1.
    insert(c, "LANCAMENTOSBM",
           {{"IDBEMM", 10},
            {"REGISTRO", 1},
            {"IDTIPOL", 2},
            {"D_DATA", QDate(2019, 6, 30)},
            {"N_VALOR", money("2500.00")}});

    // Evaluations: an idle computer, a wrecked motorcycle, a repaired refrigerator.
    const auto evaluate = [&](int asset, int row, const char* cls, const char* state, QDate day,
                              Value life, const char* text) {
        // row is I_REGISTRO, counted per asset, so the same asset can hold several evaluations, as
        // asset 13 does with rows 1 and 2. Classification and state are passed as text codes.
        insert(c, "CLASSIFICACAO_BM",
               {{"IDBEMM", asset},
                {"I_REGISTRO", row},
                {"CLASSIFICACAO", u(cls)},
                {"ESTADO_BEM", u(state)},
                {"D_DATA", day},
                {"I_VIDAUTIL", life},
                {"B_HISTORICO", u(text)}});
    };
    // Asset 6 is the second computer, 12 the motorcycle, 13 the refrigerator and 11 the ambulance.
    // The second evaluation of 13 stores a useful life of 0.
    evaluate(6, 1, "2", "2", QDate(2019, 8, 12), 3, "Equipamento sem uso após a troca do sistema.");
    evaluate(12, 1, "5", "4", QDate(2019, 11, 4), 1,
             "Perda total em acidente; laudo anexo ao processo.");
    evaluate(13, 1, "3", "3", QDate(2018, 10, 1), 5, "Compressor com defeito, conserto orçado.");
    evaluate(13, 2, "1", "2", QDate(2019, 2, 15), 0,
             "Conserto concluído; volta à vida útil do grupo.");
    evaluate(11, 1, "1", "2", QDate(2019, 9, 20), 12, "Revisão geral; vida útil reestimada.");

    // REGISTRO counts the components per asset, so asset 5 has rows 1 to 3 while assets 6 and 11
    // each have row 1. Each warranty ends one year after the acquisition date.
    for (const auto& [asset, row, text, day] :
         std::initializer_list<std::tuple<int, int, const char*, QDate>>{
             {5, 1, "TECLADO ABNT2 USB", {2018, 6, 2}},
             {5, 2, "MOUSE ÓPTICO USB", {2018, 6, 2}},
             {5, 3, "ESTABILIZADOR 1000 VA", {2018, 6, 2}},
             {6, 1, "TECLADO ABNT2 USB", {2018, 6, 2}},
             {11, 1, "PRANCHA RÍGIDA COM IMOBILIZADORES", {2018, 9, 17}},
         })
        insert(c, "COMPONENTESBM",
               {{"IDBEMM", asset},
                {"REGISTRO", row},
                {"DESCRICAO", u(text)},
                {"D_AQUISICAO", day},
                {"D_GARANTIA", day.addYears(1)}});

    // The purchasing office hands its equipment over to the property office; the hospital
    // sends a machine to the health centre.
    struct Transfer {
        // from and to are department ids: 3, purchasing, to 2, property office; and 7, hospital,
        // to 6, health centre. responsible is a person id.
        int from, to, responsible;
        QDate day;
        const char* text;
    };
    const Transfer transfers[] = {
        {3,
         2,
         4,
         {2019, 3, 11},
         "Transferência de bens do Setor de Compras para o Setor de Patrimônio, para "
         "redistribuição."},
        {7, 6, 3, {2019, 10, 2}, "Remanejamento de equipamento para a UBS do Centro."},
    };
    // These authorizations are numbered 1 and 2 in listing order; the second placements below
    // refer to them by those numbers.
    int number = 0;
    for (const Transfer& t : transfers)
        insert(c, "AUTORIZACOES_TRANSF",
               {{"I_AUTORIZACAO", ++number},
                {"IDDEPARTAMENTO_DE", t.from},
                {"IDDEPARTAMENTO_PARA", t.to},
                {"IDRESPONSAVEL", t.responsible},
                {"D_DATA", t.day},
                {"B_HISTORICO", u(t.text)}});
    // Second placements, under those authorizations or (the notebook) without one.
    struct Move {
        // Every second placement uses I_REGISTRO 2, after the first placement written in the main
        // loop. Assets 3 and 6 leave department 3 under authorization 1, and asset 18 leaves 7
        // under authorization 2. The notebook, asset 9, moves from 1 with a null authorization.
        int asset, department;
        QDate day;
        Value authorization;
    };
    for (const Move& m : {Move{3, 2, {2019, 3, 11}, 1}, Move{6, 2, {2019, 3, 11}, 1},
                          Move{18, 6, {2019, 10, 2}, 2}, Move{9, 2, {2019, 7, 1}, Value()}})
        insert(c, "DEPBM_IDA",
               {{"IDBEMM", m.asset},
                {"I_REGISTRO", 2},
                {"IDDEPARTAMENTO", m.department},
                {"D_DATA", m.day},
                {"I_AUTORIZACAO", m.authorization}});
}

// TOMBAMENTO is 90000 + id, for example "90001". Every property names supplier 6, the individual.
// Current value equals the acquisition value, with zero depreciation. Floors are 1 when there are
// rooms, and bathrooms are rooms / 3 in integer division, so 18 gives 6, 9 gives 3, 3 gives 1 and
// 0 gives 0.
void properties(db::Connection& c) {
    const Profile& p = profile();
    int id = 0;
    for (const Property& pr : kProperties) {
        ++id;
        const Money value = money(pr.value);
        insert(c, "BENSIMOVEIS",
               {{"IDBEMI", id},
                {"TOMBAMENTO", QStringLiteral("%1").arg(90000 + id, 5, 10, QChar(u'0'))},
                {"BEM", u(pr.description)},
                {"ENDERECO", u(pr.street)},
                {"BAIRRO", u(pr.district)},
                {"CIDADE", p.city.toUpper()},
                {"CEP", p.postalCode},
                {"UF", p.stateAbbreviation},
                {"IDGRUPOBI", pr.group},
                {"IDTIPOA", id == 4 ? 5 : 1},
                {"IDFORNECEDOR", 6},
                {"I_ESPECIE", id == 4 ? 3 : 4},
                {"IDRECURSO", QStringLiteral("0001.00.000")},
                {"N_AREATERRENO", money(pr.land)},
                {"N_AREACONSTRUIDA", money(pr.built)},
                {"N_FRENTE", money("30.00")},
                {"N_FUNDO", money("40.00")},
                {"N_LATERALESQUERDA", money("40.00")},
                {"N_LATERALDIREITA", money("40.00")},
                {"I_ANDARES", pr.rooms ? 1 : 0},
                {"I_SALAS", pr.rooms},
                {"I_BANHEIROS", pr.rooms / 3},
                {"CARTORIO", u("CARTÓRIO DO 1º OFÍCIO DE NOTAS")},
                {"REGISTRO", QStringLiteral("R-%1").arg(1200 + id)},
                {"LIVRO", QStringLiteral("2-B")},
                {"FLS", QStringLiteral("%1").arg(40 + id * 3)},
                {"N_VALORAQUISICAO", value},
                {"N_DEPRECIACAO", Money()},
                {"N_VALORATUAL", value},
                {"ATIVO", QStringLiteral("1")},
                {"ESTADO_BEM", QStringLiteral("1")}});
        // Every property starts in its listed department on the same date; the land's move later
        // takes register 2.
        insert(c, "DEPBI_IDA",
               {{"IDBEMI", id},
                {"I_REGISTRO", 1},
                {"IDDEPARTAMENTO", pr.department},
                {"D_DATA", QDate(2015, 1, 2)}});
        // Each property gets a revaluation of 8.5% of its value as REGISTRO 1; for example, the
        // city hall's 850000.00 gives 72250.00.
        insert(c, "LANCAMENTOSBI",
               {{"IDBEMI", id},
                {"REGISTRO", 1},
                {"IDTIPOL", 2},
                {"D_DATA", QDate(2019, 12, 20)},
                {"N_VALOR", value.percent(money("8.50"))}});
    }
    // The garage shed, property 5, already holds register 1 from the loop, so its depreciation of
    // −15600.00 takes REGISTRO 2.
    insert(c, "LANCAMENTOSBI",
           {{"IDBEMI", 5},
            {"REGISTRO", 2},
            {"IDTIPOL", 1},
            {"D_DATA", QDate(2019, 12, 31)},
            {"N_VALOR", money("-15600.00")}});
    // Each of these two properties has only one evaluation, so I_REGISTRO is fixed at 1.
    for (const auto& [asset, cls, state, day, text] :
         std::initializer_list<std::tuple<int, const char*, const char*, QDate, const char*>>{
             {5, "3", "3", {2019, 5, 6}, "Cobertura danificada pelas chuvas; reforma prevista."},
             {2, "1", "2", {2019, 2, 1}, "Vistoria anual sem ressalvas."},
         })
        insert(c, "CLASSIFICACAO_BI",
               {{"IDBEMI", asset},
                {"I_REGISTRO", 1},
                {"CLASSIFICACAO", u(cls)},
                {"ESTADO_BEM", u(state)},
                {"D_DATA", day},
                {"B_HISTORICO", u(text)}});
    // The land, property 4, moves to the property office as its second placement.
    insert(
        c, "DEPBI_IDA",
        {{"IDBEMI", 4}, {"I_REGISTRO", 2}, {"IDDEPARTAMENTO", 2}, {"D_DATA", QDate(2019, 4, 1)}});
}

} // namespace

// Only the lookup and people tables are written here; no assets, placements or value entries are
// created.
void fillRegistries(db::Connection& c, int shiftCount) {
    registries(c, shiftCount);
}

// The order matters: movables and properties use ids of groups, suppliers, authorizations,
// departments and types that registries has just inserted.
void fill(db::Connection& c, int shiftCount) {
    registries(c, shiftCount);
    movables(c);
    properties(c);
}

} // namespace demo
