#include "FoodImport.h"

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/ValueFlags.h"
#include "store/Layouts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const store::Layout& record() {
    return store::layouts::foodRecord();
}

// One CSV row of the food record: the named cells set, all others empty.
QStringList food(const QList<QPair<QString, QString>>& cells) {
    // The row starts with one empty cell per field of the record, so a food names only the cells
    // it sets.
    QStringList row(record().fieldCount());
    for (const auto& [field, value] : cells) row[record().indexOf(field)] = value;
    return row;
}

void set(QStringList& row, const QString& field, const QString& value) {
    row[record().indexOf(field)] = value;
}

QString csvCell(const QString& cell) {
    // Only cells that contain a comma or a quote are quoted, and inner quotes are doubled. For
    // example, 北京,海淀 becomes "北京,海淀" and a"b becomes "a""b".
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')))
        return cell;
    QString quoted = cell;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A small standard food file: three foods on lines 2, 3 and 4.
struct FoodFixture {
    // The header defaults to the record's own field names in order, so the header and the rows
    // line up until a fault edits one of them.
    QStringList header = record().fieldNames();
    QList<QStringList> rows = {
        food({{"编号", "01-1-101"},
              {"食物名称", "小麦"},
              {"SBS", "100"},
              {"Y01", "1416"},
              {"Y29", "10.0"},
              {"Y30", "338"},
              {"Y31", "11.9"},
              {"Y37", "0.40"},
              {"Y39", "3E-10"},
              {"Y41", "1E-10"},
              {"类别1", "谷类及制品"},
              {"类别2", "小麦"},
              {"类别3", "谷类"}}),
        food({{"编号", "07-1-001"},
              {"食物名称", "核桃（干）"},
              {"SBS", "43"},
              {"Y30", "646"},
              {"Y31", "14.9"},
              {"类别1", "坚果、种子类"},
              {"类别2", "树坚果"},
              {"类别3", "坚果类"},
              {"产地", "北京,海淀"}}),
        // 14 characters: 28 bytes, just what a diet-record row holds.
        food({{"编号", "01-1-102"},
              {"食物名称", "小麦粉（标准粉，特制一等粉）"},
              {"SBS", "100"},
              {"Y30", "362"},
              {"类别1", "谷类及制品"},
              {"类别2", "小麦"},
              {"类别3", "谷类"}}),
    };

    QString write(const QTemporaryDir& dir) const {
        QStringList lines;
        lines << header.join(QLatin1Char(','));
        for (const QStringList& row : rows) {
            QStringList cells;
            for (const QString& c : row) cells << csvCell(c);
            lines << cells.join(QLatin1Char(','));
        }
        const QString path = dir.filePath(QStringLiteral("standard_foods.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is written as UTF-8, with every line, the last included, ending in a newline.
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return path;
    }
};

TEST(FoodImport, KeepsValuesFlagsAndNulls) {
    QTemporaryDir dir;
    const QString path = FoodFixture().write(dir);
    auto table = datatool::importFoods(path);
    ASSERT_TRUE(table.ok()) << table.message().toStdString();
    ASSERT_EQ(table->rows.size(), 3);
    EXPECT_EQ(table->layout, record());

    const auto value = [&](int row, const char* field) {
        return table->rows.at(row).values.at(record().indexOf(QString::fromUtf8(field)));
    };
    // Each row keeps its file line; the first data row comes right after the header.
    EXPECT_EQ(table->rows.at(0).line, 2);
    EXPECT_EQ(value(0, "编号"), QVariant(QStringLiteral("01-1-101")));
    EXPECT_EQ(value(0, "Y30"), QVariant(338.0));
    EXPECT_EQ(value(0, "Y37"), QVariant(0.4));
    // Flags stay the tiny numbers they are, so every screen still shows the mark.
    EXPECT_EQ(base::numberText(value(0, "Y39").toDouble()), QStringLiteral("3E-10"));
    EXPECT_EQ(base::valueFlag(value(0, "Y39").toDouble()), base::ValueFlag::NotMeasured);
    EXPECT_EQ(base::valueFlag(value(0, "Y41").toDouble()), base::ValueFlag::Trace);
    // Empty cells are null, for numbers and text alike; nothing becomes 0 or "".
    EXPECT_FALSE(value(0, "Y02").isValid());
    EXPECT_FALSE(value(0, "维生素K").isValid());
    EXPECT_FALSE(value(0, "产地").isValid());
    EXPECT_EQ(value(1, "产地"), QVariant(QStringLiteral("北京,海淀")));
    // 14 characters of two GBK bytes each make 28, exactly kFoodNameWidth.
    EXPECT_EQ(base::gbkLength(value(2, "食物名称").toString()), datatool::kFoodNameWidth);
}

struct FoodFault {
    const char* what;
    std::function<void(FoodFixture&)> change;
    const char* message;  // after "<file>:"
};

TEST(FoodImport, RefusesFaultyRowsNamingFileLineAndProblem) {
    const FoodFault kFaults[] = {
        {"wrong column count", [](FoodFixture& f) { f.rows[1].removeLast(); },
         "3: 68 columns, the header has 69"},
        {"wrong header", [](FoodFixture& f) { f.header[26] = "y29"; },
         "1: header column 27 is \"y29\", the field there is \"Y29\""},
        {"missing header column", [](FoodFixture& f) { f.header.removeLast(); },
         "1: the header has 68 columns, the table has 69 fields"},
        {"duplicate code", [](FoodFixture& f) { set(f.rows[2], "编号", "01-1-101"); },
         "4: 编号 \"01-1-101\" is already used on line 2"},
        {"duplicate name", [](FoodFixture& f) { set(f.rows[2], "食物名称", "小麦"); },
         "4: 食物名称 \"小麦\" is already used on line 2"},
        {"unknown category pair", [](FoodFixture& f) { set(f.rows[1], "类别2", "小麦"); },
         "3: 类别2 \"小麦\" is not a sub-category of \"坚果、种子类\""},
        {"unknown main category", [](FoodFixture& f) { set(f.rows[1], "类别1", "坚果类"); },
         "3: 类别1 \"坚果类\" is not a main category"},
        {"unknown pagoda group", [](FoodFixture& f) { set(f.rows[1], "类别3", "大豆"); },
         "3: 类别3 \"大豆\" is not a pagoda group"},
        {"name over 28 bytes",
         [](FoodFixture& f) { set(f.rows[1], "食物名称", "核桃仁（生，去皮，山东特级品）"); },
         "3: 食物名称 \"核桃仁（生，去皮，山东特级品）\" is 30 GBK bytes, at most 28 fit"},
        {"bad number", [](FoodFixture& f) { set(f.rows[1], "Y30", "646kcal"); },
         "3: Y30 \"646kcal\" is not a number"},
        {"negative number", [](FoodFixture& f) { set(f.rows[1], "Y31", "-1.5"); },
         "3: Y31 \"-1.5\" is negative"},
        {"bad code format", [](FoodFixture& f) { set(f.rows[1], "编号", "07-1-01"); },
         "3: 编号 \"07-1-01\" is not of the form MM-S-NNN"},
        {"code of another sub-category", [](FoodFixture& f) { set(f.rows[1], "编号", "07-2-001"); },
         "3: 编号 \"07-2-001\" does not fit 坚果、种子类/树坚果, whose codes start 07-1-"},
        {"code of another main category",
         [](FoodFixture& f) { set(f.rows[1], "编号", "06-1-001"); },
         "3: 编号 \"06-1-001\" does not fit 坚果、种子类/树坚果, whose codes start 07-1-"},
        {"empty name", [](FoodFixture& f) { set(f.rows[1], "食物名称", ""); },
         "3: 食物名称 is empty"},
        {"text without GBK form", [](FoodFixture& f) { set(f.rows[1], "产地", "🍎"); },
         "3: 产地 \"🍎\" has a character without a GBK form"},
        {"text too wide", [](FoodFixture& f) { set(f.rows[1], "产地", "内蒙古自治区赤峰"); },
         "3: 产地 \"内蒙古自治区赤峰\" is 16 GBK bytes, at most 10 fit"},
        {"edible share out of range", [](FoodFixture& f) { set(f.rows[1], "SBS", "0"); },
         "3: SBS \"0\" is not a whole percent from 1 to 100"},
    };
    for (const FoodFault& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        QTemporaryDir dir;
        FoodFixture fixture;
        fault.change(fixture);
        const QString path = fixture.write(dir);
        auto table = datatool::importFoods(path);
        ASSERT_FALSE(table.ok());
        // The message starts with the CSV's full path and a colon, then the fault's line and
        // problem.
        EXPECT_EQ(table.message(), path + QLatin1Char(':') + QString::fromUtf8(fault.message));
    }
}

TEST(FoodImport, ImportsTheStandardFoods) {
    auto table =
        datatool::importFoods(QStringLiteral(NUCA_SOURCE_DIR "/data/foods/standard_foods.csv"));
    ASSERT_TRUE(table.ok()) << table.message().toStdString();
    // The shipped file must import without error and give this many foods.
    ASSERT_EQ(table->rows.size(), 1991);

    const int name = record().indexOf(QStringLiteral("食物名称"));
    const auto wheat = std::find_if(table->rows.cbegin(), table->rows.cend(), [&](const auto& r) {
        return r.values.at(name).toString() == QStringLiteral("小麦");
    });
    ASSERT_NE(wheat, table->rows.cend());
    const auto value = [&](const char* field) {
        return wheat->values.at(record().indexOf(QString::fromUtf8(field)));
    };
    EXPECT_EQ(value("编号").toString(), QStringLiteral("01-1-101"));
    EXPECT_EQ(value("Y30").toDouble(), 338.0);
    EXPECT_EQ(value("Y37").toDouble(), 0.4);
    // nutrientCellText shows the shipped wheat's Y39 as "—" rather than as digits.
    EXPECT_EQ(base::nutrientCellText(value("Y39").toDouble()), QStringLiteral("—"));
    EXPECT_EQ(value("类别3").toString(), QStringLiteral("谷类"));
}

}  // namespace
