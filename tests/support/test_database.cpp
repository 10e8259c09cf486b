#include "tests/support/test_database.h"

TestDatabase::TestDatabase() { m_connection.create(path()); }
