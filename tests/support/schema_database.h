#pragma once

#include "db/connection.h"

#include <QString>
#include <QTemporaryDir>

// A fresh embedded database in a temporary directory with the complete schema (tables,
// triggers, procedures) and the first user "0001" / "ADMIN", removed when the object dies.
// The schema is built once per test process into a template file; each instance copies it.
// The first user's password is enciphered with the profile's shift count; the compiled
// profile is set up first if nothing set one up yet.
class SchemaDatabase {
public:
    SchemaDatabase();
    QString path() const { return m_dir.filePath(QStringLiteral("TESSARA.FDB")); }
    QString dir() const { return m_dir.path(); }
    db::Connection& connection() { return m_connection; }

private:
    QTemporaryDir m_dir;
    db::Connection m_connection;
};
