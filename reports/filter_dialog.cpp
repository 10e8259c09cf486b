/*
 * Builds the filter dialog described by a FilterSpec and computes the same heading without any
 * dialog. "..." runs the spec's look-up and copies the choice from session().lookup into the
 * read-only boxes. "&Visualizar" uses session().reportSelector to pick one of the spec's two
 * report numbers and runs that listing with the code and a heading made of prefix, code, " - " and
 * name. headingFor does the same without a window: it opens the look-up's query, locates the code
 * in its first column and builds that heading from the located row.
 */
#include "reports/filter_dialog.h"

#include "core/messages.h"
#include "core/session.h"
#include "db/dataset.h"
#include "reports/catalogue.h"
#include "reports/lookup_list.h"
#include "reports/report_runner.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace rpt {

namespace {

QLineEdit* readOnlyBox(QWidget* parent, const QString& objectName, int characters) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    // Room for the given number of average characters plus two: 12 characters get 14 widths.
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * (characters + 2));
    return box;
}

} // namespace

// Only the first spec listing the report is tried. An unknown look-up, an unparsable code or a
// code not in the list returns an empty heading at once, without trying other specs.
QString headingFor(int report, const QString& code, db::Connection& connection) {
    for (const FilterSpec& member : filterSpecs()) {
        if (std::ranges::find(member.reports, report) == member.reports.end()) continue;
        const LookupSpec* lookup = findLookup(member.lookup);
        if (!lookup) return {};
        db::Dataset list;
        list.setConnection(&connection);
        list.setCommandText(lookup->sql);
        for (const LookupSpec::GridColumn& c : lookup->columns)
            if (!c.format.isEmpty()) list.fieldSettings(c.field).displayFormat = c.format;
        list.open();
        const QString key = lookup->columns.first().field;
        const int f = list.fieldIndex(key);
        const auto value = f < 0 ? std::nullopt : list.parseText(list.field(f), code.trimmed());
        if (!value || !list.locate(key, *value)) return {};
        const LookupResult chosen = chosenRow(*lookup, list);
        return member.headingPrefix + chosen.code + QStringLiteral(" - ") + chosen.name;
    }
    return {};
}

// m_spec keeps a reference, so member must outlive the dialog. The entries of filterSpecs() are
// function statics.
FilterDialog::FilterDialog(const FilterSpec& member, QWidget* parent)
    : QDialog(parent), m_spec(member) {
    setObjectName(member.name);
    setWindowTitle(member.title);
    m_code = readOnlyBox(this, QStringLiteral("LCodigo"), 12);
    m_name = readOnlyBox(this, QStringLiteral("LNome"), 50);
    m_pick = new QPushButton(QStringLiteral("..."), this);
    m_pick->setObjectName(QStringLiteral("BotaoPesquisa"));
    m_view = new QPushButton(QStringLiteral("&Visualizar"), this);
    m_view->setObjectName(QStringLiteral("BotaoVisualizar"));
    m_close = new QPushButton(QStringLiteral("&Fechar"), this);
    m_close->setObjectName(QStringLiteral("BotaoFechar"));
    // With no auto-default button, Enter reaches keyPressEvent instead of pressing a default
    // button.
    for (QPushButton* b : {m_pick, m_view, m_close})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(member.codeLabel, this), 0, 0);
    grid->addWidget(new QLabel(member.nameLabel, this), 0, 1);
    grid->addWidget(m_code, 1, 0);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(m_pick, 1, 2);
    // Only the supplier spec gets these boxes. Elsewhere m_cpf and m_cnpj stay null, which pick
    // checks.
    if (member.supplierDocuments) {
        m_cpf = readOnlyBox(this, QStringLiteral("LCPF"), 14);
        m_cnpj = readOnlyBox(this, QStringLiteral("LCNPJ"), 18);
        grid->addWidget(new QLabel(QStringLiteral("CPF"), this), 2, 0);
        grid->addWidget(new QLabel(QStringLiteral("CNPJ"), this), 2, 1);
        grid->addWidget(m_cpf, 3, 0);
        grid->addWidget(m_cnpj, 3, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_view);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_pick, &QPushButton::clicked, this, &FilterDialog::pick);
    connect(m_view, &QPushButton::clicked, this, &FilterDialog::view);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts on "..." so the first Enter opens the look-up.
    m_pick->setFocus(Qt::OtherFocusReason);
}

// Enter moves on to the next control; on a button it presses it.
void FilterDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            focusNextChild();
        // Returning without calling the base class stops QDialog from treating Enter as accept.
        return;
    }
    QDialog::keyPressEvent(event);
}

void FilterDialog::pick() {
    try {
        if (!runLookup(m_spec.lookup)) return; // closed without a choice: keep the boxes
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Atenção, não foi possível abrir a pesquisa."),
                    MessageService::Icon::Error);
        return;
    }
    const LookupResult& result = session().lookup;
    m_code->setText(result.code);
    m_name->setText(result.name);
    if (m_cpf) m_cpf->setText(result.text1);
    if (m_cnpj) m_cnpj->setText(result.text2);
}

void FilterDialog::view() {
    if (m_code->text().isEmpty()) {
        showMessage(QStringLiteral("Atenção, procedimento cancelado!\n") + m_spec.missing,
                    MessageService::Icon::Warning);
        return;
    }
    const int selector = session().reportSelector;
    // Selector 1 takes reports[0] and 2 takes reports[1]. Any other selector, a 0 entry or an
    // unknown listing returns without a message. Example: selector 2 on a spec with reports {44,
    // 0} does nothing.
    const int number = selector == 1 || selector == 2 ? m_spec.reports[selector - 1] : 0;
    const Listing* listing = number ? findListing(number) : nullptr;
    if (!listing) return;
    // Both buttons are off while the listing runs, so it cannot be started twice or the dialog
    // closed under it.
    m_view->setEnabled(false);
    m_close->setEnabled(false);
    runListing(*listing, m_code->text(),
               m_spec.headingPrefix + m_code->text() + QStringLiteral(" - ") + m_name->text());
    m_view->setEnabled(true);
    m_close->setEnabled(true);
}

} // namespace rpt
