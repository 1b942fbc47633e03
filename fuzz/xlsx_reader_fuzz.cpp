// Workbooks from outside (.xlsx, as "从 Excel 中返回数据" and `nuca-cli doc import MENU.xlsx` read
// them): whatever the bytes, reading gives sheets or a failure with its message, never a crash;
// the menu rows of a sheet count up with four cells each, and a read workbook can be written
// again.
//
// Input: the workbook file.

#include "FuzzSupport.h"
#include "exchange/MenuSheet.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.xlsx"));
    {
        QFile f(path);
        fuzz::check(f.open(QIODevice::WriteOnly), "cannot write the input");
        f.write(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    const store::Result<QList<exchange::Sheet>> sheets = exchange::readXlsx(path);
    if (!sheets) {
        fuzz::check(!sheets.message().isEmpty(), "a failure without a message");
        return 0;
    }
    for (const exchange::Sheet& s : *sheets) {
        int line = 0;
        for (const record::MenuRow& row : exchange::menuRows(s)) {
            fuzz::check(row.line > line, "menu rows out of order");
            fuzz::check(row.cells.size() == 4, "a menu row without four cells");
            line = row.line;
        }
    }
    // What was read can be written again (the writer may refuse names Excel does not allow).
    (void)exchange::writeXlsx(*sheets, dir.filePath(QStringLiteral("out.xlsx")));
    return 0;
}
