#pragma once

#include "base/Gbk.h"

#include <QByteArray>
#include <QString>

namespace test {

// GBK bytes of a UTF-8 literal, as a settings file holds them.
inline QByteArray gbk(const char* utf8) {
    return base::encodeGbk(QString::fromUtf8(utf8)).value_or(QByteArray("<no GBK form>"));
}

inline QString u8(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace test
