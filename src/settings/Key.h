#pragma once

#include <QString>
#include <QStringView>

// Descriptors of settings keys: where a key lives and what a read gives when it is missing.
// The catalogue of every key is Keys.h.
namespace settings {

struct TextKey {
    QStringView section;
    QStringView name;
    QStringView fallback;
};

struct IntKey {
    QStringView section;
    QStringView name;
    int fallback;
};

struct BoolKey {
    QStringView section;
    QStringView name;
    bool fallback;
};

// A key that may hold decimals.
struct NumberKey {
    QStringView section;
    QStringView name;
    double fallback;
};

// Numbered keys of one section sharing a prefix and a default ("SaveAlter0" ... "SaveAlter10").
struct IntKeyFamily {
    QStringView section;
    QStringView prefix;
    int fallback;

    QString name(int n) const { return prefix.toString() + QString::number(n); }
};

struct BoolKeyFamily {
    QStringView section;
    QStringView prefix;
    bool fallback;

    QString name(int n) const { return prefix.toString() + QString::number(n); }
};

}  // namespace settings
