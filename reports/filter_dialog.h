#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace rpt {

// A filter dialog as data: the record it asks for, the look-up list that picks it, and the
// report each selector value runs with that record.
struct FilterSpec {
    QString name;                   // "TFrm_PorDepartamento"
    QString title;                  // "Informe o Departamento"
    QString codeLabel;              // "Código" ("Autorização" for the authorizations)
    QString nameLabel;              // "Departamento"
    QString lookup;                 // "TFrm_PesquisaDepartamento"
    QString missing;                // second line of the message when nothing was chosen
    std::array<int, 2> reports{};   // for selectors 1 and 2; 0 runs nothing
    QString headingPrefix;          // "Departamento : "
    bool supplierDocuments = false; // read-only "CPF" and "CNPJ" boxes
};

// The dialogs by name; nullptr for an unknown name.
const FilterSpec* findFilter(const QString& name);
// Every dialog, in menu order.
const QList<FilterSpec>& filterSpecs();

// The filter heading a dialog prints for a report and a code given by hand (the headless
// export): looked up in the dialog's look-up list; empty when the code is not there.
QString headingFor(int report, const QString& code, db::Connection& connection);

// Read-only code and name boxes filled from the look-up list ("..."), "&Visualizar" running
// the selector's report with the chosen record, "&Fechar". The dialog stays open for
// another choice.
class FilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit FilterDialog(const FilterSpec& member, QWidget* parent = nullptr);

    QLineEdit* code() const { return m_code; }
    QLineEdit* name() const { return m_name; }
    QLineEdit* cpf() const { return m_cpf; }
    QLineEdit* cnpj() const { return m_cnpj; }
    QPushButton* pickButton() const { return m_pick; }
    QPushButton* viewButton() const { return m_view; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pick();
    void view();

    const FilterSpec& m_spec;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_cpf = nullptr;
    QLineEdit* m_cnpj = nullptr;
    QPushButton* m_pick;
    QPushButton* m_view;
    QPushButton* m_close;
};

} // namespace rpt
