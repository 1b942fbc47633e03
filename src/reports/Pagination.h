#pragma once

#include "reports/Report.h"

#include <QList>
#include <QPointF>

namespace reports {

// Where one band stands on a page: its top left corner in report pixels within the printable
// area.
struct Placement {
    const Band* band = nullptr;
    QPointF origin;
};

struct Page {
    QList<Placement> bands;
};

// Lays the bands out on pages: the title on page 1, the column header at the top of every page,
// detail bands row by row (detailColumns to a row) until a row would run into the footer, the
// summary after the last row (on a new page when it does not fit), the footer at the bottom of
// every page. A band taller than a page still gets a page of its own (clipped), so the layout
// always ends. A report with no bands has one empty page.
QList<Page> paginate(const Report& report);

}  // namespace reports
