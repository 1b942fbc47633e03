#include "store/Layout.h"

#include "store/Messages.h"

namespace store {

Layout::Layout(QString name, QList<Field> fields, QList<Index> indexes)
    : name_(std::move(name)), fields_(std::move(fields)), indexes_(std::move(indexes)) {
    lookup_.reserve(fields_.size());
    for (int i = 0; i < fields_.size(); ++i) {
        // The first of two equal names wins; check() refuses such a layout anyway.
        const QString key = fields_.at(i).name.toCaseFolded();
        if (!lookup_.contains(key))
            lookup_.insert(key, i);
    }
    // Indexes name their fields with the fields' own spelling, as a file read back gives them.
    for (Index& index : indexes_) {
        for (QString& f : index.fields) {
            const int at = indexOf(f);
            if (at >= 0)
                f = fields_.at(at).name;
        }
    }
}

QStringList Layout::fieldNames() const {
    QStringList names;
    names.reserve(fields_.size());
    for (const Field& f : fields_) names << f.name;
    return names;
}

int Layout::indexOf(const QString& fieldName) const {
    // Callers mostly spell names as the layout does: a plain scan finds them without folding
    // or hashing, which shows in bulk appends.
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_.at(i).name == fieldName)
            return i;
    }
    return lookup_.value(fieldName.toCaseFolded(), -1);
}

Status Layout::check() const {
    auto bad = [this](const QString& why) {
        return Status::failure(ErrorCode::WrongLayout, messages::invalidLayout(name_, why));
    };
    if (name_.trimmed().isEmpty())
        return bad(messages::kNoTableNameWhy);
    if (fields_.isEmpty())
        return bad(messages::kNoFieldsWhy);
    for (int i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_.at(i);
        if (f.name.trimmed().isEmpty())
            return bad(messages::unnamedFieldWhy(i + 1));
        if (lookup_.value(f.name.toCaseFolded()) != i)
            return bad(messages::duplicateFieldWhy(f.name));
        if (f.type == FieldType::String && (f.width < 1 || f.width > kMaxStringWidth)) {
            return bad(messages::badWidthWhy(f.name, f.width));
        }
        if (f.type != FieldType::String && f.width != 0) {
            return bad(messages::widthNotTextWhy(f.name));
        }
    }
    QStringList indexNames;
    for (const Index& index : indexes_) {
        // Index names share one name space with the table in the file, ignoring case.
        if (index.name.trimmed().isEmpty())
            return bad(messages::kUnnamedIndexWhy);
        if (index.name.compare(name_, Qt::CaseInsensitive) == 0 ||
            indexNames.contains(index.name, Qt::CaseInsensitive)) {
            return bad(messages::duplicateIndexWhy(index.name));
        }
        indexNames << index.name;
        if (index.fields.isEmpty())
            return bad(messages::indexWithoutFieldsWhy(index.name));
        for (const QString& f : index.fields) {
            if (!hasField(f))
                return bad(messages::indexFieldMissingWhy(index.name, f));
        }
    }
    return Status();
}

}  // namespace store
