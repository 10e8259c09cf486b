#pragma once

// What every benchmark program starts with: screens built without a display unless one was
// chosen, and the register named on the command line.

#include <QFileInfo>
#include <QString>
#include <QTextStream>
#include <optional>

namespace bench {

// Before the application object is made.
inline void useOffscreenUnlessChosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The absolute path of the database given as the first argument; nothing (after the usage
// line) when there is no such file.
inline std::optional<QString> databaseArgument(int argc, char** argv, const char* program) {
    if (argc < 2 || !QFileInfo(QString::fromLocal8Bit(argv[1])).isFile()) {
        QTextStream(stderr) << "Uso: " << program
                            << " BANCO.FDB  (crie-o com tessara-admin seed-bench)\n";
        return std::nullopt;
    }
    return QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
}

} // namespace bench
