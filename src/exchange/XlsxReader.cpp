/*
 * Reads .xlsx workbooks into Sheet values, using libzip for the archive and QXmlStreamReader for
 * its XML parts. read first lists the worksheets from workbook.xml and its relationships. It then
 * loads the shared strings and cell formats once into Parts and parses each worksheet against
 * them; readFirstSheet stops after the first sheet. The sharedStrings and styles parts may be
 * absent, but any part that is present and cannot be parsed fails the whole read with the
 * notAWorkbook message.
 */
#include "exchange/XlsxReader.h"

#include "exchange/Messages.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace exchange {

namespace {

// A part larger than this is not taken for a worksheet of this program's use (and keeps a
// crafted archive from inflating without end).
constexpr zip_uint64_t kMaxPartBytes = 256ull * 1024 * 1024;

struct ZipCloser {
    // zip_discard frees the archive without writing anything back, which suits an archive opened
    // read-only.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

// The part's bytes; nullopt when it is missing, too large or unreadable.
std::optional<QByteArray> readPart(zip_t* zip, const QString& name, bool* missing = nullptr) {
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    // Only a failed stat sets *missing, which lets read tell an absent optional part from one that
    // is oversized or unreadable.
    if (zip_stat(zip, n.constData(), 0, &st) != 0) {
        if (missing)
            *missing = true;
        return std::nullopt;
    }
    // The size must be known and within the cap before the buffer is allocated.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes)
        return std::nullopt;
    zip_file_t* f = zip_fopen_index(zip, st.index, 0);
    if (!f)
        return std::nullopt;
    // Left uninitialized because zip_fread fills every byte, and a short read is rejected below.
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    // A zero-length part skips the read and yields an empty array.
    const zip_int64_t got = st.size ? zip_fread(f, bytes.data(), st.size) : 0;
    zip_fclose(f);
    if (got < 0 || zip_uint64_t(got) != st.size)
        return std::nullopt;
    return bytes;
}

// Text of the element the reader stands on, with the runs of rich text joined; phonetic runs
// (<rPh>) are left out.
QString elementText(QXmlStreamReader& xml) {
    QString text;
    // Depth starts at 1 because the reader stands on the start element; the loop ends once that
    // element's end tag is consumed. For example, si holding runs "A" and "B" gives "AB".
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                if (xml.name() == u"rPh")
                    phonetic = true;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                if (xml.name() == u"rPh")
                    phonetic = false;
                break;
            case QXmlStreamReader::Characters:
                if (!phonetic)
                    text += xml.text();
                break;
            default:
                break;
        }
    }
    return text;
}

std::optional<QStringList> sharedStrings(const QByteArray& bytes) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    // Each si is consumed whole by elementText, so strings are numbered in si order and nested
    // elements add no entries.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings << elementText(xml);
    if (xml.hasError())
        return std::nullopt;
    return strings;
}

// "FFFFFF80" (ARGB) or "FFFF80" as RGB.
std::optional<Rgb> colour(QStringView argb) {
    bool ok = false;
    // Only the last six hex digits count and alpha is forced to FF: "FF00FF00" gives 0xFF00FF00.
    const uint v = argb.right(6).toUInt(&ok, 16);
    // A string shorter than six characters is rejected even when it parses as hex.
    if (!ok || argb.size() < 6)
        return std::nullopt;
    return Rgb(0xFF000000u | (v & 0xFFFFFFu));
}

