#pragma once

#include "registry/declaration.h"
#include "registry/registry_module.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

namespace registry {

class DataControl;
class DbGrid;
class SimpleSearch;

// The one registry screen: it realises the workflow (states, buttons, looks and locks,
// required-field check, save, delete, search tab, look-up pairs and pickers) for the
// declaration it is given. Screens of other subsystems add tabs and rules through the
// declaration's hooks and addTab().
class RegistryScreen : public QDialog {
    Q_OBJECT
public:
    explicit RegistryScreen(const Declaration& declaration, QWidget* parent = nullptr);
    ~RegistryScreen() override;

    const Declaration& declaration() const { return m_decl; }
    RegistryModule& module() { return *m_module; }
    db::Dataset& dados() { return m_module->dados(); }
    QTabWidget* tabs() const { return m_tabs; }
    SimpleSearch* simpleSearch() const { return m_search; } // none on sub-record screens
    QWidget* control(const QString& name) const;
    DataControl* dataControl(const QString& name) const;
    QPushButton* button(const QString& name) const;

    // Adds a page after the record's tabs; a search page is hidden while inserting or
    // editing.
    void addTab(QWidget* page, const QString& caption, bool searchPage);
    // Shows the record with this key on "Cadastro" in browse state.
    void openRecord(const db::Value& key);
    // Opens a search row: its texts (at most seven) go into the session's search slots and
    // the first, the key, is opened.
    void openSearchRow(const QStringList& texts);
    void focusControl(const QString& name);

    // The open screen of a registry, if any: at most one exists per registry.
    static RegistryScreen* liveScreen(const QString& screenClass);

public slots:
    void refreshState();  // `Botao_AtivaDesativa`
    void checkRequired(); // `Botao_Obrigatorios`
    void newRecord();
    void editRecord();
    void saveRecord();
    void cancelRecord();
    void deleteRecord();
    void closeScreen();
    void runPicker(int index);
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildRecordPage(const QString& tab);
    QWidget* makeControl(const FieldDecl& field);
    QWidget* makeKeyDisplay();
    QWidget* buildButtons();
    void installEnterFilter();
    QList<QWidget*> dataWidgets() const;
    bool flushControls();
    void focusNew();
    void runDuplicateLookup(const FieldDecl& field);
    void reopenRows(const db::Value& number);
    void reloadRowsAfterChange();
    // After a save or delete refused because someone else changed the record meanwhile.
    void reloadAfterConflict();

    const Declaration& m_decl;
    RegistryModule* m_module;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_titulo = nullptr;
    SimpleSearch* m_search = nullptr;
    QList<QWidget*> m_searchPages;
    DbGrid* m_rows = nullptr; // sub-records: every row of the asset
};

} // namespace registry
