#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace foods {

// One food of the composition table, every field of the food record. Text fields keep null
// apart from empty (a null QString is a null cell); number cells are optional doubles and may
// hold a value flag (1E-10 ... 6E-10).
struct Food {
    using Cell = std::optional<double>;

    static constexpr int kNutrientCount = 28;  // Y29 ... Y56, in diet-record column order
    static constexpr int kExtraCount = 23;     // Y01 ... Y23, carried unread
    static constexpr int kFurtherCount = 5;  // 维生素K, 泛酸, 生物素, 食物胆碱, 大豆异黄酮
    static constexpr int kFieldCount = 69;  // fields of the food record
    // The code of every food a user created.
    static inline const QString kUserCode = QStringLiteral("20111");

    QString code;         // 编号
    QString name;         // 食物名称
    QString edibleShare;  // SBS, whole percent as text
    std::array<Cell, kNutrientCount> nutrients{};
    std::array<Cell, kExtraCount> extras{};
    std::array<Cell, kFurtherCount> further{};
    QString nature;      // 性味
    QString meridians;   // 归经
    QString benefits;    // 补益与功效
    QString suitable;    // 宜
    QString unsuitable;  // 忌
    QString category1;   // 类别1, main category
    QString category2;   // 类别2, sub-category
    QString group;       // 类别3, pagoda group
    QString origin;      // 产地
    QString searchMark;  // Bji

    // A user food may be edited, deleted and saved to the user food file: code "20111", or no
    // code at all.
    bool isUserFood() const { return code.isEmpty() || code == kUserCode; }

    // Nutrient k = 1 ... 28 (Y29 ... Y56); nullopt for an empty cell or k out of range.
    Cell nutrient(int k) const;
    // What a grid shows for nutrient k: a flag's symbol ("Tr", "—", ...), the number, or empty.
    QString nutrientText(int k) const;
    // What nutrient k counts in a calculation: flags and empty cells count 0.
    double nutrientValue(int k) const;
    // Whether nutrient k holds a measured value (a number, "Tr", "...", "(0)").
    bool nutrientMeasured(int k) const;

    // ---- the fields of the food record, by position 0 ... 68 in file order ----------------
    static const QStringList& recordFieldNames();
    // The value of field `position` as a table stores it: QString, double or null (QVariant()).
    QVariant value(int position) const;
    // Sets field `position` from a stored value (null for QVariant()).
    void setValue(int position, const QVariant& value);
    // Whether field `position` is a number cell.
    static bool isNumberField(int position);
    // The number cell at `position`; nullptr for a text field or a position out of range.
    Cell* cellAt(int position);

    friend bool operator==(const Food&, const Food&) = default;
};

}  // namespace foods
