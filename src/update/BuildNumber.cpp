/*
 * Turns a four-part dotted version into a build number and a version text. It writes the parts'
 * decimal values one after the other and cuts that digit string at fixed places, whatever the part
 * boundaries were.
 */
#include "update/BuildNumber.h"

#include "base/Version.h"

#include <QStringList>

namespace update {

// An unreadable version has an empty build, so toInt fails and the result is nullopt.
std::optional<int> ProgramVersion::number() const {
    bool ok = false;
    const int n = build.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

ProgramVersion programVersion(QStringView fourParts) {
    const QList<QStringView> parts = fourParts.split(u'.');
    QString digits;
    bool readable = parts.size() == 4;
    for (QStringView part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok);
        // toUInt would still accept a leading '+', so that case is refused here. Any bad part
        // makes the whole version unreadable.
        if (!ok || part.isEmpty() || part.front() == u'+') {
            readable = false;
            break;
        }
        digits += QString::number(value);
    }
    if (!readable)
        return {QString(), QStringLiteral("V2.70")};
    const QString first = digits.left(1);
    const QString second = digits.mid(1, 2);
    const QString last = digits.mid(3, 2).rightJustified(2, u'0');
    return {first + second + last, QStringLiteral("V%1.%2.%3").arg(first, second, last)};
}

ProgramVersion currentVersion() {
    return programVersion(QStringLiteral("%1.%2.%3.%4")
                              .arg(base::kVersionMajor)
                              .arg(base::kVersionMinor)
                              .arg(base::kVersionPatch)
                              .arg(base::kVersionTweak));
}

}  // namespace update
