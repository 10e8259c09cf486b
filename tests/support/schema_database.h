#pragma once

#include "tests/support/test_database.h"

// A fresh embedded database with the complete schema (tables, triggers, procedures) and the
// first user "0001" / "ADMIN". The schema is built once per test process into a template
// file; each instance copies it. The first user's password is enciphered with the profile's
// shift count; the compiled profile is set up first if nothing set one up yet.
class SchemaDatabase : public TestDatabase {
public:
    SchemaDatabase();
};
