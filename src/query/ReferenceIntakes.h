#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nutrition {
class ReferenceTable;
}

// The reference intake table browsed by age band, sex, labour level, pregnancy and lactation.
namespace query {

inline const QString kMale = QStringLiteral("男");
inline const QString kFemale = QStringLiteral("女");
inline const QString kLight = QStringLiteral("轻体力");
inline const QString kModerate = QStringLiteral("中体力");
inline const QString kHeavy = QStringLiteral("重体力");
inline const QString kEarly = QStringLiteral("早期");
inline const QString kMiddle = QStringLiteral("中期");
inline const QString kLate = QStringLiteral("晚期");

const QStringList& labourLevels();
const QStringList& pregnancyStages();

// The choices of the page and the rules between them. A setter refuses (false, nothing changed)
// a choice that is disabled; a choice that makes another one impossible moves that one.
class IntakeChoice {
  public:
    // Starts at "18～", "男", "轻体力", the mothers' group unticked.
    IntakeChoice() = default;

    const QString& sex() const { return sex_; }
    const QString& labour() const { return labour_; }
    const QString& band() const { return band_; }
    bool mothers() const { return mothers_; }      // the group "孕妇、乳母" ticked
    bool lactating() const { return lactating_; }  // "乳母"; else "孕妇" while ticked
    const QString& stage() const { return stage_; }

    bool sexEnabled(const QString& sex) const;
    bool labourEnabled(const QString& labour) const;
    bool bandEnabled(const QString& band) const;
    bool stageEnabled() const { return mothers_ && !lactating_; }

    bool setSex(const QString& sex);
    // Bands below 6 keep only "中体力"; "65～" and "80～" have no "重体力".
    bool setBand(const QString& band);
    bool setLabour(const QString& labour);
    // Ticking selects "女" and "18～" and leaves only "14～" and "18～".
    void setMothers(bool ticked);
    // "孕妇" (false) or "乳母" (true), while the group is ticked.
    bool setLactating(bool lactating);
    bool setStage(const QString& stage);

    // The record of the reference intake table (1-based).
    int record() const;
    double bandAge() const;

  private:
    QString sex_ = kMale;
    QString labour_ = kLight;
    QString band_ = QStringLiteral("18～");
    bool mothers_ = false;
    bool lactating_ = false;
    QString stage_ = kEarly;
};

// One row of the table: nutrient, value cell, unit and upper level, kind of reference.
struct IntakeCell {
    QString name;   // "能量"
    QString value;  // " 2100", " －", " <300", " 20～30"
    QString range;  // "kcal/d", "20～30(%E)", "mg，UL 2000"
    QString kind;   // "EER", "RNI", "AI", "AMDR", "UL", "SPL" or empty
};

struct IntakeCells {
    QList<IntakeCell> common;  // tab "常用营养素": 36 rows
    QList<IntakeCell> other;   // tab "其它营养素": 16 rows
    int record = 0;

    // The row of a nutrient name on either tab; nullptr when there is none.
    const IntakeCell* find(const QString& name) const;
};

// The 52 cells for the choices, every value as " " + its text.
IntakeCells intakeCells(const IntakeChoice& choice, const nutrition::ReferenceTable& table);

}  // namespace query
