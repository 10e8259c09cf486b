/*
 * Builds each test database either empty through the connection's create() or by copying a
 * template file and opening the copy.
 */
#include "tests/support/test_database.h"

#include <QFile>
#include <stdexcept>

TestDatabase::TestDatabase() { m_connection.create(path()); }

TestDatabase::TestDatabase(const QString& templatePath) {
    if (!QFile::copy(templatePath, path()))
        throw std::runtime_error("could not copy the template database");
    m_connection.open(path());
}
