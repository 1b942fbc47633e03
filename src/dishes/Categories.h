#pragma once

#include "store/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace dishes {

// The dish categories of a library: one name per line of its category file (CyLBID.lbs); a
// category's number is its zero-based line number, stored as decimal text ("0" ... "15") in the
// dish and ingredient rows and at the head of every link. Only the first 16 lines are offered;
// number 16 means all categories.
class Categories {
  public:
    static constexpr int kMaxCount = 16;
    static constexpr int kAll = 16;

    Categories() = default;
    explicit Categories(QStringList lines) : lines_(std::move(lines)) {}

    // The category file a program folder is delivered with (9 lines).
    static Categories delivered();
    // The list of a new library, and of older library files that came without one (8 lines).
    static Categories defaults();

    // The lines of a category file. The program writes GBK; a file in UTF-8 (with or without a
    // byte-order mark) is read as UTF-8, since GBK text is practically never valid UTF-8 beyond
    // ASCII. A line end after the last line starts no further line.
    static Categories parse(const QByteArray& bytes);
    // nullopt when the file is missing or cannot be read.
    static std::optional<Categories> read(const QString& path);
    // GBK with CR LF line ends, written to a temporary file and renamed over `path`.
    store::Status write(const QString& path) const;

    // Every line, also those beyond the 16 that are offered.
    const QStringList& lines() const { return lines_; }
    // The names offered: the first 16 lines.
    QStringList names() const { return lines_.mid(0, kMaxCount); }
    int count() const { return static_cast<int>(qMin<qsizetype>(lines_.size(), kMaxCount)); }
    bool isEmpty() const { return lines_.isEmpty(); }
    // The name of category n; empty for a number without a line (or beyond 15).
    QString name(int n) const;
    // The number of the first category of this name among those offered; -1 when none.
    int numberOf(const QString& name) const;

    bool operator==(const Categories&) const = default;

  private:
    QStringList lines_;
};

// The number a category text stands for: "0" ... "15"; nullopt for anything else.
std::optional<int> categoryNumber(const QString& text);
// The link of a dish: its category number text followed by its name ("1红烧鱼").
QString dishLink(const QString& category, const QString& name);
QString dishLink(int category, const QString& name);

}  // namespace dishes
