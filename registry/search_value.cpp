/*
 * Converts a search box's text into a value of the column's type, after reshaping CPF, CNPJ and
 * user-code texts to match the way those columns are stored.
 */
#include "registry/search_value.h"

#include "util/format.h"
#include "util/routines.h"

namespace registry {

std::optional<db::Value> searchValue(const QString& text, const db::Field& field,
                                     const SearchRules& rules) {
    QString value = text;
    if (field.name == QLatin1String("CPF")) {
        // Only the digits are kept before the mask is applied, so a CPF typed with or without dots
        // and dash compares the same.
        value = routines::layIntoMask(routines::digitsOnly(text), QStringLiteral("###.###.###-##"));
    } else if (field.name == QLatin1String("CNPJ") && rules.cnpjMask) {
        // Letters count as well as digits since the alphanumeric CNPJ.
        value = routines::layIntoMask(routines::cnpjCharacters(text),
                                      QStringLiteral("##.###.###/####-##"));
    } else if (field.name == QLatin1String("IDUSUARIO") && rules.userCodePadding) {
        // A short code is zero-filled on the left: "7" becomes "0007"; a code of four or more
        // characters stays as typed.
        while (value.size() < 4)
            value.prepend(u'0');
    }
    // Integer, money and date columns give nullopt when their parse fails; every other type
    // returns the reshaped text itself, so it never fails.
    switch (field.type) {
    case db::Column::Type::Integer: {
        const auto v = fmt::parseInteger(value);
        return v ? std::optional<db::Value>(db::Value(*v)) : std::nullopt;
    }
    case db::Column::Type::Money: {
        const auto v = fmt::parseMoney(value);
        return v ? std::optional<db::Value>(db::Value(*v)) : std::nullopt;
    }
    case db::Column::Type::Date: {
        const auto v = fmt::parseDate(value);
        return v ? std::optional<db::Value>(db::Value(*v)) : std::nullopt;
    }
    default:
        return db::Value(value);
    }
}

} // namespace registry
