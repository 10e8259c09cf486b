#pragma once

#include <QString>
#include <QStringList>

// The installation profile: which organization this copy was built for and how it reaches
// its database. Compiled in; read-only once set up.
struct Profile {
    int installationNumber = 0;
    QString organizationName;
    QString stateLine; // "Estado de ..." or empty
    QString city;
    QString stateAbbreviation;
    bool online = false;
    QString onlineDatabase; // "host:path"
    QString networkServer;
    QString networkSeparator;
    QStringList exercises; // "MM/YYYY", in the order the login offers them

    QString applicationTitle;
    QString makerName;
    QString maintenancePassword;
    int shiftCount = 0;
    QString rowColorA;
    QString rowColorB;
    QString columnHeaderColor;
    QString onlineInfoAddress; // opened by "Informações on-line"

    // Carried for the installation's records; nothing reads them.
    QString versionText, cnpj, address, district, postalCode, telephone, bankName, bankAccount,
        makerCnpj, makerTelephone;
};

// The compiled installation number (CMake cache variable TESSARA_INSTALACAO).
int compiledInstallationNumber();
// Every compiled profile, numbered 1 to 7.
const QList<Profile>& compiledProfiles();

// The process-wide profile; set up by setUpProfile() before any window exists.
const Profile& profile();
// Sets the session defaults and copies the selected profile into the process record.
// Tests may pass another installation number.
void setUpProfile(int installationNumber = compiledInstallationNumber());
