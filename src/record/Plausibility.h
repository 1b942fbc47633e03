#pragma once

#include "record/DetailRow.h"

#include <QList>
#include <QString>

namespace record {

class Session;

// A food row whose amount is far beyond what people eat of that food in a day.
struct RowWarning {
    qint64 rowid = 0;
    QString food;
    double grams = 0;  // per person per day, as bought or as eaten as the settings say
    QString reason;    // "每人每日 25 克，食盐通常不超过 20 克"
};

// The rows of `rows` (of the session's current workspace) with an implausible amount, judged
// per person per day after the weight unit, the diners, the edible share of gross weights and,
// on the summary, the days it combines. None in label mode (a product's batch recipe), nor for
// rows without amount or food, nor when the weight unit cannot be computed.
QList<RowWarning> plausibilityWarnings(Session& session, const QList<DetailRow>& rows);

}  // namespace record
