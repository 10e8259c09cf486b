/*
 * Holds the compiled-in table of seven installation profiles and the one process-wide profile
 * chosen from it. The build must define TESSARA_INSTALACAO between 1 and 7, or compilation stops.
 * setUpProfile resets the session's exercise month and year, copies the profile whose number
 * matches, then overlays the settings shared by every installation. profile() returns that copy,
 * which stays default-constructed until setUpProfile runs.
 */
#include "core/profile.h"

#include "core/session.h"

#ifndef TESSARA_INSTALACAO
#error "TESSARA_INSTALACAO não definido: configure o projeto com CMake"
#endif
static_assert(TESSARA_INSTALACAO >= 1 && TESSARA_INSTALACAO <= 7,
              "TESSARA_INSTALACAO deve estar entre 1 e 7");

namespace {

// Fills the per-customer fields from UTF-8 literals and gives every customer the same separator,
// single exercise, version text and bank data; the online flag and server fields are left off
// here.
Profile customer(int number, const char* organization, const char* stateLine, const char* city,
                 const char* uf, const char* cnpj, const char* address, const char* district,
                 const char* postalCode, const char* telephone) {
    Profile p;
    p.installationNumber = number;
    p.organizationName = QString::fromUtf8(organization);
    p.stateLine = QString::fromUtf8(stateLine);
    p.city = QString::fromUtf8(city);
    p.stateAbbreviation = QString::fromUtf8(uf);
    p.cnpj = QString::fromUtf8(cnpj);
    p.address = QString::fromUtf8(address);
    p.district = QString::fromUtf8(district);
    p.postalCode = QString::fromUtf8(postalCode);
    p.telephone = QString::fromUtf8(telephone);
    p.networkSeparator = QStringLiteral(":");
    p.exercises = {QStringLiteral("12/2019")};
    p.versionText = QStringLiteral("Versão 2019.12");
    p.bankName = QStringLiteral("BANCO DO BRASIL S.A.");
    p.bankAccount = QStringLiteral("Ag. 1234-5 C/C 67.890-1");
    return p;
}

QList<Profile> buildProfiles() {
    QList<Profile> list;
    list << customer(1, "PREFEITURA MUNICIPAL DE SÃO BENTO DO NORTE", "Estado de Alagoas",
                     "São Bento do Norte", "AL", "12.345.678/0001-95", "PRAÇA DA MATRIZ, 100",
                     "CENTRO", "57000-000", "(82) 3261-1000");
    list << customer(2, "CÂMARA MUNICIPAL DE LAGOA DAS GARÇAS", "Estado de Pernambuco",
                     "Lagoa das Garças", "PE", "23.456.789/0001-10", "RUA DO COMÉRCIO, 45",
                     "CENTRO", "55300-000", "(87) 3841-2200");
    list << customer(3, "PREFEITURA MUNICIPAL DE RIBEIRA DO POMBAL NOVO", "Estado da Bahia",
                     "Ribeira do Pombal Novo", "BA", "34.567.890/0001-21", "AV. GETÚLIO VARGAS, 12",
                     "CENTRO", "48400-000", "(75) 3276-3300");
    list << customer(4, "PREFEITURA MUNICIPAL DE PORTO DAS CANOAS", "Estado de Sergipe",
                     "Porto das Canoas", "SE", "45.678.901/0001-32", "RUA SETE DE SETEMBRO, 300",
                     "CENTRO", "49100-000", "(79) 3255-4400");
    list << customer(5, "CÂMARA MUNICIPAL DE SANTA LUZIA DO ITANHI", "", "Santa Luzia do Itanhi",
                     "SE", "56.789.012/0001-43", "PRAÇA DOS TRÊS PODERES, 1", "CENTRO",
                     "49230-000", "(79) 3546-5500");
    list << customer(6, "PREFEITURA MUNICIPAL DE PALMEIRA DOS ÍNDIOS DO SUL",
                     "Estado de Alagoas", "Palmeira dos Índios do Sul", "AL", "67.890.123/0001-54",
                     "RUA MARECHAL DEODORO, 88", "CENTRO", "57600-000", "(82) 3421-6600");
    // Only installation 7 is online: its database is a host:path on the loopback address, and its
    // network server is that same address.
    Profile online =
        customer(7, "PREFEITURA MUNICIPAL DE SERRA DAS ARARAS", "Estado de São Paulo",
                 "Serra das Araras", "SP", "78.901.234/0001-65", "AV. BRASIL, 2000",
                 "JARDIM AMÉRICA", "13900-000", "(19) 3871-7700");
    online.online = true;
    online.onlineDatabase = QStringLiteral("127.0.0.1:/var/lib/firebird/3.0/data/TESSARA.FDB");
    online.networkServer = QStringLiteral("127.0.0.1");
    list << online;
    return list;
}

Profile g_profile;

} // namespace

int compiledInstallationNumber() { return TESSARA_INSTALACAO; }

const QList<Profile>& compiledProfiles() {
    // Built once on first use, in number order, and shared by every later call.
    static const QList<Profile> profiles = buildProfiles();
    return profiles;
}

const Profile& profile() { return g_profile; }

void setUpProfile(int installationNumber) {
    Session& s = session();
    // The year is set before the title below, which ends in it: with year 2019 the title ends in "
    // - 2019".
    s.exerciseMonth = QStringLiteral("01");
    s.exerciseYear = QStringLiteral("2019");

    Profile p;
    // An unknown number leaves every customer field of p empty, with installation number 0, while
    // the shared settings below are still applied.
    for (const Profile& candidate : compiledProfiles())
        if (candidate.installationNumber == installationNumber) p = candidate;
    p.applicationTitle = QStringLiteral("QUILLON Tessara - ") + s.exerciseYear;
    p.makerName = QStringLiteral("Quillon");
    p.maintenancePassword = QStringLiteral("QUARTZOBELHA");
    p.shiftCount = 5;
    // This is session state, not profile state: every setup resets the current asset key.
    s.currentAssetKey = QStringLiteral("1");
    p.rowColorA = QStringLiteral("clMoneyGreen");
    p.rowColorB = QStringLiteral("clWhite");
    p.columnHeaderColor = QStringLiteral("clSilver");
    p.onlineInfoAddress = QStringLiteral("https://www.quillon.com.br/tessara");
    p.makerCnpj = QStringLiteral("11.222.333/0001-81");
    p.makerTelephone = QStringLiteral("(82) 3300-2019");
    // Replaces the whole process record at once, so calling setUpProfile again with another number
    // drops every field of the previous profile.
    g_profile = p;
}
