#pragma once

#include "db/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace registry {

class RegistryModule;
class RegistryScreen;

enum class ControlKind { Edit, Memo, List, ValueList, Lookup, Picture };
enum class TaxpayerCheck { None, Cpf, Cnpj };

// Looking, when the focus leaves the control, for another record with the same CPF or CNPJ.
// The statement takes the typed value and the current key as parameters.
struct DuplicateLookup {
    QString sql;
    int completeLength = 0;
    QString message;   // followed by the other record's key
    QString keyFormat; // empty: the key as stored
};

// One record control, in definition order (also the order of the required-field check).
struct FieldDecl {
    QString control; // objectName: its first and last letters give the role
    QString column;
    QString label;
    ControlKind kind = ControlKind::Edit;
    QString mask;      // entry mask, "###.###.###-##"
    QString format;    // display format of the column, "000000", "###,###,##0.00"
    QStringList items; // plain list: the texts; value list: "1- Federal" storing "1"
    QString lookup;    // look-up list: name of the look-up dataset
    bool upperCase = true;
    bool digitsOnly = false; // key filter: digits, Backspace and Enter
    bool password = false;
    TaxpayerCheck check = TaxpayerCheck::None;
    std::optional<DuplicateLookup> duplicate;
    int width = 0; // pixels; 0: from the column's size
    QString tab;   // empty: "Cadastro"; otherwise the caption of an extra tab
};

// A read-only list of key and name of every row of a related table, sorted by name.
struct LookupDecl {
    QString name; // "cdsResponsaveis"
    QString sql;
    QString keyField;
    QString nameField;
};

// A button beside a look-up pair that opens the related registry's screen.
struct PickerDecl {
    QString caption;    // "Alt+&1"
    QString screen;     // class name of the screen it opens
    QString column;     // filled with that screen's current key
    QString lookup;     // look-up dataset reloaded afterwards
    QString objectName; // empty: derived from the caption
};

struct SearchColumn {
    QString field;
    QString title; // empty: the field name
    QString format;
    std::optional<Qt::Alignment> alignment = std::nullopt; // empty: numbers right, texts left
};

struct DefaultValue {
    QString column;
    std::function<db::Value()> value;
};

enum class Numbering {
    AfterInsertAndBeforePost, // integer key drawn at "&Novo" and again before posting
    BeforePostOnly,           // integer key drawn only before posting
    UserCode,                 // four-digit text drawn at "&Novo" after the stamp
    Typed,                    // typed by the user
};

// The few rules a registry adds to the common workflow.
struct Hooks {
    std::function<void(RegistryScreen&)> afterNew;       // after "&Novo" appended
    std::function<void(RegistryScreen&)> afterEditStart; // after "&Alterar" put into edit
    // Save step 2; false stops the save (the check has shown its message).
    std::function<bool(RegistryScreen&)> preSave;
    // After a successful save, before the screen returns to browse.
    std::function<void(RegistryScreen&)> afterSave;
    // After a save that failed past the pre-save checks (the record is editable again).
    std::function<void(RegistryScreen&)> saveFailed;
    // Adds what the declaration cannot describe (extra tabs such as a compound search).
    std::function<void(RegistryScreen&)> build;
    // Replaces the numbering statement (per-parent numbering of sub-records).
    std::function<db::Value(RegistryModule&)> nextKey;
    // After a value of the record changed (the data module's on-change events).
    std::function<void(RegistryModule&, const QString& field)> fieldChanged;
};

// The rows of one asset, numbered within it: the screen opens on the session's current
// asset key, lists every row of that asset in a read-only grid under the edited row, and
// numbers a new row with the numbering statement followed by that key.
struct SubRecordDecl {
    QString parentColumn; // "IDBEMM"
    // Followed by the parent key as displayed ("005"); its columns fill headerColumns in order.
    QString headerSql;
    QStringList headerColumns;
    QList<SearchColumn> gridColumns;
    bool reloadAfterChange = false; // the list is read again after save, cancel and delete
};

// Everything that makes one registry screen and its data module.
struct Declaration {
    QString screenClass; // "TFrm_CentrosCustos"
    QString moduleClass; // "TdmCentrosCustos"
    QString title;       // caption of `Titulo`
    QString table;
    QString keyColumn;
    QString keyFormat; // "000", "000000"; empty: as stored
    QString keyLabel = QStringLiteral("Código"); // beside the generated key `ddd`
    Numbering numbering = Numbering::AfterInsertAndBeforePost;
    QString numberingSql;
    db::Value firstKey = db::Value(1); // the record shown when the screen opens

    QString recordDataset = QStringLiteral("cdsDados");
    QString editSql;   // one record by key, parameter :UM
    QString searchSql; // every record, ordered by key

    QList<FieldDecl> fields;
    // Controls in the order the required-field check examines them; empty: the fields'.
    QStringList requiredOrder;
    QString focusNew;
    QString focusEdit;
    QList<DefaultValue> defaults;

    QList<SearchColumn> searchColumns;
    QString searchTabCaption = QStringLiteral("Pesquisa");
    QString reloadLinkName = QStringLiteral("Clique1");
    bool searchCnpjRule = true;      // typed CNPJ searched as "##.###.###/####-##"
    bool searchUserCodeRule = false; // typed code completed to four digits

    QList<LookupDecl> lookups;
    QList<PickerDecl> pickers;
    Hooks hooks;
    std::optional<SubRecordDecl> subRecord;
    // Shown when the database refuses a delete (an error during it shows the common text).
    QString deleteRefused = QStringLiteral("Atenção, exclusão cancelada!");

    // The key is shown read-only in `ddd` unless the user types it.
    bool showsKeyDisplay() const {
        return !subRecord && (numbering == Numbering::AfterInsertAndBeforePost ||
                              numbering == Numbering::BeforePostOnly);
    }
    const FieldDecl* findField(const QString& control) const {
        for (const FieldDecl& f : fields)
            if (f.control == control) return &f;
        return nullptr;
    }
};

} // namespace registry
