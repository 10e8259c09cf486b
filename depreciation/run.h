#pragma once

#include "db/connection.h"
#include "depreciation/rule.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <stdexcept>

// The monthly depreciation run of the movable assets: its preview, posting the month in one
// transaction, and taking the last month back.
namespace depreciation {

// A run or an undo that the rules refuse; the text is the user's message.
class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Thrown by a progress callback to abandon the work; nothing is kept.
class Abandoned : public std::runtime_error {
public:
    Abandoned() : std::runtime_error("depreciation abandoned") {}
};

struct EntryType {
    int code = 0;
    QString name;
};

// One asset's quota and the figures it had before the run.
struct Item {
    int asset = 0;
    int number = 0; // the entry's REGISTRO: the asset's highest + 1
    int group = 0;
    Money acquisition;
    Money residual;
    Money depreciation; // N_DEPRECIACAO before the run
    Money quota;
};

struct Plan {
    QDate month;
    int entryType = 0;
    QList<Item> items;
    Money total;
};

struct RunRecord {
    QDate month;
    int entryType = 0;
    QDateTime when;
    QString who;
    int assets = 0;
    Money total;
};

// Entry types of kind "1- Depreciação", by name.
QList<EntryType> depreciationTypes(db::Connection& connection);
std::optional<RunRecord> lastRun(db::Connection& connection);
// The month a new run may process: the one after the last run, or nullopt when any month may.
std::optional<QDate> nextMonth(db::Connection& connection);

// Checks the month and the entry type and computes every asset's quota; changes nothing.
Plan preview(db::Connection& connection, const QDate& month, int entryType);

// Posts the month whole or not at all: one transaction that sees the register as it was when
// it began, so a change made by another workstation meanwhile makes it fail and post nothing.
// With `confirmed` (the preview the user agreed to), a month whose assets or total came out
// different is refused. `progress` hears (done, total) and may throw Abandoned.
using Progress = std::function<void(int done, int total)>;
RunRecord post(db::Connection& connection, const QDate& month, int entryType, const QString& stamp,
               const Progress& progress = {}, const Plan* confirmed = nullptr);

// Deletes the entries of the last run and the run's record, in one transaction. Refused when
// one of its entries was changed or deleted by hand since.
RunRecord undoLast(db::Connection& connection, const Progress& progress = {});

// The message for a database failure during a run or an undo.
QString failureText(const db::Error& error);

} // namespace depreciation
