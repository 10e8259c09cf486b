#pragma once

#include "db/connection.h"

#include <QString>
#include <QTemporaryDir>

// A fresh embedded database in a temporary directory, removed when the object dies.
class TestDatabase {
public:
    // Empty database (no tables).
    TestDatabase();
    QString path() const { return m_dir.filePath(QStringLiteral("TESSARA.FDB")); }
    QString dir() const { return m_dir.path(); }
    db::Connection& connection() { return m_connection; }

protected:
    // A copy of the database file `templatePath`, opened.
    explicit TestDatabase(const QString& templatePath);

private:
    QTemporaryDir m_dir;
    db::Connection m_connection;
};
