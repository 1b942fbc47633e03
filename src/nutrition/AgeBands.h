#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The age bands of the reference intakes: "0～", "0.5～", "1～" ... "11～", "14～", "18～", "50～",
// "65～", "80～". One catalogue, one age-to-band and one band-to-record rule for the whole program.
namespace nutrition {

struct Pregnancy {
    enum class State { None, Pregnant, Lactating };
    State state = State::None;
    QString stage;  // "早期", "中期", "晚期" while pregnant
};

// The band texts in order.
const QStringList& ageBandTexts();

// The band's lower bound: "0.5～" -> 0.5. Accepts "18~" for "18～". nullopt for anything else.
std::optional<double> bandAge(const QString& bandText);

// Band text of a row age: 0.5 -> "0.5～", 65 -> "65～".
QString bandText(double rowAge);

// Row age of an age in years as the height-weight method bands it: the age itself below 18,
// then 18 (18-49), 50 (50-64), 65 (65-79), 80 (80 on).
double rowAgeOfAge(double age);

// The band an age in years falls in: 12 and 13 fall in "11～", 15 in "14～", 55 in "50～".
QString bandOfAge(double age);

// Record (1-based) of the reference intake table for a row age: lactation 27; pregnancy 24, 25, 26
// for "早期", "中期", "晚期"; else 0 -> 1, 0.5 -> 2, 1 ... 18 -> age + 2, 50 -> 21, 65 -> 22,
// 80 -> 23, anything else -> 20.
int recordForRowAge(double rowAge, const Pregnancy& pregnancy = {});

// The record a stored profile selects: its age banded as the height-weight method bands it.
int recordForStoredProfile(const QString& storedAge, const Pregnancy& pregnancy);

}  // namespace nutrition
