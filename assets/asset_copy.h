#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace assets {

// Writes copies of one movable asset: each a new asset with the next key, every column of
// the source, and the source's components and department history renumbered from 1. Each
// copy is undone whole when the database refuses any part of it, so a copy exists whole or
// not at all; the copies of one call share one commit.
class AssetCopier {
public:
    explicit AssetCopier(db::Connection& connection);

    struct Batch {
        int written = 0;
        int failed = 0;
        qint64 firstKey = 0; // of the copies written, 0 when none
        qint64 lastKey = 0;
    };
    // Writes `count` copies of the asset. Throws db::Error when the statement itself fails
    // (a lost connection): then none of these copies is stored.
    Batch copy(qint64 source, int count);

private:
    QString m_statement;
    qint64 m_lastKey = 0; // where the search for the highest key starts
    db::Connection& m_connection;
};

} // namespace assets
