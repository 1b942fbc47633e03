/*
 * Parses CSV text in one pass with a small state machine and reads CSV files as UTF-8. parseCsv
 * walks the text one character at a time while building a cell and a record. The endCell and
 * endRecord lambdas flush them, and a record is kept only when it held a character, a comma or an
 * opening quote. readCsvFile drops a UTF-8 byte order mark, decodes strictly, and hands the text
 * to parseCsv with the path as the source named in messages.
 */
#include "store/CsvFile.h"

#include <QFile>
#include <QStringDecoder>

namespace store {

namespace {

// Messages take the form "source:line: problem", for example "a.csv:4: text after a closing
// quote".
store::Status fault(const QString& source, int line, const QString& problem) {
    return store::Status::failure(store::ErrorCode::InvalidValue,
                                  QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(problem));
}

}  // namespace

store::Result<QList<CsvRecord>> parseCsv(const QString& text, const QString& source) {
    QList<CsvRecord> records;
    CsvRecord record;
    QString cell;
    int line = 1;
    bool quoted = false;      // inside a quoted cell
    bool afterQuote = false;  // a quoted cell just closed
    // Stays false on a blank line, so that line is dropped; a line holding only "," or an empty
    // quoted cell sets it and is kept.
    bool recordHasText = false;

    const auto endCell = [&] {
        record.cells << cell;
        cell.clear();
        afterQuote = false;
    };
    const auto endRecord = [&] {
        endCell();
        if (recordHasText)
            records << record;
        record = CsvRecord();
        recordHasText = false;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // record.line is set at the first character of a record only. A newline inside quotes
        // advances line but not record.line, so a record that spans several lines reports the line
        // where it starts.
        if (record.cells.isEmpty() && cell.isEmpty() && !recordHasText)
            record.line = line;
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside a quoted cell stands for one quote, so "say ""hi""" reads
                // as say "hi".
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    // After the closing quote, only a comma or a line break may follow; any other
                    // character fails below.
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            recordHasText = true;
            endCell();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one break, so line advances once; a lone CR also ends a record.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
        } else if (afterQuote) {
            return fault(source, line, QStringLiteral("text after a closing quote"));
        } else if (c == QLatin1Char('"') && cell.isEmpty()) {
            quoted = true;
            recordHasText = true;
        } else {
            cell += c;
            recordHasText = true;
        }
    }
    // The error points to the line where the unclosed record started.
    if (quoted)
        return fault(source, record.line, QStringLiteral("a quote that is never closed"));
    // This flushes a last record that has no trailing line break; empty text yields no records,
    // since recordHasText stays false.
    endRecord();
    return records;
}

store::Result<QList<CsvRecord>> readCsvFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return store::Status::failure(store::ErrorCode::NotFound,
                                      path + QStringLiteral(": cannot read the file"));
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // Invalid bytes fail the whole read instead of being passed on as replacement characters.
    if (decoder.hasError()) {
        return store::Status::failure(store::ErrorCode::InvalidValue,
                                      path + QStringLiteral(": not valid UTF-8 text"));
    }
    return parseCsv(text, path);
}

}  // namespace store
