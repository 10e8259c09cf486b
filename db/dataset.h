#pragma once

#include "db/connection.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {

// One field of a cached dataset: what the server says about the column plus the settings
// the data module gives it (display format, entry mask, required, read-only).
struct Field {
    QString name;
    Column::Type type = Column::Type::Other;
    int size = 0; // characters of a text column; 0 when unlimited
    int scale = 0;
    QString displayFormat; // "000", "###,###,##0.00" ...; also used while the value is typed
    QString editMask;      // "###.###.###-##" ...; read by the controls
    bool required = false;
    bool readOnly = false; // a companion from a join or an expression: never written back
};

// Settings a data module gives a field by name; they survive closing and reopening.
struct FieldSettings {
    QString displayFormat;
    QString editMask;
    std::optional<bool> required;
    std::optional<bool> readOnly;
};

// A query's rows held in memory with a current record, an editing state and a log of
// pending changes that is applied to one table. An UPDATE finds its row by the key fields
// and the original values of the columns it changes, a DELETE by the key fields and the
// original values of every column it read (binary blobs aside): a row changed or deleted
// meanwhile by another workstation is then not found, and the change is refused instead of
// overwriting the other one.
// The screens' cdsDados, cdsPesquisa, cdsBusca and look-up lists are all of this kind.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };
    using Hook = std::function<void(Dataset&)>;
    using FieldHook = std::function<void(Dataset&, const QString& field)>;
    // Draws a new key into `values` (a new row's values in field order) after the database
    // refused the row for its key; false when the key cannot be drawn again.
    using KeyRedraw = std::function<bool(Dataset&, Row& values)>;

    // Why the last applyUpdates() stopped.
    enum class ApplyFailure {
        None,
        ChangedElsewhere, // the row was changed or deleted meanwhile by someone else
        KeyViolation,     // a new row's key is taken (after every redraw allowed)
        ConnectionLost,   // nothing was stored; the connection reattaches on next use
        Other,
    };
    static constexpr int keyRedraws = 3; // fresh keys tried after a refused new row

    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    // The connection the statements run on: the program's one connection unless set.
    void setConnection(Connection* connection) { m_connection = connection; }
    Connection& connection() const;

    // The statement with named parameters (":UM"); parameters keep their values across
    // changes of the text when the names stay.
    void setCommandText(const QString& sql);
    const QString& commandText() const { return m_sql; }
    QStringList paramNames() const { return m_paramNames; }
    void setParam(const QString& name, const Value& value);
    Value param(const QString& name) const;

    void setUpdateTable(const QString& table) { m_updateTable = table.toUpper(); }
    const QString& updateTable() const { return m_updateTable; }
    void setKeyFields(const QStringList& fields);
    const QStringList& keyFields() const { return m_keyFields; }
    FieldSettings& fieldSettings(const QString& field) { return m_settings[field.toUpper()]; }

    void open();
    void close();
    void refresh() {
        close();
        open();
    }
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Insert || m_state == State::Edit; }

    int fieldCount() const { return int(m_fields.size()); }
    const Field& field(int index) const { return m_fields[index]; }
    int fieldIndex(const QString& name) const; // -1 when absent; case-insensitive

    int recordCount() const { return int(m_order.size()); }
    bool isEmpty() const { return m_order.isEmpty(); }
    int recNo() const { return m_current; } // position in the current order, -1 when none
    void setRecNo(int position);

    Value value(const QString& field) const;
    Value value(int position, int field) const;
    // The value as text in the field's display format (empty for null).
    QString displayText(const QString& field) const;
    QString displayText(int position, int field) const;
    // Texts of every field of a row in display format, in field order.
    QStringList rowTexts(int position) const;

    // Only while inserting or editing. setValue converts text to the field's type and
    // throws db::Error when it cannot; setText returns false instead.
    void setValue(const QString& field, const Value& value);
    bool setText(const QString& field, const QString& text);
    // Converts a typed text to a value of the field's type; empty optional when it cannot.
    std::optional<Value> parseText(const Field& field, const QString& text) const;

    void append();
    void edit();
    void post();
    void cancel();
    void remove();
    // The current record is not in the database yet: being inserted, or inserted and
    // still waiting to be applied.
    bool isNewRecord() const;

    // Applies the pending changes in the order they were made; stops when more than
    // maxErrors failed (a negative maxErrors never stops). Failed changes stay pending.
    // Returns the number of failed changes.
    int applyUpdates(int maxErrors);
    // Discards every pending change: rows come back as they were read.
    void cancelUpdates();
    int changeCount() const { return int(m_log.size()); }
    ApplyFailure lastFailure() const { return m_lastFailure; }
    // The database's error behind the last failure, when there was one.
    const std::optional<Error>& lastError() const { return m_lastError; }

    // In-memory order by one field, ascending; an empty name restores the order read.
    void sortBy(const QString& field);
    const QString& sortField() const { return m_sortField; }
    bool locate(const QString& field, const Value& value);
    // Moves to the first row, in the current order, whose value is greater than or equal
    // to the given one. Returns false (and stays) when there is none.
    bool locateNearest(const QString& field, const Value& value);
    // Orders two values of a field's type; null first.
    static int compare(const Value& a, const Value& b, Column::Type type);

    void onAfterInsert(Hook hook) { m_afterInsert.append(std::move(hook)); }
    void onAfterEdit(Hook hook) { m_afterEdit.append(std::move(hook)); }
    void onBeforePost(Hook hook) { m_beforePost.append(std::move(hook)); }
    void onFieldChange(FieldHook hook) { m_fieldChange.append(std::move(hook)); }
    void onKeyCollision(KeyRedraw hook) { m_keyRedraw = std::move(hook); }

signals:
    void rowsChanged();           // the set or the order of the rows changed
    void recordChanged();         // the current record, its values or the state changed
    void fieldChanged(int field); // one value of the current record changed

private:
    enum class Status { Unmodified, Inserted, Modified, Deleted };
    struct Record {
        quint64 id = 0;
        Row values;
        Row original;
        Status status = Status::Unmodified;
    };

    Record* currentRecord();
    const Record* currentRecord() const;
    int recordIndex(quint64 id) const;
    Value coerce(const Field& field, const Value& value) const;
    void logChange(quint64 id);
    ApplyFailure applyOne(Record& record);
    ApplyFailure insertOne(Record& record);
    QList<Value> keyValues(const Record& record) const;
    void locateBy(const Record& record, bool changedOnly, QStringList* where,
                  QList<Value>* params) const;
    void resort(quint64 keepId);
    void checkEditing(const char* operation) const;

    Connection* m_connection = nullptr;
    QString m_sql;
    QStringList m_paramNames;
    QHash<QString, Value> m_params;
    QString m_updateTable;
    QStringList m_keyFields;
    QHash<QString, FieldSettings> m_settings;

    State m_state = State::Inactive;
    QList<Field> m_fields;
    QList<Record> m_records; // in the order read and appended
    QList<Record> m_deleted; // removed rows waiting to be applied
    QList<int> m_order;      // indexes into m_records in the current order
    QList<quint64> m_log;    // ids of records with pending changes, in order of change
    int m_current = -1;
    int m_returnPosition = -1; // where cancelling an insert goes back to
    Row m_buffer;              // values of the current record while inserting or editing
    quint64 m_nextId = 1;
    QString m_sortField;

    QList<Hook> m_afterInsert, m_afterEdit, m_beforePost;
    QList<FieldHook> m_fieldChange;
    KeyRedraw m_keyRedraw;
    ApplyFailure m_lastFailure = ApplyFailure::None;
    std::optional<Error> m_lastError;
};

} // namespace db
