/*
 * Supplies the parts every diet-record report shares: the document name and meal date of the
 * title, and the signature footer band. defaultFrame joins today's date with the signature read
 * from the session's options.
 */
#include "reports/ReportFrame.h"

#include "record/Session.h"
#include "reports/Signature.h"

#include <QFileInfo>

namespace reports {

QString documentTitleName(const QString& documentPath) {
    if (documentPath.isEmpty())
        return QStringLiteral("无名");
    // The path has no extension any more: a dot in the name belongs to the name.
    return QFileInfo(documentPath).fileName();
}

QString documentTitleName(const record::Session& session) {
    const record::Workspaces& ws = session.workspaces();
    // A negative current index means no workspace is current, and the empty path then yields the
    // no-name text.
    return documentTitleName(ws.current() < 0 ? QString() : ws.documentName(ws.current()));
}

QString mealDateText(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

ReportFrame defaultFrame(const record::Session& session) {
    return ReportFrame{mealDateText(QDate::currentDate()), signature(session.options())};
}

Band signatureFooter(const QString& signature, double width) {
    Band footer;
    // A height of 26 around an 18-high text box at y 6 leaves 6 pixels above the signature and 2
    // below it.
    footer.height = 26;
    footer.add(Text{QRectF(0, 6, width, 18), signature, Font{}, Qt::AlignCenter});
    return footer;
}

}  // namespace reports
