#pragma once

#include "settings/IniDocument.h"
#include "settings/Key.h"

#include <QString>
#include <QStringView>

#include <functional>

namespace settings {

// One INI file on disk. Every call opens the file, reads or writes, and closes it again; nothing
// is cached, so a write is seen by the next read anywhere in the program. The format rules are
// those of IniDocument.
//
// Reads never fail: a missing or unreadable file, section or key gives the fallback.
// Writes replace the file in one piece (temporary file + rename), so a crash leaves either the
// old or the new file. A write that cannot be done (read-only or missing folder, a value the file
// cannot hold) returns false and changes nothing; callers that have nothing to tell the user
// ignore it. New files are GBK with CR LF line ends.
class Ini {
  public:
    explicit Ini(QString path);

    const QString& path() const { return path_; }
    bool exists() const;

    // The file's contents; empty when it is missing or unreadable.
    IniDocument load() const;

    bool hasSection(QStringView section) const { return load().hasSection(section); }
    bool hasKey(QStringView section, QStringView key) const { return load().hasKey(section, key); }

    QString readString(QStringView section, QStringView key, const QString& fallback) const {
        return load().readString(section, key, fallback);
    }
    int readInt(QStringView section, QStringView key, int fallback) const {
        return load().readInt(section, key, fallback);
    }
    bool readBool(QStringView section, QStringView key, bool fallback) const {
        return load().readBool(section, key, fallback);
    }
    double readNumber(QStringView section, QStringView key, double fallback) const {
        return load().readNumber(section, key, fallback);
    }

    bool writeString(QStringView section, QStringView key, QStringView value);
    bool writeInt(QStringView section, QStringView key, int value);
    bool writeBool(QStringView section, QStringView key, bool value);
    bool writeNumber(QStringView section, QStringView key, double value);
    // Removes every occurrence of the key; true also when there was none.
    bool deleteKey(QStringView section, QStringView key);

    // Reads the file, lets `change` edit it, and writes the result back as one write. Nothing is
    // written when `change` returns false or leaves the bytes as they were.
    bool edit(const std::function<bool(IniDocument&)>& change);

    QString read(const TextKey& k) const { return load().read(k); }
    int read(const IntKey& k) const { return load().read(k); }
    bool read(const BoolKey& k) const { return load().read(k); }
    double read(const NumberKey& k) const { return load().read(k); }
    bool write(const TextKey& k, QStringView v) { return writeString(k.section, k.name, v); }
    bool write(const IntKey& k, int v) { return writeInt(k.section, k.name, v); }
    bool write(const BoolKey& k, bool v) { return writeBool(k.section, k.name, v); }
    bool write(const NumberKey& k, double v) { return writeNumber(k.section, k.name, v); }

  private:
    QString path_;
};

}  // namespace settings
