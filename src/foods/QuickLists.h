#pragma once

#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "foods/Food.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace foods {

// The eight quick-entry lists SdbFile/QLr1.txt ... QLr8.txt: one food name per line, GBK, CR LF
// line ends. A name is the 食物名称 of a food of the working food table. Each list holds one
// practical group of foods; every food that goes into the diet record joins the list of its
// group. The files are read and written afresh by every call.
class QuickLists {
  public:
    static constexpr int kCount = 8;

    struct List {
        int number;              // 1 ... 8
        QString fileName;        // "QLr1.txt"
        QString heading;         // grid heading; the vegetable lists have a second line
        QString subHeading;      // "（嫩茎叶花菜）" or empty
        QString groupName;       // the group's name in messages
        QString missingMessage;  // shown when the file is missing
        QStringList category1;   // a food belongs here when its 类别1 is one of these ...
        QStringList category2;   // ... or its 类别2 is one of these
    };

    // The lists in order 1 ... 8.
    static const std::array<List, kCount>& lists();
    static const List& list(int number);

    // The first list (1 ... 8) a food belongs to by its main or sub-category; 0 for none.
    static int listOf(const QString& category1, const QString& category2);
    static int listOf(const Food& food) { return listOf(food.category1, food.category2); }

    explicit QuickLists(const base::ProgramFolder& folder);

    // Full path of list n (an existing file is found ignoring case).
    QString path(int number) const;
    bool exists(int number) const { return read(number).has_value(); }

    // The names of list n, one per line, in file order; nullopt when the file is missing or
    // cannot be read.
    std::optional<QStringList> read(int number) const;
    // Replaces list n by the names (GBK, CR LF after every line), written atomically. False when
    // a name has no GBK form or the file cannot be written.
    bool write(int number, const QStringList& names) const;
    // Removes line `index` (from 0) of list n and writes the list back. False when the file is
    // missing (it is not created), has no such line or cannot be written.
    bool remove(int number, int index) const;

    enum class AddOutcome {
        Added,         // appended as the last line
        AlreadyThere,  // the list has the name already (letter case ignored); file unchanged
        NoList,        // the food belongs to no list, or has no name
        FileMissing,   // the list file is missing; it is not created
        Failed,        // the file could not be written
    };

    // Adds a food to the list of its group. With `warn` (adding names through the picker) a
    // name already there shows "“小米”在[谷薯豆类]中已经存在！" and a missing file shows the
    // list's message; without (entering a food into the record) nothing is shown.
    AddOutcome add(const QString& name, const QString& category1, const QString& category2,
                   bool warn, base::Prompter& prompter) const;
    AddOutcome add(const Food& food, bool warn, base::Prompter& prompter) const {
        return add(food.name, food.category1, food.category2, warn, prompter);
    }

  private:
    base::ProgramFolder folder_;
};

}  // namespace foods
