/*
 * Exports one-day diet documents into meal-planning tables. exportDocument requires calculation
 * mode with workspace 0 shown, checks the archive's members before loading, loads the document and
 * hands over to exportDay. exportDay checks the day, then appends a dish record and ingredient
 * records for each breakfast, lunch or dinner dish, and last a day record, all in one transaction
 * group that is committed only at the end. Every problem goes through problem(), which appends it
 * and passes the whole error list to onProblem. Units converts energy to kcal and amounts to grams
 * per person, and FoodNames finds the food-name rows that supply short names and side-food
 * classes.
 */
#include "exchange/MealPlanExport.h"

#include "archive/Archive.h"
#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/Prompter.h"
#include "exchange/Messages.h"
#include "nutrition/Catalogue.h"
#include "record/Documents.h"
#include "record/Meals.h"
#include "record/Session.h"
#include "record/WorkspaceEvaluation.h"
#include "record/Workspaces.h"
#include "settings/Profile.h"
#include "settings/WorkspaceSettingsFile.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <cmath>
#include <optional>

namespace exchange {

namespace {

using base::names::PlanMeal;
namespace col = nutrition::columns;

// The limit on a day name's length in GBK bytes, where each Chinese character takes two, so at
// most 10 Chinese characters.
constexpr int kMaxNameBytes = 20;
// The side-food classes go into the day record's fields from this position (0-based) on.
constexpr int kFirstSideField = 6;
// Up to 30 side classes, in fields 6 to 35, and never past the end of the record.
constexpr int kSideFields = 30;

// A field of the meal tables, the record column it sums and the decimals it keeps (-1: as
// summed).
struct NutrientField {
    const char16_t* name;
    int column;
    // -1 keeps the sum unrounded; the order of kNutrients is the order in which fields are
    // appended to a dish record.
    int decimals;
};

constexpr std::array<NutrientField, 21> kNutrients{{
    {u"蛋白质", col::kProtein, 1},
    {u"脂肪", col::kFat, 1},
    {u"碳水化合物", col::kCarbohydrate, 1},
    {u"膳食纤维", col::kFibre, 1},
    {u"胆固醇", col::kCholesterol, -1},
    {u"维生素A", col::kVitaminA, -1},
    {u"硫胺素", col::kB1, 2},
    {u"核黄素", col::kB2, 2},
    {u"尼克酸", col::kNiacin, 1},
    {u"维生素C", col::kVitaminC, 1},
    {u"维生素E", col::kVitaminE, 2},
    {u"钙", col::kCalcium, -1},
    {u"磷", col::kPhosphorus, -1},
    {u"钾", col::kPotassium, -1},
    {u"钠", col::kSodium, 1},
    {u"镁", col::kMagnesium, -1},
    {u"铁", col::kIron, 1},
    {u"锌", col::kZinc, 1},
    {u"硒", col::kSelenium, 1},
    {u"铜", col::kCopper, 1},
    {u"锰", col::kManganese, 1},
}};

// The pagoda groups whose foods name the side-food classes of a day.
const QSet<QString>& sideFoodGroups() {
    static const QSet<QString> kGroups = {QStringLiteral("薯类"),     QStringLiteral("大豆类"),
                                          QStringLiteral("豆类"),     QStringLiteral("蔬菜类"),
                                          QStringLiteral("畜禽肉类"), QStringLiteral("鱼虾类"),
                                          QStringLiteral("奶类"),     QStringLiteral("蛋类")};
    return kGroups;
}

// Only breakfast, lunch and dinner have meal tables; any other meal gives nullopt, and its dishes
// are reported and skipped.
std::optional<PlanMeal> planMeal(const QString& meal) {
    if (meal == record::kBreakfast)
        return PlanMeal::Breakfast;
    if (meal == record::kLunch)
        return PlanMeal::Lunch;
    if (meal == record::kDinner)
        return PlanMeal::Dinner;
    return std::nullopt;
}

QString field(const NutrientField& f) {
    return QString::fromUtf16(f.name);
}

// The tolerance used when comparing a day's protein and fat against rows already written.
bool same(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

// What the day's document is written in, to turn its values into kcal and grams per person.
struct Units {
    nutrition::EnergyUnit energy = nutrition::EnergyUnit::Kcal;
    double gramsPerUnit = 1;
    int diners = 1;

    double kcal(const std::optional<double>& v) const {
        return nutrition::energyToKcal(v.value_or(0), energy);
    }
    // A missing amount counts as 0; e.g. 3 units of 50 g shared by 2 diners give 3 × 50 / 2 = 75
    // g.
    double gramsPerPerson(const std::optional<double>& amount) const {
        return amount.value_or(0) * gramsPerUnit / diners;
    }
};

// The food-name table in memory: rows by food name (the first of a name) and by short name.
struct FoodNames {
    QList<store::Row> rows;
    QHash<QString, int> byName;

    // If the table cannot be read, the rows stay empty and every lookup finds nothing.
    explicit FoodNames(const store::Table& table) {
        if (const store::Result<QList<store::Row>> all = table.rows())
            rows = *all;
        // Entries are inserted forwards, then reassigned backwards, so the index each name ends
        // with is its lowest.
        for (int i = 0; i < rows.size(); ++i)
            byName.insert(rows.at(i).text(QStringLiteral("食物名称")), i);
        // QHash::insert keeps the last; the first of a name wins.
        for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i)
            byName[rows.at(i).text(QStringLiteral("食物名称"))] = i;
    }
    const store::Row* find(const QString& name) const {
        const auto it = byName.constFind(name);
        // The pointer points into `rows` and is valid only while this FoodNames exists.
        return it == byName.constEnd() ? nullptr : &rows.at(*it);
    }
};

// What the members of a document archive say it is: the problem that keeps it from being
// exported as one day, or an empty text for a one-day document. Read before the document is
// opened, so a week document never replaces the session's days.
QString documentProblem(const QString& path) {
    base::NonInteractivePrompter quiet;
    const std::optional<archive::Listing> listing = archive::list(path, quiet);
    if (!listing)
        return messages::kNotUnpacked;
    if (listing->entries.isEmpty())
        return messages::kEmptyArchive;
    const QString prefix = base::names::modePrefix(base::names::Mode::Calculation);
    // Looks for a member whose name contains the settings file name of `stem`, ignoring case.
    const auto holds = [&](const QString& stem) {
        const QString member = base::names::settingsFile(stem);
        for (const archive::ListEntry& e : listing->entries) {
            if (e.name.contains(member, Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    // Settings for the plain prefix make it a one-day document, settings for a numbered day make
    // it a multi-day document, and anything else is reported as not opened.
    if (holds(prefix))
        return QString();
    for (int n = 0; n < record::Workspaces::kDayCount; ++n) {
        if (holds(prefix + QString::number(n)))
            return messages::kMultiDay;
    }
    return messages::kNotOpened;
}

}  // namespace

QString stapleClass(const QString& dishName) {
    // The table is built once, on the first call.
    static const QHash<QString, QString> kClasses = [] {
        QHash<QString, QString> h;
        for (const char16_t* n :
             {u"米饭", u"大米饭", u"二米饭", u"豆饭", u"红豆饭", u"红小豆饭", u"馒头", u"花卷",
              u"窝头", u"金银卷", u"发糕", u"丝糕", u"黄玉面发糕", u"发面饼", u"麻酱花卷", u"烙饼",
              u"烧饼", u"面包", u"果酱面包"})
            h.insert(QString::fromUtf16(n), messages::kUsualStaple);
        h.insert(QStringLiteral("馅饼"), QStringLiteral("馅饼"));
        for (const char16_t* n : {u"水饺", u"饺子"})
            h.insert(QString::fromUtf16(n), QStringLiteral("饺子"));
        for (const char16_t* n : {u"面条", u"打卤面", u"牛肉面", u"鸡丝面", u"炸酱面"})
            h.insert(QString::fromUtf16(n), QStringLiteral("面条"));
        h.insert(QStringLiteral("包子"), QStringLiteral("包子"));
        return h;
    }();
    return kClasses.value(dishName);
}

QStringList mealPlanDocuments(const QString& folder, const QString& extension) {
    QStringList documents;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        // The comparison is case-sensitive, so "a.UCA" is not taken when the extension is ".Uca".
        if (name.endsWith(extension, Qt::CaseSensitive))
            documents.append(dir.filePath(name));
    }
    return documents;
}

bool useCalculationMode(record::Session& session) {
    // Outside label mode the session is left as it is; otherwise the mode is switched and
    // workspace 0 is opened without prompting.
    if (!session.labelMode())
        return true;
    base::NonInteractivePrompter quiet;
    session.setMode(base::names::Mode::Calculation);
    return session.workspaces().openWorkspace(0, quiet);
}

bool writeErrorList(const QString& path, const QStringList& lines) {
    // The folder is created first; QSaveFile replaces the file only on commit, and false comes
    // back if opening or committing fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return file.commit();
}

MealPlanExport::MealPlanExport(record::Session& session, MealPlanTables& target)
    : session_(session), target_(target) {}

QStringList MealPlanExport::errorList() const {
    return QStringList{messages::kErrorHead, messages::kErrorRule} + problems_;
}

void MealPlanExport::problem(const QString& line) {
    problems_.append(line);
    if (onProblem)
        onProblem(errorList());
}

bool MealPlanExport::exportDocument(const QString& path) {
    const QFileInfo info(path);
    base::NonInteractivePrompter quiet;
    record::Workspaces& ws = session_.workspaces();
    // The document is loaded into workspace 0, so the session must be in calculation mode with
    // that workspace shown; a failure is reported as not unpacked.
    if (!useCalculationMode(session_) || (ws.current() != 0 && !ws.switchTo(0, quiet).opened)) {
        problem(info.fileName() + messages::kNotUnpacked);
        return false;
    }
    if (const QString wrong = documentProblem(path); !wrong.isEmpty()) {
        problem(info.fileName() + wrong);
        return false;
    }
    record::Documents documents(session_);
    const record::DocumentOutcome loaded =
        documents.load(path, record::LoadMode::CommandLine, quiet, 0);
    if (!loaded.done) {
        problem(info.fileName() + messages::kNotUnpacked);
        return false;
    }
    // Any loaded kind other than a single day is refused.
    if (loaded.kind != record::DocumentKind::Day) {
        problem(info.fileName() + messages::kMultiDay);
        return false;
    }
    // Workspace 0 is shown again after loading, because exportDay reads the current workspace.
    if (ws.current() != 0 && !ws.switchTo(0, quiet).opened) {
        problem(info.fileName() + messages::kNotUnpacked);
        return false;
    }
    // The day is named by the file name without its last extension, e.g. "周一.Uca" gives "周一".
    return exportDay(info.completeBaseName());
}

bool MealPlanExport::exportDay(const QString& name) {
    record::Workspaces& ws = session_.workspaces();
    const QList<record::MasterRow> dishes = ws.allDishRows();
    // Only the first dish is checked for the ingredient-list name.
    if (!dishes.isEmpty() && dishes.first().dishName.contains(messages::kIngredientListDish)) {
        problem(name + messages::kIngredientList);
        return false;
    }
    if (base::gbkLength(name) > kMaxNameBytes) {
        problem(name + messages::kNameTooLong);
        return false;
    }

    const settings::Profile profile = ws.settings(ws.current()).read();
    Units units;
    units.energy =
        nutrition::energyUnitFromName(profile.energyUnitName).value_or(nutrition::EnergyUnit::Kcal);
    units.gramsPerUnit = nutrition::gramsPerUnit(profile.weightUnitName);
    // Diners are at least 1, so the per-person division never divides by 0; an unknown energy unit
    // is taken as kcal.
    units.diners = std::max(1, profile.diners);

    const nutrition::Evaluation day = record::evaluateWholeWorkspace(session_).evaluation;
    if (!day.computed) {
        problem(name + messages::kTotalsMissing);
        return false;
    }
    const nutrition::Totals& totals = day.totals;
    // The day's energy is rounded half-even to whole kcal; protein and fat stay as shown.
    const int energy =
        static_cast<int>(base::roundHalfEven(units.kcal(totals.value(col::kEnergy)), 0));
    const double protein = totals.shown(col::kProtein);
    const double fat = totals.shown(col::kFat);

    const store::Result<QList<store::Row>> written = target_.days.rows();
    if (!written) {
        problem(name + messages::dayNotWritten(written.message()));
        return false;
    }
    // A day is refused when a written day has the same number (BH), or the same energy, protein
    // and fat.
    for (const store::Row& r : *written) {
        if (r.text(QStringLiteral("BH")) == name) {
            problem(name + messages::kDuplicateName);
            return false;
        }
        if (static_cast<int>(r.number(QStringLiteral("能量"))) == energy &&
            same(r.number(QStringLiteral("蛋白质")), protein) &&
            same(r.number(QStringLiteral("脂肪")), fat)) {
            problem(name + messages::kDuplicateContent);
            return false;
        }
    }
    // The empty-dishes check comes after the duplicate checks, so a duplicate is reported first.
    if (dishes.isEmpty()) {
        problem(name + messages::kNoDishes);
        return false;
    }

    const QList<record::DetailRow> entries = ws.allFoodRows();
    FoodNames foodNames(target_.foodNames);
    // All tables join the group before any write, so a return through `fail` leaves the group
    // uncommitted.
    store::TransactionGroup group;
    const auto fail = [&](const store::Status& s) {
        problem(name + messages::dayNotWritten(s.message()));
        return false;
    };
    for (store::Table* t : {&target_.days, &target_.foodNames}) {
        if (store::Status s = group.add(*t); !s)
            return fail(s);
    }
    for (int i = 0; i < MealPlanTables::kPlanMeals; ++i) {
        if (store::Status s = group.add(target_.dishes[i]); !s)
            return fail(s);
        if (store::Status s = group.add(target_.ingredients[i]); !s)
            return fail(s);
    }

    // The dishes of breakfast, lunch and dinner, each with its ingredients.
    const int dishCount = static_cast<int>(dishes.size());
    int dishesDone = 0;
    for (const record::MasterRow& dish : dishes) {
        if (onDish)
            onDish(dishesDone++, dishCount);
        // A dish with no meal or a whole-day meal stops the day; a snack dish below is only
        // reported, and the day goes on.
        if (dish.meal.isEmpty() || dish.meal == record::kWholeDay) {
            problem(name + messages::wholeDayDish(dish.dishName));
            return false;
        }
        const std::optional<PlanMeal> meal = planMeal(dish.meal);
        if (!meal) {
            problem(name + messages::snackDish(dish.meal, dish.dishName));
            continue;
        }
        // The link joins a dish record with its ingredients; two dishes of the same name in one
        // day share a link.
        const QString link = name + dish.dishName;
        QList<const record::DetailRow*> foods;
        for (const record::DetailRow& e : entries) {
            if (e.hasName() && e.link == dish.link)
                foods.append(&e);
        }
        if (foods.isEmpty()) {
            problem(messages::dishWithoutFoods(name, dish.meal));
            return false;
        }
        double energySum = 0;
        // Indexed directly by record column number, hence one slot more than the column count.
        std::array<double, nutrition::kRecordColumns + 1> sums{};
        store::Table& ingredients = target_.ingredientsOf(*meal);
        for (const record::DetailRow* e : foods) {
            const store::Row* known = foodNames.find(e->name);
            const store::Result<qint64> added = ingredients.append({
                {QStringLiteral("关联"), link},
                {QStringLiteral("原料名称"), e->name},
                {QStringLiteral("用量"), units.gramsPerPerson(e->amount)},
                {QStringLiteral("单位"), messages::kGrams},
                {QStringLiteral("原料简称"),
                 known ? known->text(QStringLiteral("SwName")) : QString()},
            });
            if (!added)
                return fail(added.status());
            // Energy is rounded to whole kcal per ingredient before summing; e.g. 120.4 and 80.6
            // give 120 + 81 = 201.
            energySum += base::roundHalfEven(units.kcal(e->value(col::kEnergy)), 0);
            for (const NutrientField& f : kNutrients) {
                const double v = e->value(f.column).value_or(0);
                // Magnesium is rounded to whole numbers per ingredient; the other nutrients are
                // summed unrounded.
                sums[f.column] += f.column == col::kMagnesium ? base::roundHalfEven(v, 0) : v;
            }
        }
        store::Values record = {{QStringLiteral("编号"), name},
                                {QStringLiteral("名称"), dish.dishName},
                                {QStringLiteral("关联"), link},
                                {QStringLiteral("能量"), static_cast<int>(energySum)}};
        for (const NutrientField& f : kNutrients) {
            const double v = sums[f.column];
            record.append(
                {field(f), f.decimals < 0 ? v : base::roundHalfEven(v, f.decimals) + 0.0});
        }
        if (const store::Result<qint64> added = target_.dishesOf(*meal).append(record); !added)
            return fail(added.status());
    }

    // The closing call reports every dish done.
    if (onDish)
        onDish(dishCount, dishCount);

    // The day record: its staple class, side-food classes and totals.
    const store::Layout& layout = target_.days.layout();
    // Fields that are never set stay null QVariants.
    QVariantList values(layout.fieldCount());
    values[layout.indexOf(QStringLiteral("BH"))] = name;
    QString staple = messages::kUsualStaple;
    // The last dish that has a staple class sets the staple; with none, the usual staple is kept.
    for (const record::MasterRow& dish : dishes) {
        if (const QString c = stapleClass(dish.dishName); !c.isEmpty())
            staple = c;
    }
    values[layout.indexOf(QStringLiteral("主食1"))] = staple;
    QSet<QString> used;
    for (const record::DetailRow& e : entries) {
        // Breakfast foods never give side classes.
        if (!e.hasName() || e.meal == record::kBreakfast)
            continue;
        const store::Row* known = foodNames.find(e.name);
        // Only foods whose 类别3 group is a side-food group count.
        if (!known || !sideFoodGroups().contains(known->text(QStringLiteral("类别3"))))
            continue;
        const QString side = known->text(QStringLiteral("SwName"));
        if (side.isEmpty())
            continue;
        const store::Result<QList<store::Row>> named =
            target_.foodNames.rows({{QStringLiteral("SwName"), side}});
        if (!named)
            return fail(named.status());
        bool marked = false;
        // The last row of the short name is marked with "*" unless some row of it already is; this
        // runs for every qualifying food, even a repeated class.
        for (const store::Row& r : *named) marked = marked || r.text(QStringLiteral("Bji")) == u"*";
        if (!marked && !named->isEmpty()) {
            if (store::Status s = target_.foodNames.update(
                    named->last().rowid(), {{QStringLiteral("Bji"), QStringLiteral("*")}});
                !s)
                return fail(s);
        }
        // Each class is recorded once, in the first empty field from position 6 on.
        if (used.contains(side))
            continue;
        used.insert(side);
        for (int i = kFirstSideField; i < kFirstSideField + kSideFields && i < values.size(); ++i) {
            if (values.at(i).toString().isEmpty()) {
                values[i] = side;
                break;
            }
        }
    }
    values[layout.indexOf(QStringLiteral("能量"))] = energy;
    // The day's totals as the intake page shows them: each meal-table field from its column.
    for (const NutrientField& f : kNutrients)
        values[layout.indexOf(field(f))] = totals.shown(f.column) + 0.0;
    // The day record is appended last, then the group is committed; a commit failure is reported
    // like any write failure.
    if (store::Result<qint64> added = target_.days.appendByPosition(values); !added)
        return fail(added.status());
    if (store::Status s = group.commit(); !s)
        return fail(s);
    return true;
}

}  // namespace exchange
