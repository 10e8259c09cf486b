#pragma once

#include <QString>
#include <array>

// What the screens hand to one another during a run. Nothing of it is saved.
struct LookupResult {
    QString code;
    QString name;
    QString text1;
    QString text2;
};

struct Session {
    QString exerciseMonth = QStringLiteral("01");
    QString exerciseYear = QStringLiteral("2019");
    QString userCode;
    QString userName;
    QString userCpf;
    bool administrator = false;
    bool loginDone = false;
    QString workingDirectory;
    int reportSelector = 0; // 1 real estate, 2 movable
    QString reportTitle;
    LookupResult lookup;
    QString currentAssetKey = QStringLiteral("1");
    bool saveAllowed = false;
    std::array<QString, 7> searchSlots;
};

// The process-wide session.
Session& session();
