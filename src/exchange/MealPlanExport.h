#pragma once

#include "exchange/MealPlanTables.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace record {
class Session;
}

namespace exchange {

// Exports one-day documents into a meal-planning database: per day a day record (its staple and
// side-food classes and its daily totals) and per dish of breakfast, lunch and dinner a dish
// record with its nutrient sums and a record per ingredient. Energy is written in kcal and
// amounts in grams per person, whatever the units of the document. Each day is written whole in
// one go, or not at all.
//
// The documents are read into the session given, which must be a private one (its program
// folder a copy made for the export): each replaces its first day workspace.
class MealPlanExport {
  public:
    MealPlanExport(record::Session& session, MealPlanTables& target);

    // Reads the document at `path` and exports its day under its file name. Every problem is
    // added to the error list; true when the day was written.
    bool exportDocument(const QString& path);
    // Exports the day of the session's first workspace under `name`.
    bool exportDay(const QString& name);

    // The error list: its head, then a line per problem (document name and problem).
    QStringList errorList() const;
    const QStringList& problems() const { return problems_; }
    // Heard after each problem is added, with the whole list (to save it).
    std::function<void(const QStringList&)> onProblem;
    // Heard before each dish of a day is exported (`done` of `total` dishes so far), and once
    // more when the day's dishes are done.
    std::function<void(int done, int total)> onDish;

  private:
    void problem(const QString& line);

    record::Session& session_;
    MealPlanTables& target_;
    QStringList problems_;
};

// Puts the session into calculation mode (the mode of the documents an export takes) with its
// first day workspace open; false when that workspace cannot be opened.
bool useCalculationMode(record::Session& session);

// The documents of a folder an export takes: files whose extension is exactly `extension`
// (".Uca", compared with case), in name order.
QStringList mealPlanDocuments(const QString& folder, const QString& extension);

// Writes the error list to `path` (UTF-8, a line each), replacing the file in one step.
bool writeErrorList(const QString& path, const QStringList& lines);

// The staple class a dish name stands for ("饺子" for "水饺"); empty for other dishes.
QString stapleClass(const QString& dishName);

}  // namespace exchange
