#pragma once

#include "registry/declaration.h"

// Shorthands for writing the registry declarations.
namespace registry::catalogue::detail {

// A CNPJ: twelve capital letters or digits, then two check digits.
inline constexpr const char* kCnpjMask = "AA.AAA.AAA/AAAA-##";

FieldDecl text(const char* control, const char* column, const char* label);
FieldDecl masked(const char* control, const char* column, const char* label, const char* mask);
FieldDecl formatted(const char* control, const char* column, const char* label, const char* format);
FieldDecl memo(const char* control, const char* column, const char* label);
FieldDecl list(const char* control, const char* column, const char* label,
               const QStringList& items);
FieldDecl valueList(const char* control, const char* column, const char* label,
                    const QStringList& items);
// A masked CPF or CNPJ: digits-only keys (and capital letters in a CNPJ), check digits verified when it changes, and a
// look-up, when the focus leaves it, of another record of the declaration's table carrying
// the same number (the message is followed by that record's key in keyFormat).
FieldDecl taxpayer(const char* control, const char* column, const char* label, TaxpayerCheck check,
                   const Declaration& d, const char* message, const char* keyFormat);

QStringList federalUnits();     // the 27, "AC" to "TO"
QStringList budgetUnitStates(); // the six of the budget units

// Names, table, key and the queries every registry has: the record by key (:UM) and the
// numbering statement.
Declaration registry(const char* name, const char* title, const char* table, const char* key,
                     const char* keyFormat, const QStringList& columns);

// The search tab's list: every row ordered by key, the key first (titled "Código", in the
// key's format), then the given columns in their order, the name column read upper-cased
// under its own name and the others as stored.
void searchList(Declaration& d, const char* nameColumn, const QList<SearchColumn>& columns);

// A default of zero for an amount or a count.
DefaultValue zero(const char* column);

// A registry that others refer to through a look-up pair and a picker button.
struct Related {
    const char* screen; // the screen the picker opens
    const char* lookup; // the look-up dataset: key and name of every row, by name
    const char* table;
    const char* key; // also the referring column
    const char* nameColumn;
    const char* codeFormat; // of the code edit
    const char* label;      // of the look-up list
};

inline constexpr Related kResponsaveis{"TFrm_Responsaveis", "cdsResponsaveis", "RESPONSAVEIS",
                                       "IDRESPONSAVEL",     "RESPONSAVEL",     "000000",
                                       "Responsável"};
inline constexpr Related kSeguradoras{"TFrm_Seguradoras", "cdsSeguradoras", "SEGURADORAS",
                                      "IDSEGURADORA",     "SEGURADORA",     "000000",
                                      "Seguradora"};
inline constexpr Related kUnidades{"TFrm_Unidades", "cdsUnidades", "UNIDADES", "IDUNIDADE",
                                   "UNIDADE",       "000",         "Unidade"};
inline constexpr Related kPrincipalMoveis{"TFrm_PrincipalMoveis",
                                          "cdsPrincipalMoveis",
                                          "PRINCIPALMOVEIS",
                                          "IDPRINCIPAL",
                                          "PRINCIPAL",
                                          "000",
                                          "Principal - Grupo Móveis"};

// The code edit ("Código") and the look-up list over the referring column, in that order.
QList<FieldDecl> lookupPair(const Related& related, const char* codeControl,
                            const char* listControl);
// The look-up dataset of the pair and the picker button, with this caption, beside it.
void addPicker(Declaration& d, const Related& related, const char* caption);

} // namespace registry::catalogue::detail
