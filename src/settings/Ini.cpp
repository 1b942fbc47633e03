/*
 * Wraps one INI file path around IniDocument. Reads load and parse the whole file on each call,
 * and every write goes through edit(): read the bytes, let the change work on a parsed document,
 * and save through QSaveFile only when the bytes differ.
 */
#include "settings/Ini.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace settings {

Ini::Ini(QString path) : path_(std::move(path)) {}

bool Ini::exists() const {
    return QFileInfo(path_).isFile();
}

// A file that cannot be opened reads as an empty document, so every lookup then gives its
// fallback.
IniDocument Ini::load() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return IniDocument();
    return IniDocument(file.readAll());
}

bool Ini::edit(const std::function<bool(IniDocument&)>& change) {
    QByteArray before;
    // A missing file leaves before empty, so the change starts from an empty document and the
    // write creates the file.
    if (QFileInfo::exists(path_)) {
        // A file that exists but cannot be read is not replaced by one holding a single key.
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        before = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    IniDocument document(before);
    if (!change(document))
        return false;
    // An edit that leaves the bytes unchanged writes nothing, so it succeeds even on a read-only
    // file.
    if (document.bytes() == before)
        return true;

    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A short write cancels the save file, which leaves the old file as it was.
    if (out.write(document.bytes()) != document.bytes().size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool Ini::writeString(QStringView section, QStringView key, QStringView value) {
    return edit([&](IniDocument& d) { return d.writeString(section, key, value); });
}

bool Ini::writeInt(QStringView section, QStringView key, int value) {
    return edit([&](IniDocument& d) { return d.writeInt(section, key, value); });
}

bool Ini::writeBool(QStringView section, QStringView key, bool value) {
    return edit([&](IniDocument& d) { return d.writeBool(section, key, value); });
}

bool Ini::writeNumber(QStringView section, QStringView key, double value) {
    return edit([&](IniDocument& d) { return d.writeNumber(section, key, value); });
}

// The lambda always returns true, so a key that was not there counts as success and nothing is
// written.
bool Ini::deleteKey(QStringView section, QStringView key) {
    return edit([&](IniDocument& d) {
        d.deleteKey(section, key);
        return true;
    });
}

}  // namespace settings