// The looks of the cell formats (cellXfs), by index.
std::optional<QList<Look>> cellLooks(const QByteArray& bytes) {
    // Fonts and fills are collected in document order, and each xf combines the font at its fontId
    // with the fill at its fillId. The result is indexed by a cell's s attribute, and an xf can
    // only see fonts and fills read before it.
    QList<Look> fonts;
    QList<std::optional<Rgb>> fills;
    QList<Look> looks;
    QXmlStreamReader xml(bytes);
    enum class In { None, Fonts, Fills, CellXfs } in = In::None;
    while (!xml.atEnd()) {
        xml.readNext();
        // Ending the section on its closing tag keeps same-named elements elsewhere, such as font
        // inside dxfs, from being taken as fonts.
        if (xml.isEndElement() &&
            (xml.name() == u"fonts" || xml.name() == u"fills" || xml.name() == u"cellXfs"))
            in = In::None;
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (name == u"fonts")
            in = In::Fonts;
        else if (name == u"fills")
            in = In::Fills;
        else if (name == u"cellXfs")
            in = In::CellXfs;
        else if (in == In::Fonts && name == u"font")
            fonts.append(Look{});
        else if (in == In::Fonts && name == u"b" && !fonts.isEmpty())
            fonts.last().bold = a.value(QLatin1StringView("val")) != u"0" &&
                                a.value(QLatin1StringView("val")) != u"false";
        else if (in == In::Fonts && name == u"sz" && !fonts.isEmpty())
            fonts.last().fontSize = a.value(QLatin1StringView("val")).toDouble();
        else if (in == In::Fills && name == u"fill")
            fills.append(std::nullopt);
        else if (in == In::Fills && name == u"patternFill" && !fills.isEmpty() &&
                 a.value(QLatin1StringView("patternType")) != u"solid")
            fills.last() = std::nullopt;
        else if (in == In::Fills && name == u"fgColor" && !fills.isEmpty() &&
                 a.hasAttribute(QLatin1StringView("rgb")))
            fills.last() = colour(a.value(QLatin1StringView("rgb")));
        else if (in == In::CellXfs && name == u"xf") {
            Look l;
            // A missing or non-numeric id reads as 0, the first entry, and an out-of-range id
            // leaves that part of the default look.
            const int font = a.value(QLatin1StringView("fontId")).toInt();
            const int fill = a.value(QLatin1StringView("fillId")).toInt();
            if (font >= 0 && font < fonts.size())
                l = fonts.at(font);
            if (fill >= 0 && fill < fills.size())
                l.fill = fills.at(fill);
            looks.append(l);
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return looks;
}

// "AC12" → (11, 28); nullopt for anything else.
std::optional<std::pair<int, int>> cellPosition(QStringView ref) {
    int column = 0;
    qsizetype i = 0;
    // Only uppercase letters make the column, and the count stops past 16384, the last sheet
    // column.
    for (; i < ref.size() && ref.at(i) >= u'A' && ref.at(i) <= u'Z'; ++i) {
        column = column * 26 + (ref.at(i).unicode() - u'A' + 1);
        if (column > 16384)
            return std::nullopt;
    }
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    // Rejects a reference with no letters, a row of 0 or above 1048576, and trailing text after
    // the digits: "A0" and "a1" both fail.
    if (i == 0 || !ok || row < 1 || row > 1048576)
        return std::nullopt;
    return std::pair{row - 1, column - 1};
}

// The shared strings and cell looks of one workbook, used by every worksheet in the same read.
struct Parts {
    QStringList strings;
    QList<Look> looks;
    Look look(const QStringView s) const {
        // No style is the workbook's first format.
        bool ok = false;
        // An empty style index means format 0; a non-numeric or out-of-range index gives the
        // default Look.
        const int i = s.isEmpty() ? 0 : s.toInt(&ok);
        return (ok || s.isEmpty()) && i >= 0 && i < looks.size() ? looks.at(i) : Look{};
    }
};

std::optional<Sheet> worksheet(const QByteArray& bytes, const Parts& parts) {
    Sheet sheet;
    QXmlStreamReader xml(bytes);
    // Rows and cells without an r attribute take the position after the one before, so both
    // counters are tracked.
    int nextRow = 0;
    int nextColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (name == u"row") {
            bool ok = false;
            const int r = a.value(QLatin1StringView("r")).toInt(&ok);
            // A row without a usable r follows the previous row, and every row restarts the column
            // count at 0.
            nextRow = ok && r >= 1 ? r - 1 : nextRow + 1;
            nextColumn = 0;
            // A row's style is recorded only when customFormat is set; otherwise its s attribute
            // is ignored.
            if (a.hasAttribute(QLatin1StringView("s")) &&
                (a.value(QLatin1StringView("customFormat")) == u"1" ||
                 a.value(QLatin1StringView("customFormat")) == u"true"))
                sheet.rowLooks.insert(nextRow, parts.look(a.value(QLatin1StringView("s"))));
        } else if (name == u"c") {
            std::pair<int, int> at{nextRow, nextColumn};
            if (a.hasAttribute(QLatin1StringView("r"))) {
                const auto p = cellPosition(a.value(QLatin1StringView("r")));
                // A malformed cell reference fails the whole worksheet rather than being guessed.
                if (!p)
                    return std::nullopt;
                at = *p;
            }
            nextColumn = at.second + 1;
            const QString type = a.value(QLatin1StringView("t")).toString();
            Cell cell;
            cell.look = parts.look(a.value(QLatin1StringView("s")));
            QString value;
            bool hasValue = false;
            // Walks the children of c up to its end tag: v holds a plain value, is holds inline
            // rich text, and others such as a formula are skipped.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") {
                    value = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == u"is") {
                    value = elementText(xml);
                    hasValue = true;
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (hasValue) {
                if (type == u"s") {
                    bool ok = false;
                    const int i = value.toInt(&ok);
                    // A shared-string index outside the table fails the sheet; with no
                    // sharedStrings part, any s cell fails here.
                    if (!ok || i < 0 || i >= parts.strings.size())
                        return std::nullopt;
                    cell.text = parts.strings.at(i);
                } else if (type == u"inlineStr" || type == u"str" || type == u"e") {
                    cell.text = value;
                } else {
                    // Any other type is parsed as a number, so a boolean "1" becomes the number 1,
                    // and text that does not parse is kept as text.
                    bool ok = false;
                    const double v = value.toDouble(&ok);
                    if (ok)
                        cell.number = v;
                    else
                        cell.text = value;
                }
            }
            // Inserted even without a value so that the cell's look survives, and a later cell at
            // the same position replaces an earlier one.
            sheet.cells.insert(at, cell);
        } else if (name == u"col") {
            const int first = a.value(QLatin1StringView("min")).toInt();
            const int last = a.value(QLatin1StringView("max")).toInt();
            // min and max count from 1; the span is capped at 16384 columns so a huge range cannot
            // loop without bound.
            if (a.hasAttribute(QLatin1StringView("width")) && first >= 1 && last >= first &&
                last - first < 16384)
                for (int c = first; c <= last; ++c)
                    sheet.columnWidths.insert(c - 1,
                                              a.value(QLatin1StringView("width")).toDouble());
        } else if (name == u"mergeCell") {
            // "A1:B3" gives two ends, while a single reference gives a one-cell range; a bad end
            // fails the sheet.
            const QStringList ends = a.value(QLatin1StringView("ref")).toString().split(u':');
            const auto first = cellPosition(ends.value(0));
            const auto last = cellPosition(ends.value(ends.size() > 1 ? 1 : 0));
            if (!first || !last)
                return std::nullopt;
            sheet.merges.append({first->first, first->second, last->first, last->second});
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return sheet;
}

// The worksheets' names and parts in the workbook's order.
std::optional<QList<std::pair<QString, QString>>> sheetParts(zip_t* zip) {
    // workbook.xml is required; without it there is no sheet list.
    const std::optional<QByteArray> book = readPart(zip, QStringLiteral("xl/workbook.xml"));
    if (!book)
        return std::nullopt;
    QHash<QString, QString> targets;  // relationship id → part
    // The relationships part is optional. Its targets count from xl/ unless they start with '/':
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml".
    if (const std::optional<QByteArray> rels =
            readPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
                QString target = xml.attributes().value(QLatin1StringView("Target")).toString();
                if (target.startsWith(u'/'))
                    target.remove(0, 1);
                else
                    target.prepend(QStringLiteral("xl/"));
                targets.insert(xml.attributes().value(QLatin1StringView("Id")).toString(), target);
            }
        }
    }
    QList<std::pair<QString, QString>> sheets;
    QXmlStreamReader xml(*book);
    int n = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"sheet")
            continue;
        ++n;
        const QXmlStreamAttributes a = xml.attributes();
        QString part;
        // The attribute is matched by its local name, so r:id is found whatever prefix the
        // namespace has.
        for (const QXmlStreamAttribute& attr : a)
            if (attr.name() == u"id")
                part = targets.value(attr.value().toString());
        // Without a resolvable relationship, the n-th sheet, counting from 1, is assumed to be
        // sheetN.xml.
        if (part.isEmpty())
            part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
        sheets.append(std::pair{a.value(QLatin1StringView("name")).toString(), part});
    }
    if (xml.hasError())
        return std::nullopt;
    return sheets;
}

