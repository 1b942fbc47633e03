#include "reports/ReportFrame.h"

#include "reports/Messages.h"

#include <QFileInfo>

namespace reports {

namespace {

constexpr double kNameLineTop = 38;
constexpr double kNameLineHeight = 24;

}  // namespace

QString documentTitleName(const QString& documentPath) {
    if (documentPath.trimmed().isEmpty())
        return messages::kUnnamedDocument;
    // The workspaces keep their document without extension; a name with one drops it too.
    const QFileInfo file(documentPath);
    const QString suffix = file.suffix();
    const bool document = suffix.compare(QStringLiteral("uca"), Qt::CaseInsensitive) == 0 ||
                          suffix.compare(QStringLiteral("ybq"), Qt::CaseInsensitive) == 0;
    return document ? file.completeBaseName() : file.fileName();
}

QString mealDateText(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

Band titleBand(const QString& title, const ReportHeading& heading, double width,
               const std::optional<Drawing>& picture) {
    Band band{kTitleBandHeight, {}};
    band.add(Text{QRectF(0, 4, width, 30), title, Font{QStringLiteral("宋体"), 20, true},
                  Qt::AlignHCenter | Qt::AlignVCenter});
    const Font regular{QStringLiteral("宋体"), 15};
    const QRectF line(0, kNameLineTop, width, kNameLineHeight);
    band.add(Text{line, heading.documentName, regular, Qt::AlignLeft | Qt::AlignVCenter});
    band.add(Text{line, heading.date, regular, Qt::AlignRight | Qt::AlignVCenter});
    if (picture) {
        Drawing centred = *picture;
        centred.box.moveCenter(QPointF(width / 2, line.center().y()));
        band.add(centred);
    }
    band.add(Line{QLineF(0, kTitleBandHeight - 4, width, kTitleBandHeight - 4)});
    return band;
}

Band signatureFooter(const QString& signature, double width) {
    Band band{28, {}};
    band.add(Text{QRectF(0, 4, width, 22), signature, Font{QStringLiteral("宋体"), 15},
                  Qt::AlignHCenter | Qt::AlignVCenter});
    return band;
}

}  // namespace reports
