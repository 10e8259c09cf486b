#pragma once

#include "util/money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <variant>

namespace db {

// One typed value read from or bound to the database. Money stays exact (integer cents);
// text blobs arrive as Text, binary blobs as Bytes.
class Value {
public:
    enum class Kind { Null, Integer, Text, Money, Date, Timestamp, Real, Bytes };

    Value() = default;
    Value(int v) : m_data(qint64(v)) {}
    Value(qint64 v) : m_data(v) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char* v) : m_data(QString::fromUtf8(v)) {}
    Value(::Money v) : m_data(v) {}
    Value(const QDate& v) { if (v.isValid()) m_data = v; }
    Value(const QDateTime& v) { if (v.isValid()) m_data = v; }
    Value(double v) : m_data(v) {}
    Value(const QByteArray& v) : m_data(v) {}
    static Value null() { return Value(); }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Conversions used throughout: a null gives the empty/zero value; text holding a
    // number converts to it (COALESCE(MAX(ID),'0') comes back as text).
    qint64 toInt(bool* ok = nullptr) const;
    QString toText() const;
    ::Money toMoney() const;
    QDate toDate() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    bool operator==(const Value& o) const { return m_data == o.m_data; }

private:
    std::variant<std::monostate, qint64, QString, ::Money, QDate, QDateTime, double, QByteArray>
        m_data;
};

} // namespace db
