#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace assets {

// Writes copies of one movable asset: each a new asset with the next key, every column of
// the source, and the source's components and department history renumbered from 1. A copy
// is one statement, so the database keeps it whole or not at all.
class AssetCopier {
public:
    explicit AssetCopier(db::Connection& connection);
    // Writes one copy of the asset and gives its key; throws db::Error when the database
    // refuses any part of it (nothing of that copy is then stored).
    qint64 copy(qint64 source);

private:
    QString m_statement;
    db::Connection& m_connection;
};

} // namespace assets
