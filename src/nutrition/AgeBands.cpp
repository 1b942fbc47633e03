/*
 * Keeps the reference-intake age bands as text, converts between a band's text and its lower
 * bound, bands an age in years, and maps a row age and pregnancy state to a table record.
 */
#include "nutrition/AgeBands.h"

#include "base/Numbers.h"

#include <cmath>

namespace nutrition {

namespace {

const QString kTilde = QStringLiteral("～");

}  // namespace

const QStringList& ageBandTexts() {
    static const QStringList kBands = {
        QStringLiteral("0～"),  QStringLiteral("0.5～"), QStringLiteral("1～"),
        QStringLiteral("2～"),  QStringLiteral("3～"),   QStringLiteral("4～"),
        QStringLiteral("5～"),  QStringLiteral("6～"),   QStringLiteral("7～"),
        QStringLiteral("8～"),  QStringLiteral("9～"),   QStringLiteral("10～"),
        QStringLiteral("11～"), QStringLiteral("14～"),  QStringLiteral("18～"),
        QStringLiteral("50～"), QStringLiteral("65～"),  QStringLiteral("80～"),
    };
    return kBands;
}

std::optional<double> bandAge(const QString& text) {
    QString t = text.trimmed();
    // An ASCII tilde is widened first, so "0.5~" becomes "0.5～" and matches the catalogue;
    // chopped(1) then leaves "0.5", which is read as 0.5.
    t.replace(QLatin1Char('~'), kTilde);
    if (!ageBandTexts().contains(t))
        return std::nullopt;
    bool ok = false;
    const double v = base::parseNumber(t.chopped(1), &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString bandText(double rowAge) {
    return base::numberText(rowAge) + kTilde;
}

double rowAgeOfAge(double age) {
    if (age < 18)
        return age;
    if (age < 50)
        return 18;
    if (age < 65)
        return 50;
    if (age < 80)
        return 65;
    return 80;
}

QString bandOfAge(double age) {
    if (age < 0.5)
        return QStringLiteral("0～");
    if (age < 1)
        return QStringLiteral("0.5～");
    // Ages from 1 to under 12 take their whole years: 7.9 gives "7～".
    if (age < 12)
        return bandText(std::floor(age));
    if (age < 14)
        return QStringLiteral("11～");
    // From 14 to under 18 rowAgeOfAge returns the age itself, so 14 is used; above that the start
    // of its band is used, for example 70 -> 65 -> "65～".
    return bandText(rowAgeOfAge(age) < 18 ? 14 : rowAgeOfAge(age));
}

int recordForRowAge(double rowAge, const Pregnancy& pregnancy) {
    if (pregnancy.state == Pregnancy::State::Lactating)
        return 27;
    if (pregnancy.state == Pregnancy::State::Pregnant) {
        if (pregnancy.stage == QStringLiteral("早期"))
            return 24;
        if (pregnancy.stage == QStringLiteral("中期"))
            return 25;
        if (pregnancy.stage == QStringLiteral("晚期"))
            return 26;
    }
    if (rowAge == 0)
        return 1;
    if (rowAge == 0.5)
        return 2;
    // Only whole row ages reach this case: 7 gives 9 and 18 gives 20, while 7.5 or 30 fall through
    // to 20. A pregnancy with any other stage falls through to the age rules.
    if (rowAge >= 1 && rowAge <= 18 && rowAge == std::floor(rowAge))
        return static_cast<int>(rowAge) + 2;
    if (rowAge == 50)
        return 21;
    if (rowAge == 65)
        return 22;
    if (rowAge == 80)
        return 23;
    return 20;
}

int recordForStoredProfile(const QString& storedAge, const Pregnancy& pregnancy) {
    bool ok = false;
    const double age = base::parseNumber(storedAge, &ok);
    // An unreadable stored age counts as 18, which gives record 20; "70" bands to 65 and gives 22.
    return recordForRowAge(ok ? rowAgeOfAge(age) : 18, pregnancy);
}

}  // namespace nutrition
