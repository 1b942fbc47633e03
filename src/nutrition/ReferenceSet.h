#pragma once

#include "nutrition/AgeBands.h"
#include "nutrition/Catalogue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace nutrition {

// One record of the reference intake table: field name -> value (null cells read as 0).
class ReferenceRecord {
  public:
    ReferenceRecord() = default;
    void set(const QString& field, const QVariant& value);
    QVariant value(const QString& field) const;
    double number(const QString& field) const;  // null and non-numbers read 0
    QString text(const QString& field) const;
    bool isEmpty() const { return values_.isEmpty(); }

  private:
    QHash<QString, QVariant> values_;  // keys lower-cased
};

// The 27 records of the reference intake table, in their fixed order.
class ReferenceTable {
  public:
    ReferenceTable() = default;
    explicit ReferenceTable(QList<ReferenceRecord> records) : records_(std::move(records)) {}
    int size() const { return static_cast<int>(records_.size()); }
    // Record n, 1-based; an empty record when n is out of range.
    const ReferenceRecord& record(int n) const;

  private:
    QList<ReferenceRecord> records_;
};

// One row of the standard weight table: age, sex, standard height, weight and energy.
struct StandardWeight {
    int age = 0;
    bool male = false;
    double height = 0;             // SG_SD, cm
    double weight = 0;             // TZ_SD, kg
    std::optional<double> energy;  // NL_SD, kcal (ages 1 to 11)
};

// The reference sources of the setting "参考摄入量方式".
enum class ReferenceSource { HeightWeight = 1, Table = 2, Label = 3, SpecialGroups = 4 };

// The person as the settings dialog describes them.
struct ReferencePerson {
    bool male = false;
    QString labour;                      // "极轻体力", "轻体力", "中体力", "重体力"
    double bandAge = 18;                 // table method: the band's number (0, 0.5, 1 ... 80)
    Pregnancy pregnancy;                 // table method
    std::optional<double> infantWeight;  // table method, bands 0～ and 0.5～, kg
    double age = 18;                     // height-weight method: whole years
    std::optional<double> height;        // cm (empty box: 10)
    std::optional<double> weight;        // kg (empty box: 1)
};

// The reference boxes of the settings dialog as the computation fills them.
struct ReferenceBoxes {
    std::array<QString, kReferencePositions> texts;  // " －" for no value, "" for an empty box
    QString energyLabel;                             // "kcal/(kg·d)" for infants
    QString fatLabel;                                // "20～30(%E)" or ""
    QString carbohydrateLabel;                       // "50～65(%E)" or ""
    int record = 0;  // 1-based record of the reference intake table used

    // Height-weight method only.
    double standardWeight = 0;
    QString bmi;              // box text; empty up to 18 years
    QString assessment;       // "-", "消瘦", "体重正常", "超重", "肥胖"
    bool noteHidden = false;  // ages 1 to 11 take their energy from the standard weight table

    const QString& text(int r) const { return texts.at(static_cast<size_t>(r - 1)); }
};

inline const QString kNoValue = QStringLiteral(" －");

// The reference set of a source for a person, in an energy unit.
ReferenceBoxes computeReferenceSet(ReferenceSource source, const ReferencePerson& profile,
                                   EnergyUnit unit, const ReferenceTable& table,
                                   const QList<StandardWeight>& standardWeights);

// The value a box text stores in the profile row: " －" stores 0, a number its value; nullopt
// for an empty box (the field stays unchanged) and for text that is not a number.
std::optional<double> boxValue(const QString& text, bool* isNumber = nullptr);

}  // namespace nutrition