store::Result<QList<Sheet>> read(const QString& path, bool firstOnly) {
    const auto notReadable = [&] {
        return store::Status::failure(store::ErrorCode::NotATable, messages::notAWorkbook(path));
    };
    int error = 0;
    // QFile::encodeName turns the path into the local 8-bit form libzip expects, and the libzip
    // error code is not reported.
    Zip zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!zip)
        return notReadable();
    const auto list = sheetParts(zip.get());
    if (!list)
        return notReadable();
    // A workbook whose list names no sheet gets its own message rather than notAWorkbook.
    if (list->isEmpty())
        return store::Status::failure(store::ErrorCode::NotATable, messages::noWorksheet(path));
    Parts parts;
    bool missing = false;
    // An absent shared-strings part leaves the table empty; a part that is present but unreadable
    // or malformed fails the read.
    if (const auto bytes = readPart(zip.get(), QStringLiteral("xl/sharedStrings.xml"), &missing)) {
        const auto strings = sharedStrings(*bytes);
        if (!strings)
            return notReadable();
        parts.strings = *strings;
    } else if (!missing) {
        return notReadable();
    }
    // The flag is reset so that the styles check does not inherit the result of the shared-strings
    // check.
    missing = false;
    if (const auto bytes = readPart(zip.get(), QStringLiteral("xl/styles.xml"), &missing)) {
        const auto looks = cellLooks(*bytes);
        if (!looks)
            return notReadable();
        parts.looks = *looks;
    } else if (!missing) {
        return notReadable();
    }
    QList<Sheet> sheets;
    for (const auto& [name, part] : *list) {
        const std::optional<QByteArray> bytes = readPart(zip.get(), part);
        if (!bytes)
            return notReadable();
        std::optional<Sheet> sheet = worksheet(*bytes, parts);
        if (!sheet)
            return notReadable();
        sheet->name = name;
        sheets.append(std::move(*sheet));
        // With firstOnly, the list holds exactly one sheet when the read succeeds.
        if (firstOnly)
            break;
    }
    return sheets;
}

}  // namespace

store::Result<QList<Sheet>> readXlsx(const QString& path) {
    return read(path, false);
}

store::Result<Sheet> readFirstSheet(const QString& path) {
    store::Result<QList<Sheet>> sheets = read(path, true);
    if (!sheets)
        return sheets.status();
    // first() always has an element here: an empty sheet list already failed, and every sheet that
    // fails to read returns an error instead of being skipped.
    return std::move(sheets->first());
}

}  // namespace exchange
