#pragma once

#include "nutrition/Catalogue.h"
#include "store/Row.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

// The rows of the dish library tables (store/Layouts.h: CYBaseM, CYBaseS, CYBaseT) as values.
// Text fields keep null apart from empty (a null QString is a null cell); each row converts to
// the values of its table in field order and back, rowid included.
namespace dishes {

using Nutrients = std::array<std::optional<double>, nutrition::kRecordColumns>;

// One dish: its name, category number ("0" ... "15") and link (category + name), the nutrient
// totals of the whole recipe (Y01 ... Y28), the total weight in grams, the gross margin in
// percent, the selling price as text and the marks of the label print and the last search.
struct Dish {
    qint64 rowid = 0;
    QString name;      // Name
    QString category;  // 类别
    QString link;      // 关联
    Nutrients totals{};
    std::optional<double> total;   // 总量
    std::optional<qint64> margin;  // 毛利率
    QString price;                 // 售价
    QString printMark;             // PrintBJ
    QString searchMark;            // CxBJ

    // Nutrient k = 1 ... 28.
    std::optional<double> value(int k) const { return totals.at(static_cast<size_t>(k - 1)); }

    static Dish fromRow(const store::Row& row);
    QVariantList toValues() const;
    bool operator==(const Dish&) const = default;
};

// One food of a dish: the food's code when it was entered, its name, the amount in grams, the
// nutrients of that amount, the unit price per kilogram, the dish's link, the food's pagoda
// group and the dish's category number.
struct Ingredient {
    qint64 rowid = 0;
    QString code;  // BH
    QString food;  // 原料名称
    std::optional<double> amount;
    Nutrients values{};
    std::optional<double> unitPrice;  // 单价
    QString link;                     // 关联
    QString group;                    // 类别3
    QString category;                 // 类别

    bool hasFood() const { return !food.isEmpty(); }
    std::optional<double> value(int k) const { return values.at(static_cast<size_t>(k - 1)); }

    static Ingredient fromRow(const store::Row& row);
    QVariantList toValues() const;
    bool operator==(const Ingredient&) const = default;
};

// The texts and the picture of a dish. 辅料, 特点 and 功效 are the memo forms older libraries
// kept, carried as they are; the program edits the Field_ forms. 做法 is rich text (Qt's HTML)
// with its plain text in Field_做法. The picture is the bytes of a PNG or JPEG file.
struct DishText {
    qint64 rowid = 0;
    QString link;            // 关联
    QString seasoningsMemo;  // 辅料
    QString seasonings;      // Field_辅料
    QString taste;           // 口味
    QString featuresMemo;    // 特点
    QString features;        // Field_特点
    QString method;          // 做法
    QString methodText;      // Field_做法
    QString nature;          // 性味
    QString effectsMemo;     // 功效
    QString effects;         // Field_功效
    QString suitable;        // 宜
    QString unsuitable;      // 忌
    QByteArray picture;      // Picture; null when there is none

    static DishText fromRow(const store::Row& row);
    QVariantList toValues() const;
    bool operator==(const DishText&) const = default;
};

// A dish as a dish list shows it.
struct DishEntry {
    qint64 rowid = 0;
    QString name;
    QString category;
    std::optional<double> total;
};

}  // namespace dishes
