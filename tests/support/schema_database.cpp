#include "tests/support/schema_database.h"

#include "core/profile.h"
#include "db/schema.h"

namespace {

// Builds the template once; it lives in a directory removed when the process ends.
const QString& templatePath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        if (profile().shiftCount == 0) setUpProfile();
        const QString p = dir.filePath(QStringLiteral("TEMPLATE.FDB"));
        db::Connection c;
        schema::createDatabase(c, p, profile().shiftCount);
        c.close();
        return p;
    }();
    return path;
}

} // namespace

SchemaDatabase::SchemaDatabase() : TestDatabase(templatePath()) {}
