#pragma once

#include "reports/report.h"
#include "reports/template.h"

namespace transfers {

// The two transfer terms: the movable assets (`TFrm_Documento1`) and the real estate
// (`TFrm_Documento2`) moved under one authorization.
enum class TermKind { Moveis, Imoveis };

// What a term prints besides its data: the installation's header lines, the place of the
// place-and-date line, and the user line of the page footer.
struct TermInputs {
    QString state;        // the profile's state line
    QString organization; // the profile's organization name
    QString exercise;     // "Exercício : " + exercise year
    QString place;        // "City (UF)"
    QString user;         // user code + " - " + user name
};

// From the profile and the session.
TermInputs termInputs();

// The term's layout: A4 portrait; the page header and the user footer on every page; the
// term body (titles, notice, the three framed rows and the heading row of the asset list)
// printed once; one line per department-history row carrying the authorization's number,
// by row number; and the closing block with the place-and-date line and the signature.
rpt::Template transferTerm(TermKind kind, const TermInputs& inputs);

// The term as a report, its title the term's name.
rpt::Report termReport(TermKind kind, const TermInputs& inputs);
QString termTitle(TermKind kind);

// Reads the term of this authorization number through the program's connection and shows
// it in the report preview. A number that names no authorization, or a failure reading,
// is told to the user and nothing is shown.
void runTerm(TermKind kind, const QString& number);

} // namespace transfers
