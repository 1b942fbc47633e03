/*
 * Turns sheets into an .xlsx workbook through libxlsxwriter. writeXlsx reserves a scratch name
 * beside the target, builds the workbook there sheet by sheet through fill, and renames it over
 * the target only after every step and the close succeeded. fill sets column widths, row looks,
 * merged ranges and then cells, each cell's look laid over its row's by combined. One Formats
 * instance serves all sheets of a workbook, so equal looks share one library format.
 */
#include "exchange/XlsxWriter.h"

#include "exchange/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>
#include <utility>

namespace exchange {

namespace {

// Every way writing can fail gives this same Io failure, and the message names the target path,
// never the scratch file.
store::Status notWritten(const QString& path) {
    return store::Status::failure(store::ErrorCode::Io, messages::sheetNotWritten(path));
}

// One format per distinct look, made when first needed (a workbook holds few of them).
class Formats {
  public:
    explicit Formats(lxw_workbook* book) : book_(book) {}

    // A default look passes null so the library's default format applies. Any other look is
    // searched for linearly and a format is added to the workbook only on the first miss, so equal
    // looks get the same format.
    lxw_format* of(const Look& look) {
        if (look == Look{})
            return nullptr;
        for (const auto& [known, format] : made_)
            if (known == look)
                return format;
        lxw_format* f = workbook_add_format(book_);
        if (look.bold)
            format_set_bold(f);
        if (look.fontSize > 0)
            format_set_font_size(f, look.fontSize);
        if (look.fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            // Only the low 24 bits are kept as the RGB colour: 0xFF336699 is written as 0x336699.
            format_set_bg_color(f, *look.fill & 0xFFFFFF);
        }
        made_.append({look, f});
        return f;
    }

  private:
    lxw_workbook* book_;
    QList<std::pair<Look, lxw_format*>> made_;
};

// A cell's look laid over its row's.
Look combined(const Look& row, const Look& cell) {
    // Bold if either is bold; size and fill come from the cell when it sets them, else from the
    // row. Example: a bold size-12 row under a cell with size 0 and a fill gives bold, size 12 and
    // the cell's fill.
    Look l = row;
    l.bold = row.bold || cell.bold;
    if (cell.fontSize > 0)
        l.fontSize = cell.fontSize;
    if (cell.fill)
        l.fill = cell.fill;
    return l;
}

// Stops at the first library error and returns false, leaving the sheet part-filled; the caller
// then adds no further sheets.
bool fill(lxw_workbook* book, lxw_worksheet* ws, const Sheet& sheet, Formats& formats) {
    for (auto it = sheet.columnWidths.cbegin(); it != sheet.columnWidths.cend(); ++it)
        if (worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(),
                                 nullptr) != LXW_NO_ERROR)
            return false;
    for (auto it = sheet.rowLooks.cbegin(); it != sheet.rowLooks.cend(); ++it)
        if (worksheet_set_row(ws, lxw_row_t(it.key()), LXW_DEF_ROW_HEIGHT,
                              formats.of(it.value())) != LXW_NO_ERROR)
            return false;
    // Merged ranges first: merging writes blanks over the range, the first cell's value after.
    for (const Range& r : sheet.merges) {
        const Cell* first = sheet.at(r.firstRow, r.firstColumn);
        // The merged area takes its first cell's look over that row, so the blanks written by the
        // merge match the value written into that cell later.
        const Look look = combined(sheet.rowLooks.value(r.firstRow), first ? first->look : Look{});
        if (worksheet_merge_range(ws, lxw_row_t(r.firstRow), lxw_col_t(r.firstColumn),
                                  lxw_row_t(r.lastRow), lxw_col_t(r.lastColumn), "",
                                  formats.of(look)) != LXW_NO_ERROR)
            return false;
    }
    // A number wins over text; a cell with neither is written as a formatted blank so its look
    // still shows.
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
        const auto [row, column] = it.key();
        const Cell& c = it.value();
        lxw_format* format = formats.of(combined(sheet.rowLooks.value(row), c.look));
        lxw_error e = LXW_NO_ERROR;
        if (c.number)
            e = worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(column), *c.number, format);
        else if (c.text.isEmpty())
            e = worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(column), format);
        else
            e = worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(column),
                                       c.text.toUtf8().constData(), format);
        if (e != LXW_NO_ERROR)
            return false;
    }
    (void)book;
    return true;
}

}  // namespace

store::Status writeXlsx(const QList<Sheet>& sheets, const QString& path, const QString& title) {
    const QFileInfo target(path);
    if (!target.dir().exists() || (target.exists() && !target.isWritable()))
        return notWritten(path);
    // The workbook goes to a new file beside the target and replaces it when complete. The
    // scratch name is only reserved here: the writer creates the file with the usual permissions.
    QString scratch;
    {
        // XXXXXX becomes a unique suffix, so report.xlsx gets a hidden scratch such as
        // .report.xlsx.ab12cd in the same folder.
        QTemporaryFile reserve(
            target.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
        if (!reserve.open())
            return notWritten(path);
        scratch = reserve.fileName();
    }
    const QByteArray scratchName = QFile::encodeName(scratch);
    lxw_workbook* book = workbook_new(scratchName.constData());
    if (!book) {
        QFile::remove(scratch);
        return notWritten(path);
    }
    const QByteArray titleText = title.toUtf8();
    lxw_doc_properties properties{};
    // The properties point into titleText, which must stay alive while workbook_set_properties
    // reads them.
    properties.title = const_cast<char*>(titleText.constData());
    properties.author = const_cast<char*>("Nuvora");
    bool ok = workbook_set_properties(book, &properties) == LXW_NO_ERROR;
    Formats formats(book);
    for (const Sheet& s : sheets) {
        if (!ok)
            break;
        const QByteArray name = s.name.toUtf8();
        lxw_worksheet* ws =
            workbook_add_worksheet(book, s.name.isEmpty() ? nullptr : name.constData());
        ok = ws && fill(book, ws, s, formats);
    }
    // Closing writes the file and frees the workbook, also after a failure above.
    const bool closed = workbook_close(book) == LXW_NO_ERROR;
    // The target is touched only by this rename; after any earlier failure or a failed rename the
    // scratch file is removed and the target keeps its old content.
    if (!ok || !closed ||
        std::rename(scratchName.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(scratch);
        return notWritten(path);
    }
    return {};
}

}  // namespace exchange
