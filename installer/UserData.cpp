/*
 * Decides which map targets are the user's data or the settings file and reads the checksums
 * recorded at install, for the uninstaller's choice between keeping and deleting.
 */
#include "installer/UserData.h"

#include "settings/IniDocument.h"

#include <QFile>
#include <QRegularExpression>

namespace installer {

bool isUserData(const QString& target) {
    // Anchored and case-insensitive; [^/] keeps matches out of subfolders, so "sdbfile/qlr1.txt"
    // matches but "SdbFile/QLr/a.txt" does not.
    static const QRegularExpression kPattern(
        QStringLiteral("^(CYLib/.+|UserFile/.+|SdbFile/QLr[^/]*\\.txt|"
                       "SdbFile/(Foodrank|UserCYName|RyRNI)\\.[^/]+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return kPattern.match(target).hasMatch();
}

bool isSettingsFile(const QString& target) {
    return target.compare(QLatin1String("Options.ini"), Qt::CaseInsensitive) == 0;
}

QHash<QString, QString> readChecksums(const QString& folder) {
    QHash<QString, QString> sums;
    QFile f(folder + QLatin1Char('/') + QString::fromUtf16(kChecksumFile));
    if (!f.open(QIODevice::ReadOnly))
        return sums;
    const settings::IniDocument doc(f.readAll());
    for (const QString& key : doc.keyNames(kChecksumSection))
        sums.insert(key, doc.value(kChecksumSection, key).value_or(QString()));
    return sums;
}

}  // namespace installer
