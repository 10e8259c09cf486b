/*
 * Reads a Firebird database's system tables and turns its schema into sorted lines of text. tables
 * maps each user table to its column descriptions plus a primary-key entry. foreignKeys, triggers
 * and procedures each give one line per object. Each function runs its own query on the given
 * connection, and the functions share no state.
 */
#include "tests/support/catalogue.h"

namespace catalogue {

namespace {

// Builds a short type code from the column row. Index 2 is the type number and index 3 the
// sub-type, in the order tables() selects them, and unlisted types give 'type' plus the number.
QString typeCode(const db::Row& r) {
    const int type = int(r[2].toInt());
    const int subType = int(r[3].toInt());
    QString code;
    switch (type) {
    case 8:
        code = QStringLiteral("I");
        break;
    case 12:
        code = QStringLiteral("D");
        break;
    case 35:
        code = QStringLiteral("TS");
        break;
    case 16:
        // This type gives N only with scale -2 and precision 15; any other pair is marked with a
        // question mark.
        code = r[4].toInt() == -2 && r[5].toInt() == 15 ? QStringLiteral("N")
                                                        : QStringLiteral("BIGINT?");
        break;
    case 37:
        // The code carries the character length, so length 60 gives V60, and a character set other
        // than 53 is appended.
        code = QStringLiteral("V%1").arg(r[6].toInt());
        if (r[9].toInt() != 53) code += QStringLiteral("/charset%1").arg(r[9].toInt());
        break;
    case 261:
        // Sub-type 1 gives T and any other sub-type gives B. A T with a segment length other than
        // 80 has that length appended.
        code = subType == 1 ? QStringLiteral("T") : QStringLiteral("B");
        if (subType == 1 && r[8].toInt() != 80)
            code += QStringLiteral("/segment%1").arg(r[8].toInt());
        break;
    default:
        code = QStringLiteral("type%1").arg(type);
    }
    // A set null flag appends '!', so V60! means a required column of length 60.
    if (r[7].toInt() == 1) code += u'!';
    return code;
}

} // namespace

QMap<QString, QStringList> tables(db::Connection& c) {
    QMap<QString, QStringList> out;
    const auto columns = c.query(QStringLiteral(
        "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
        "F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
        "F.RDB$CHARACTER_LENGTH, RF.RDB$NULL_FLAG, F.RDB$SEGMENT_LENGTH, "
        "F.RDB$CHARACTER_SET_ID FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "WHERE R.RDB$SYSTEM_FLAG = 0"));
    for (const db::Row& r : columns.rows)
        out[r[0].toText()] << r[1].toText() + u' ' + typeCode(r);
    // Columns are sorted before the key entry is appended, so PK(...) stays the last item of its
    // table.
    for (QStringList& list : out)
        list.sort();
    // Key columns come in field-position order, so a composite key reads in its declared order,
    // such as PK(IDA,IDB). A table with no primary key gets no PK entry.
    const auto keys =
        c.query(QStringLiteral("SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) "
                               "FROM RDB$RELATION_CONSTRAINTS RC "
                               "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                               "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                               "ORDER BY RC.RDB$RELATION_NAME, S.RDB$FIELD_POSITION"));
    QMap<QString, QStringList> keyColumns;
    for (const db::Row& r : keys.rows)
        keyColumns[r[0].toText()] << r[1].toText();
    for (auto it = keyColumns.cbegin(); it != keyColumns.cend(); ++it)
        out[it.key()] << QStringLiteral("PK(%1)").arg(it.value().join(u','));
    return out;
}

QStringList foreignKeys(db::Connection& c) {
    QStringList out;
    const auto r = c.query(QStringLiteral(
        "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(RC.RDB$RELATION_NAME), "
        "TRIM(S.RDB$FIELD_NAME), TRIM(P.RDB$RELATION_NAME), TRIM(REF.RDB$DELETE_RULE), "
        "TRIM(REF.RDB$UPDATE_RULE) FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
        "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = REF.RDB$CONST_NAME_UQ "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
    // Each line names the constraint, the child table and column, the parent table, and the delete
    // and update rules. A key over several columns gives one line per column.
    for (const db::Row& row : r.rows)
        out << QStringLiteral("%1 %2(%3) -> %4 delete %5 update %6")
                   .arg(row[0].toText(), row[1].toText(), row[2].toText(), row[3].toText(),
                        row[4].toText(), row[5].toText());
    out.sort();
    return out;
}

QStringList triggers(db::Connection& c) {
    QStringList out;
    const auto r = c.query(
        QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                       "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS "
                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    // Type and position are printed as raw numbers, and a null inactive flag counts as active.
    for (const db::Row& row : r.rows)
        out << QStringLiteral("%1 %2 type %3 position %4 %5")
                   .arg(row[0].toText(), row[1].toText())
                   .arg(row[2].toInt())
                   .arg(row[3].toInt())
                   .arg(row[4].toInt() ? QStringLiteral("inactive") : QStringLiteral("active"));
    out.sort();
    return out;
}

QStringList procedures(db::Connection& c) {
    QMap<QString, QStringList> outputs;
    const auto r = c.query(QStringLiteral(
        "SELECT TRIM(P.RDB$PROCEDURE_NAME), TRIM(A.RDB$PARAMETER_NAME), A.RDB$PARAMETER_TYPE "
        "FROM RDB$PROCEDURES P LEFT JOIN RDB$PROCEDURE_PARAMETERS A "
        "ON A.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME "
        "WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, A.RDB$PARAMETER_TYPE, "
        "A.RDB$PARAMETER_NUMBER"));
    for (const db::Row& row : r.rows) {
        QStringList& list = outputs[row[0].toText()];
        // The left join gives a null parameter name for a procedure without parameters, so it
        // still appears with empty parentheses. Type 0 parameters are prefixed 'in ', and the
        // order by type lists them first.
        if (!row[1].isNull())
            list << (row[2].toInt() == 0 ? QStringLiteral("in ") : QString()) + row[1].toText();
    }
    QStringList out;
    for (auto it = outputs.cbegin(); it != outputs.cend(); ++it)
        out << QStringLiteral("%1(%2)").arg(it.key(), it.value().join(u','));
    return out;
}

} // namespace catalogue
