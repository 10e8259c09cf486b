/*
 * Converts a db::Value to each target type by switching on kind(), whose numbering follows the
 * variant's alternative order, so each case's std::get reads the alternative it names. Nulls, and
 * kinds with no sensible conversion, yield the target's empty or zero value rather than failing.
 * Only toInt reports a failure, through ok.
 */
#include "db/value.h"

namespace db {

qint64 Value::toInt(bool* ok) const {
    if (ok) *ok = true;
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Integer: return std::get<qint64>(m_data);
    // Integer division truncates toward zero, so 12.99 gives 12 and -12.99 gives -12.
    case Kind::Money: return std::get<::Money>(m_data).cents() / 100;
    case Kind::Real: return qint64(std::get<double>(m_data));
    // Surrounding blanks are dropped first; on text like "12a", toLongLong sets ok to false and
    // returns 0.
    case Kind::Text: return std::get<QString>(m_data).trimmed().toLongLong(ok);
    default:
        if (ok) *ok = false;
        return 0;
    }
}

QString Value::toText() const {
    switch (kind()) {
    case Kind::Null: return {};
    case Kind::Integer: return QString::number(std::get<qint64>(m_data));
    case Kind::Text: return std::get<QString>(m_data);
    case Kind::Money: return std::get<::Money>(m_data).toDecimalString();
    case Kind::Date: return std::get<QDate>(m_data).toString(QStringLiteral("dd/MM/yyyy"));
    case Kind::Timestamp:
        return std::get<QDateTime>(m_data).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case Kind::Real: return QString::number(std::get<double>(m_data));
    // Bytes are read as Latin-1, one character per byte.
    case Kind::Bytes: return QString::fromLatin1(std::get<QByteArray>(m_data));
    }
    return {};
}

::Money Value::toMoney() const {
    switch (kind()) {
    case Kind::Money: return std::get<::Money>(m_data);
    // An integer is taken as whole units, so 15 becomes 1500 cents.
    case Kind::Integer: return ::Money::fromCents(std::get<qint64>(m_data) * 100);
    case Kind::Text: return ::Money::fromDecimal(std::get<QString>(m_data)).value_or(::Money());
    default: return {};
    }
}

QDate Value::toDate() const {
    if (kind() == Kind::Date) return std::get<QDate>(m_data);
    if (kind() == Kind::Timestamp) return std::get<QDateTime>(m_data).date();
    if (kind() == Kind::Text)
        return QDate::fromString(std::get<QString>(m_data), QStringLiteral("dd/MM/yyyy"));
    return {};
}

QDateTime Value::toDateTime() const {
    if (kind() == Kind::Timestamp) return std::get<QDateTime>(m_data);
    if (kind() == Kind::Date) return std::get<QDate>(m_data).startOfDay();
    return {};
}

QByteArray Value::toBytes() const {
    if (kind() == Kind::Bytes) return std::get<QByteArray>(m_data);
    if (kind() == Kind::Text) return std::get<QString>(m_data).toUtf8();
    return {};
}

} // namespace db
