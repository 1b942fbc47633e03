// Diet-record documents from outside: the input names the members of a document (settings
// files and table files of the current and the older layouts, of a day or of a week), which is
// packed as the program packs documents and read into a session with the File menu's load.
// A load that does not finish must leave the record as it was.
//
// Input: a byte of options (bit 0: append instead of open; bit 1: answer Yes to questions),
// then the members (see FuzzSupport.h).

#include "FuzzSupport.h"
#include "archive/Archive.h"
#include "record/Documents.h"
#include "record/Meals.h"
#include "store/Table.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <cstddef>
#include <cstdint>

namespace {

// What a failed load must not change: the rows of every workspace table that has any, and the
// workspace settings files.
using State = QMap<QString, QList<QVariantList>>;

State state(const QString& working) {
    State s;
    const QStringList files = QDir(working).entryList(QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QString path = working + QLatin1Char('/') + name;
        if (name.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive)) {
            s.insert(name, {{fuzz::readFile(path)}});
            continue;
        }
        if (!name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
            continue;
        store::Table t;
        fuzz::check(t.open(path, store::OpenMode::ReadOnly).ok(), "a workspace table is damaged");
        const store::Result<QList<store::Row>> rows = t.rows();
        fuzz::check(rows.ok(), "a workspace table cannot be read");
        QList<QVariantList> values;
        for (const store::Row& r : *rows) values << r.values();
        if (!values.isEmpty())
            s.insert(name, values);
    }
    return s;
}

struct Fixture {
    std::unique_ptr<record::Session> session = fuzz::startSession(QStringLiteral("program"));
    record::Documents documents{*session};
    QString working = session->folder().path(QStringLiteral("Working"));
    QString base = fuzz::workPath(QStringLiteral("base.Uca"));
    QString input = fuzz::workPath(QStringLiteral("input.Uca"));
    State baseline;

    Fixture() {
        // The record a document is opened into, or added to: one day of one dish.
        fuzz::AnsweringPrompter quiet;
        record::Workspaces& ws = session->workspaces();
        ws.initialiseSettings();
        fuzz::check(ws.selectMeal(record::kLunch), "no lunch");
        record::DietRecord& rec = session->record();
        fuzz::check(rec.addDish(QStringLiteral("米饭"), 0, quiet).ok, "cannot add a dish");
        const record::Edit e = rec.fillRow(
            0, record::FoodChoice::of(*session->foods().find(QStringLiteral("米饭（蒸）"))), quiet);
        fuzz::check(e.ok, "cannot add a food");
        fuzz::check(rec.setAmount(e.row, QStringLiteral("150"), quiet).edit.ok,
                    "cannot set an amount");
        fuzz::check(documents.writeDay(base, QStringLiteral("当日"), 0, quiet).done,
                    "cannot save the day");
        reset();
    }

    // The record as it was before the input: the day of `base` in workspace 0, nothing else.
    void reset() {
        fuzz::AnsweringPrompter no;
        fuzz::check(documents.newRecord(no).done, "cannot start a new record");
        fuzz::check(documents.load(base, record::LoadMode::Open, no).done,
                    "cannot open the day saved");
        baseline = state(working);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    if (size < 1)
        return 0;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool append = (data[0] & 1) != 0;
    fuzz::AnsweringPrompter prompter((data[0] & 2) != 0);

    // The members, packed under their names.
    if (!fuzz::packMembers(bytes, fuzz::documentMemberNames(), QStringLiteral("Temp_\\"), f.input,
                           {}, prompter))
        return 0;

    const record::DocumentOutcome r = f.documents.load(
        f.input, append ? record::LoadMode::Append : record::LoadMode::Open, prompter);
    fuzz::check(!(r.done && r.cancelled), "a load both finished and was cancelled");
    if (r.done || r.fatal) {
        f.reset();
        return 0;
    }
    fuzz::check(state(f.working) == f.baseline, "a load that failed changed the record");
    return 0;
}
