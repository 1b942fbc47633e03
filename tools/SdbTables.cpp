/*
 * Builds the rows of the shipped tables of SdbFile/ and writes them into a program folder.
 * shippedTables pairs each file with its layout and rows. writeShippedTable turns one entry into a
 * table file in a single transaction, and writeShippedTables builds each table in a temporary
 * folder before copying it over the target. Entries marked keepExisting ship empty and are skipped
 * when the target already opens with the expected layout, so only the tables with content are
 * rewritten every time.
 */
#include "SdbTables.h"

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "foods/Categories.h"
#include "nutrition/Catalogue.h"
#include "nutrition/ReferenceData.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/TableFiles.h"
#include "store/Transaction.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <array>

namespace datatool {

store::Values firstStartProfile() {
    // r = 1 ... 37. Energy, protein, fat and carbohydrate are computed for this man; the rest are
    // the adult male intakes of the reference table, choline (r = 35) 500 mg and biotin (r = 36)
    // 40 μg included, as published.
    static const std::array<double, nutrition::kReferencePositions> kReference = {
        2140, 80.3, 59.5, 326.2, 25, 0,   800, 10,   14,   80,  1.4,  1.4, 1.4,
        2.4,  100,  5,    400,   15, 800, 720, 2000, 1500, 330, 2300, 12,  120,
        12.5, 60,   0.8,  1.5,   30, 4.5, 100, 310,  500,  40,  55};
    store::Values v = {
        {QStringLiteral("Name"), nutrition::kProfileRowName},
        {QStringLiteral("人数"), 1},
        {QStringLiteral("性别"), QStringLiteral("男")},
        {QStringLiteral("年龄"), QStringLiteral("18")},
        {QStringLiteral("年龄段"), QStringLiteral("18～")},
        {QStringLiteral("劳动强度"), QStringLiteral("轻体力")},
        {QStringLiteral("孕妇"), QStringLiteral("")},
        {QStringLiteral("孕期"), QStringLiteral("")},
        {QStringLiteral("乳母"), QStringLiteral("")},
        {QStringLiteral("身高"), 169},
        {QStringLiteral("体重"), 70.8},
        {QStringLiteral("BZTZ"), 64.0},
        {QStringLiteral("BMI"), QStringLiteral("")},
        {QStringLiteral("健康评价"), QStringLiteral("-")},
    };
    // Positions are 1-based while the array is 0-based: position r takes its field name from
    // referencePosition(r) and its value from kReference[r - 1]. These values follow the fixed
    // fields above, in position order.
    for (int r = 1; r <= nutrition::kReferencePositions; ++r) {
        v.append({QString::fromUtf8(nutrition::referencePosition(r).field),
                  kReference.at(static_cast<size_t>(r - 1))});
    }
    return v;
}

QList<store::Values> standardWeightRows() {
    struct Age {
        double height, weight;
        int energy;  // 0: none (from 12 years on)
    };
    // Ages 1 ... 18: height cm, weight kg, energy kcal.
    static const Age kGirls[18] = {
        {75, 9.4, 800},       {87.2, 11.92, 1000},  {95.6, 14.13, 1200},  {103.1, 16.17, 1250},
        {110.2, 18.26, 1300}, {116.6, 20.37, 1450}, {122.5, 22.64, 1550}, {128.5, 25.25, 1700},
        {134.1, 28.19, 1800}, {140.1, 31.76, 1900}, {146.6, 36.1, 2050},  {152.4, 40.77, 0},
        {156.3, 44.79, 0},    {158.6, 47.83, 0},    {159.8, 49.82, 0},    {160.1, 50.81, 0},
        {160.3, 51.2, 0},     {160.6, 51.41, 0},
    };
    static const Age kBoys[18] = {
        {76.5, 10.05, 900},   {88.5, 12.54, 1100},  {96.8, 14.65, 1250},  {104.1, 16.64, 1300},
        {111.3, 18.98, 1400}, {117.7, 21.26, 1600}, {124, 24.06, 1700},   {130, 27.33, 1850},
        {135.4, 30.46, 2000}, {140.2, 33.74, 2050}, {145.3, 37.69, 2350}, {151.9, 42.49, 0},
        {159.5, 48.08, 0},    {165.9, 53.37, 0},    {169.8, 57.08, 0},    {171.6, 59.35, 0},
        {172.3, 60.68, 0},    {172.7, 61.4, 0},
    };
    QList<store::Values> rows;
    // Girls are written first, then boys, giving 36 rows. Age0 holds the age for girls and Age1
    // holds it for boys, with the other column 0. For example, the boy of 5 becomes Age0 0, Age1
    // 5, SG_SD 111.3, TZ_SD 18.98, NL_SD 1400.
    for (bool male : {false, true}) {
        const Age* ages = male ? kBoys : kGirls;
        for (int age = 1; age <= 18; ++age) {
            const Age& a = ages[age - 1];
            // An energy of 0 is stored as a null value rather than 0, so from age 12 on (array
            // index 11) NL_SD is empty.
            rows.append({{QStringLiteral("Age0"), male ? 0 : age},
                         {QStringLiteral("Age1"), male ? age : 0},
                         {QStringLiteral("SG_SD"), a.height},
                         {QStringLiteral("TZ_SD"), a.weight},
                         {QStringLiteral("NL_SD"), a.energy ? QVariant(a.energy) : QVariant()}});
        }
    }
    return rows;
}

QList<store::Values> foodCategoryRows() {
    QList<store::Values> rows;
    for (const foods::MainCategory& main : foods::mainCategories()) {
        // There is one row per sub-category, in the order mainCategories lists the mains and each
        // main lists its subs. A main with no subs gives no row.
        for (const QString& sub : main.subs)
            rows.append({{QStringLiteral("类别1"), main.name}, {QStringLiteral("类别2"), sub}});
    }
    return rows;
}

QList<ShippedTable> shippedTables() {
    namespace names = base::names;
    namespace layouts = store::layouts;
    // The three tables with rows are rewritten on every staging. The three empty ones have
    // keepExisting set, so a filled table already in the folder survives.
    return {
        {names::kProfile, layouts::profile(), {firstStartProfile()}, false},
        {names::kStandardWeights, layouts::standardWeights(), standardWeightRows(), false},
        {names::kFoodCategories, layouts::foodCategories(), foodCategoryRows(), false},
        {names::kSearchList, layouts::searchList(), {}, true},
        {names::kRecentFoods, layouts::recentFoods(), {}, true},
        {names::kDishNames, layouts::dishNames(), {}, true},
    };
}

namespace {

// Whether `path` is a table of `layout` that opens.
bool isUsable(const QString& path, const store::Layout& layout) {
    if (!QFileInfo(path).isFile())
        return false;
    store::Table table;
    // A file that fails to open, or whose layout differs from the expected one, counts as unusable
    // and is replaced by an empty table.
    return table.open(path, store::OpenMode::ReadOnly).ok() && table.layout() == layout;
}

}  // namespace

store::Status writeShippedTable(const QString& path, const ShippedTable& shipped) {
    store::Table table;
    if (auto s = table.create(path, shipped.layout, store::OpenMode::Scratch); !s)
        return s;
    // All rows go in under one transaction, and a failing append returns before the commit.
    store::Transaction tx(table);
    for (const store::Values& row : shipped.rows) {
        if (auto id = table.append(row); !id)
            return id.status();
    }
    if (auto s = tx.commit(); !s)
        return s;
    table.close();
    return store::Status();
}

store::Status writeShippedTables(const QString& programDir) {
    const base::ProgramFolder folder(programDir);
    // The temporary folder and everything built in it are removed when scratch goes out of scope
    // on return.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return store::Status::failure(store::ErrorCode::Io,
                                      QStringLiteral("cannot create a temporary folder"));
    }
    for (const ShippedTable& shipped : shippedTables()) {
        const QString target = folder.path(shipped.file);
        if (shipped.keepExisting && isUsable(target, shipped.layout))
            continue;
        // Each table is built completely in the scratch folder, under its bare file name, before
        // anything is copied. A failure while building therefore returns with that target
        // untouched. The first failure stops the loop, and tables already copied stay in place.
        const QString built = scratch.filePath(QFileInfo(shipped.file).fileName());
        if (auto s = writeShippedTable(built, shipped); !s)
            return s;
        if (!store::copyFile(built, target)) {
            return store::Status::failure(store::ErrorCode::Io,
                                          QStringLiteral("cannot write ") + target);
        }
    }
    return store::Status();
}

}  // namespace datatool
