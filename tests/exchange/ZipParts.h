/*
 * writeZip packs a list of named byte parts into a new archive with libzip. workbookXml and
 * sheetXml give the bodies of a workbook part and a worksheet part for that list. Parts are added
 * in list order under their UTF-8 names, and a later part with the same name replaces an earlier
 * one. If any part fails, the archive is discarded unwritten and writeZip returns false.
 */
#pragma once

// Builds small .xlsx files part by part, for the reader's cases that no writer makes.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <zip.h>

#include <utility>

namespace test {

using Part = std::pair<QString, QByteArray>;

inline bool writeZip(const QString& path, const QList<Part>& parts) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    // The buffers must live until the archive is closed.
    QList<QByteArray> keep;
    for (const auto& [name, bytes] : parts) {
        keep.append(bytes);
        // zip_source_buffer only points at these bytes, and libzip reads them at zip_close. With
        // freep 0 libzip never frees them; keep releases them when writeZip returns.
        zip_source_t* s = zip_source_buffer(z, keep.last().constData(), keep.last().size(), 0);
        if (!s || zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

inline QByteArray workbookXml(const QStringList& sheetNames) {
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    for (int i = 0; i < sheetNames.size(); ++i)
        xml += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>")
                   .arg(sheetNames.at(i))
                   .arg(i + 1)
                   .toUtf8();
    return xml + "</sheets></workbook>";
}

inline QByteArray sheetXml(const QByteArray& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           rows + "</sheetData></worksheet>";
}

}  // namespace test
