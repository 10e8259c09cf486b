#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// GDS codes the program reacts to.
namespace gds {
constexpr long uniqueKeyViolation = 335544665; // PRIMARY or UNIQUE KEY constraint
constexpr long foreignKeyViolation = 335544466;
constexpr long ioError = 335544344;             // file missing or unreadable
constexpr long networkError = 335544721;        // server unreachable
constexpr long transliterationFailed = 335544565;
} // namespace gds

// A failure reported by the database (or refused before reaching it). The screens never
// show serverText; they show their own fixed messages.
class Error : public std::runtime_error {
public:
    Error(long gdsCode, const QString& serverText, const QString& sql = {})
        : std::runtime_error(serverText.toStdString()), m_gds(gdsCode), m_text(serverText),
          m_sql(sql) {}
    long gdsCode() const { return m_gds; }
    const QString& serverText() const { return m_text; }
    const QString& sql() const { return m_sql; }
    bool isKeyViolation() const { return m_gds == gds::uniqueKeyViolation; }

private:
    long m_gds;
    QString m_text;
    QString m_sql;
};

} // namespace db
