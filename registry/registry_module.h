#pragma once

#include "db/dataset.h"
#include "registry/declaration.h"

#include <QObject>

namespace registry {

// The data module of a registry screen (`Tdm...`): the record dataset (`cdsDados`), the
// search list (`cdsPesquisa`), the ad-hoc dataset (`cdsBusca`) and the look-up lists, with
// the rules that run in the record's events: key numbering, audit stamps, defaults, CPF
// and CNPJ validation and the user-code completion.
class RegistryModule : public QObject {
    Q_OBJECT
public:
    RegistryModule(const Declaration& declaration, QObject* parent = nullptr);

    const Declaration& declaration() const { return m_decl; }
    db::Dataset& dados() { return *m_dados; }
    db::Dataset& pesquisa() { return *m_pesquisa; }
    db::Dataset& busca() { return *m_busca; }
    db::Dataset* lookup(const QString& name) const;

    // Runs a statement through cdsBusca, binding the values to its :NAMES in order, and
    // gives its first row (empty when there is none).
    db::Row runBusca(const QString& sql, const QList<db::Value>& params = {});
    // Closes the record dataset and opens it on the record with this key.
    void openRecord(const db::Value& key);
    void openLookups();
    void reloadLookup(const QString& name);
    // The registry's next key: its numbering statement's result plus one.
    db::Value nextKey();
    // Sub-records: the asset they belong to (the session's current asset key), and opening
    // its rows.
    static qint64 parentKey();
    void openRows();

    // "CPF - NAME" of the logged-in user.
    static QString stamp();

private:
    void numberKey();
    void afterInsert();
    void fieldChanged(const QString& field);
    void fillHeader();

    const Declaration& m_decl;
    db::Dataset* m_dados;
    db::Dataset* m_pesquisa;
    db::Dataset* m_busca;
    QList<db::Dataset*> m_lookups;
};

} // namespace registry
