// A table file that comes from outside: the bytes are written as a file and imported as a
// document member, a user food file or a dish library table would be, against every layout of
// the program. An import either fails and leaves no target behind, or copies every row into a
// table that opens with all checks and whose values import again unchanged.

#include "FuzzSupport.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/TableFiles.h"

#include <QFileInfo>

#include <cstddef>
#include <cstdint>

namespace {

qsizetype rowCount(const QString& path) {
    store::Table t;
    if (!t.open(path, store::OpenMode::ReadOnly).ok())
        return -1;
    const store::Result<qint64> n = t.count();
    return n ? qsizetype(*n) : -1;
}

QList<QVariantList> rowsOf(const QString& path) {
    QList<QVariantList> out;
    store::Table t;
    fuzz::check(t.open(path, store::OpenMode::ReadOnly).ok(), "an imported table does not open");
    const store::Result<QList<store::Row>> rows = t.rows();
    fuzz::check(rows.ok(), "an imported table cannot be read");
    for (const store::Row& r : *rows) out << r.values();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QList<store::Layout> accepted = store::layouts::all();
    static const QString source = fuzz::workPath(QStringLiteral("in/source.dat"));
    static const QString target = fuzz::workPath(QStringLiteral("out/Nuca_S.Dat"));
    static const QString again = fuzz::workPath(QStringLiteral("out/again.dat"));

    fuzz::check(fuzz::writeFile(source, QByteArrayView(data, qsizetype(size))),
                "cannot write the input");
    const store::Result<store::Layout> imported = store::importUntrusted(source, accepted, target);
    if (!imported) {
        fuzz::check(!QFileInfo::exists(target), "a failed import left its target behind");
        return 0;
    }
    const QList<QVariantList> rows = rowsOf(target);
    fuzz::check(rows.size() == rowCount(source), "an import lost or added rows");

    // What was stored once is stored again as it is.
    const store::Result<store::Layout> twice = store::importUntrusted(target, accepted, again);
    fuzz::check(twice.ok(), "an imported table cannot be imported again");
    fuzz::check(twice->name() == imported->name() && twice->fields() == imported->fields(),
                "an imported table has another layout");
    fuzz::check(rowsOf(again) == rows, "an imported table's values change when imported again");
    (void)store::deleteTable(again);
    (void)store::deleteTable(target);
    return 0;
}
