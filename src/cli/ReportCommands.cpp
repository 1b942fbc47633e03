/*
 * Implements the report command, which writes one chart report of a document to a PDF file. report
 * validates --kind, --pdf and --signature before anything is opened. Inside withSession it then
 * shows the document and builds a ReportHeading from the workspace's document name, the date and
 * the signature. The chosen kind's ReportMaker makes the report, and writePdf writes it.
 * reportKinds is the single list of kinds: its names are matched against --kind and listed in the
 * error when nothing matches.
 */
#include "cli/Cli.h"

#include "cli/Messages.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "reports/ChartReports.h"
#include "reports/Messages.h"
#include "reports/Renderer.h"
#include "reports/ReportFrame.h"
#include "reports/Signature.h"

#include <QDate>
#include <QDir>
#include <QJsonObject>

#include <functional>

namespace cli {

namespace {

const QString kKindOption = QStringLiteral("--kind");
const QString kPdfOption = QStringLiteral("--pdf");
const QString kDateOption = QStringLiteral("--date");
const QString kSignatureOption = QStringLiteral("--signature");

// A report of the session's current workspace, or the message why there is none.
using ReportMaker =
    std::function<store::Result<reports::Report>(record::Session&, const reports::ReportHeading&)>;

// Pairs a --kind value with the function that makes that kind of report.
struct ReportKind {
    QString name;  // the value of --kind
    ReportMaker make;
};

// The reports `report` makes: the ones the print dialog offers, by the same functions.
QList<ReportKind> reportKinds() {
    QList<ReportKind> kinds;
    for (const reports::ChartKind kind :
         {reports::ChartKind::Shares, reports::ChartKind::Sources, reports::ChartKind::Groups}) {
        kinds << ReportKind{reports::chartKindName(kind),
                            [kind](record::Session& s, const reports::ReportHeading& h) {
                                return reports::chartReport(kind, s, h);
                            }};
    }
    return kinds;
}

int report(const Args& args, Output& out) {
    const QList<ReportKind> kinds = reportKinds();
    const QString kindName = args.value(kKindOption);
    const ReportKind* kind = nullptr;
    QStringList names;
    // The loop keeps running after a match so that names holds every kind for the error message.
    // The pointer refers into kinds, which lives until report returns.
    for (const ReportKind& k : kinds) {
        names << k.name;
        if (k.name == kindName)
            kind = &k;
    }
    if (!kind)
        return usageError(args, out, messages::badReportKind(names));
    // An empty --pdf value is refused as a usage error.
    if (args.value(kPdfOption).isEmpty())
        return usageError(args, out, messages::kNoPdf);
    // A relative path is resolved against the current directory, so the path printed at the end is
    // absolute.
    const QString pdf = QDir::current().absoluteFilePath(args.value(kPdfOption));
    if (args.has(kSignatureOption)) {
        // Only an explicit --signature is checked here, before the session opens; the stored
        // signature used by default is not checked by this code.
        switch (reports::checkSignature(args.value(kSignatureOption))) {
            case reports::SignatureCheck::Ok:
                break;
            case reports::SignatureCheck::TooLong:
                return failure(out, reports::messages::kSignatureTooLong);
            case reports::SignatureCheck::NotInGbk:
                return failure(out, reports::messages::kSignatureNotInGbk);
        }
    }

    return withSession(args, out, [&](record::Session& session, base::Prompter& prompter) {
        // showDocument gives back an exit code only when it fails. Otherwise the session's current
        // workspace is the one whose name heads the report.
        if (const std::optional<int> failed = showDocument(session, prompter, args, out))
            return *failed;
        const record::Workspaces& ws = session.workspaces();
        reports::ReportHeading heading;
        heading.documentName = reports::documentTitleName(ws.documentName(ws.current()));
        // A given --date is printed verbatim; without it, mealDateText formats today's date.
        heading.date = args.has(kDateOption) ? args.value(kDateOption)
                                             : reports::mealDateText(QDate::currentDate());
        heading.signature = args.has(kSignatureOption) ? args.value(kSignatureOption)
                                                       : reports::signature(session.options());
        const store::Result<reports::Report> made = kind->make(session, heading);
        if (!made)
            return failure(out, made.message());
        // The path is printed only after both making and writing succeed; either failure ends the
        // command with its message.
        if (const store::Status written = reports::writePdf(*made, pdf); !written)
            return failure(out, written.message());
        if (args.json())
            out.json(QJsonDocument(QJsonObject{{QStringLiteral("file"), pdf}}));
        else
            out.line(pdf);
        return kExitOk;
    });
}

}  // namespace

QList<Command> reportCommands() {
    return {
        command(QStringLiteral("report"), QStringLiteral("DOCUMENT"), 1, 1, report,
                QStringLiteral(
                    "Writes a report of a document as the print dialog makes it, as a PDF: "
                    "--kind shares (the\n"
                    "      nutrients as shares of the reference), sources (animal and plant "
                    "sources), groups (food\n"
                    "      groups against the pagoda), of the whole day, with the document's "
                    "own settings; --pdf\n"
                    "      OUT.pdf the file (written whole or not at all). --day N as for doc "
                    "rows; --date TEXT the\n"
                    "      meal date printed (default today, 2024年3月5日); --signature TEXT the "
                    "footer (default the\n"
                    "      stored signature; at most 44 GBK bytes). Prints the file written "
                    "(--json: {\"file\"})."),
                {{kKindOption, true},
                 {kPdfOption, true},
                 {kDayOption, true},
                 {kDateOption, true},
                 {kSignatureOption, true}}),
    };
}

}  // namespace cli
