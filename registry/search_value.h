#pragma once

#include "db/dataset.h"

#include <optional>

namespace registry {

// Which of the optional adaptations of a typed search text apply to a list.
struct SearchRules {
    bool cnpjMask = true;         // a CNPJ column compares the characters laid into its mask
    bool userCodePadding = false; // IDUSUARIO compares the code zero-filled to four characters
};

// The typed text as a value of the search column's type, after the column's rules (a CPF
// column compares the digits laid into its mask); empty when it does not convert.
std::optional<db::Value> searchValue(const QString& text, const db::Field& field,
                                     const SearchRules& rules = {});

} // namespace registry
