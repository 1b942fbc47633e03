#pragma once

#include "store/Layout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace store {

// One row read from a table: its rowid and its values in field order. A null value is an invalid
// QVariant; others are QString (string, memo), double (float), qint64 (integer, word) or
// QByteArray (graphic, blob). Field names ignore case.
class Row {
  public:
    Row() = default;
    Row(std::shared_ptr<const Layout> layout, qint64 rowid, QVariantList values);

    qint64 rowid() const { return rowid_; }
    const Layout& layout() const;
    const QVariantList& values() const { return values_; }

    // Invalid for null, for an index out of range and for an unknown name.
    QVariant value(int index) const;
    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const;

    // Text of a text field; empty for null. Numbers read as their number text.
    QString text(const QString& field) const;
    // Number of a numeric field; 0 for null (and for text that is not a number).
    double number(const QString& field) const;
    // Number of a numeric field; nullopt for null.
    std::optional<double> optionalNumber(const QString& field) const;
    // Bytes of a graphic or blob field; empty for null.
    QByteArray bytes(const QString& field) const;

  private:
    int position(const QString& field) const;

    std::shared_ptr<const Layout> layout_;
    qint64 rowid_ = 0;
    QVariantList values_;
};

}  // namespace store
