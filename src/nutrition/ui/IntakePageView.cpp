/*
 * Shows the intake page as six five-row tables in a scroll area, under a title band whose right
 * side holds the reference note. showPage maps each panel to its block and row, writes the
 * caption, note marker, intake, reference and UL cells, and keeps each block's natural column
 * widths in widths_, calling arrange when any of them change. arrange also runs on each resize of
 * the scroll viewport, through the event filter. It picks how many blocks stand in a row, gives
 * blocks in the same grid column one width and places them in the grid layout. A click in a note
 * column finds the panel by block and row and opens its note.
 */
#include "nutrition/ui/IntakePageView.h"

#include "nutrition/ui/ResultStyle.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace nutrition {

namespace {

constexpr int kBlocks = 6;
constexpr int kRows = 5;
const QColor kNoteColour(208, 0, 0);
const QColor kIntakeColour(29, 53, 87);

// The empty header is inserted at kNote, so the headers from intakeBlockHeaders from column 1 on
// shift one place right, making room for the "*" column.
QStringList blockHeaders(int j) {
    QStringList h = intakeBlockHeaders(j);
    h.insert(IntakePageView::kNote, QString());
    return h;
}

}  // namespace

IntakePageView::IntakePageView(base::Prompter& prompter, QWidget* parent)
    : QWidget(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("Page_Intake"));
    title_ = makeTitleBar(this);

    // host_ has no parent yet; scroll_->setWidget below makes it a child of the scroll area.
    host_ = new QWidget;
    grid_ = new QGridLayout(host_);
    grid_->setContentsMargins(3, 2, 3, 2);
    grid_->setHorizontalSpacing(5);
    grid_->setVerticalSpacing(2);
    for (int j = 0; j < kBlocks; ++j) {
        QTableWidget* t = makeResultTable(kRows, blockHeaders(j), host_);
        t->setObjectName(QStringLiteral("IntakeBlock%1").arg(j));
        // Panel rows are 1-based and table rows 0-based, hence row + 1; openNote then decides
        // whether the panel has anything to show.
        connect(t, &QTableWidget::cellClicked, this, [this, t](int row, int column) {
            if (column != kNote)
                return;
            for (const IntakePanel& p : page_.panels) {
                if (blocks_.at(p.block) == t && p.row == row + 1)
                    openNote(p.k);
            }
        });
        blocks_ << t;
    }

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(host_);
    // The viewport is watched because its width, not the page's, is what the blocks may fill.
    scroll_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The title line: the centred title, and at its right whose reference the page judges by.
    auto* band = new QWidget(this);
    auto* bandGrid = new QGridLayout(band);
    bandGrid->setContentsMargins(0, 0, 0, 0);
    // The title and the reference note share cell (0, 0); the note, aligned right, lies over the
    // title's right end, so the title keeps the whole band's width.
    bandGrid->addWidget(title_, 0, 0);
    referenceNote_ = new QLabel(band);
    referenceNote_->setObjectName(QStringLiteral("Label_ReferencePerson"));
    referenceNote_->setContentsMargins(0, 0, 8, 0);
    bandGrid->addWidget(referenceNote_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(band);
    layout->addWidget(scroll_, 1);

    // Until this first call has sized widths_ to kBlocks, arrange returns at once, so viewport
    // resizes during construction do nothing.
    showPage(IntakePage{});
}

void IntakePageView::showPage(const IntakePage& page) {
    page_ = page;
    title_->setText(page.title);
    referenceNote_->setText(page.referenceNote);
    // The panel of each row of each block.
    QList<const IntakePanel*> panels(kBlocks * kRows, nullptr);
    // A slot is block * kRows + row - 1: block 2, row 3 gives 12. Panels outside the six blocks or
    // five rows are dropped, and a later panel in the same slot replaces an earlier one.
    for (const IntakePanel& p : page.panels) {
        const int row = p.row - 1;
        if (p.block < 0 || p.block >= kBlocks || row < 0 || row >= kRows)
            continue;
        panels[p.block * kRows + row] = &p;
    }
    // These looks are shared by all rows, and their tool tips are set again for each panel before
    // use.
    CellLook note = cellLook(Qt::AlignCenter, kNoteColour, true);
    CellLook intake = cellLook(Qt::AlignRight | Qt::AlignVCenter, kIntakeColour, true);
    CellLook reference = kNumberCell;
    CellLook name;
    // Number columns keep their width on a cleared page, so the page does not jump.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000.0")) + 8;
    const int noteWidth = fontMetrics().horizontalAdvance(QStringLiteral("*")) + 10;
    // The list follows Column: no minimum for the name, then the note, intake, reference and UL.
    const QList<int> minimumWidths = {0, noteWidth, numberWidth, numberWidth, numberWidth};
    bool widthsChanged = false;
    widths_.resize(kBlocks);
    for (int j = 0; j < kBlocks; ++j) {
        QTableWidget* t = blocks_.at(j);
        ColumnWidths& widths = widths_[j];
        // An unmeasured block is measured as a whole after it is filled; once measured, only the
        // cells whose text setCell reports as new are measured again.
        const bool measured = !widths.isEmpty();
        const QList<int> before = widths.widths();
        // Only new texts can change the widths; they are measured as they come.
        const auto show = [&](int row, int column, const QString& text, const CellLook& look) {
            if (setCell(t, row, column, text, look) && measured)
                widths.measureCell(t, row, column);
        };
        for (int row = 0; row < kRows; ++row) {
            const IntakePanel* p = panels.at(j * kRows + row);
            // Only items that already exist are cleared, so an unused row never creates items.
            if (!p) {
                // No nutrient here: the row stays empty.
                for (int c = 0; c < t->columnCount(); ++c) {
                    if (t->item(row, c))
                        show(row, c, QString(), CellLook());
                }
                continue;
            }
            name.toolTip = note.toolTip = p->nameHint;
            reference.toolTip = p->referenceHint;
            intake.toolTip = p->intakeHint;
            // The captions carry leading blanks that lined them up in fixed panels; a grid
            // aligns them itself.
            show(row, kName, p->caption.trimmed(), name);
            // "*" appears only when the panel has a message, the same test openNote makes.
            show(row, kNote, p->nameMessage.isEmpty() ? QString() : QStringLiteral("*"), note);
            show(row, kIntake, p->intake, intake);
            show(row, kReference, p->reference, reference);
            if (p->hasUpperLevel)
                show(row, kUpperLevel, p->upperLevel, kNumberCell);
        }
        if (!measured)
            widths.measure(t, minimumWidths);
        // Accumulated over all blocks: a change in any one block makes arrange resize every block.
        widthsChanged |= widths.widths() != before;
    }
    if (widthsChanged)
        arrange(true);
}

// The first panel whose k matches decides the cell; an unknown k gives nullptr.
QTableWidgetItem* IntakePageView::cell(int k, Column column) const {
    for (const IntakePanel& p : page_.panels) {
        if (p.k == k) {
            if (column == kUpperLevel && !p.hasUpperLevel)
                return nullptr;
            return blocks_.at(p.block)->item(p.row - 1, column);
        }
    }
    return nullptr;
}

void IntakePageView::openNote(int k) {
    // The note is told only for a panel whose k matches and whose message is not empty.
    const IntakePanel& p = page_.ofColumn(k);
    if (p.k == k && !p.nameMessage.isEmpty())
        prompter_.tell(base::Prompter::Icon::Information, QString(), p.nameMessage);
}

bool IntakePageView::eventFilter(QObject* watched, QEvent* event) {
    // The arrangement follows the width the scroll area gives the blocks.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        arrange();
    return QWidget::eventFilter(watched, event);
}

int IntakePageView::naturalWidth(int block) const {
    const QList<int> widths = widths_.at(block).widths();
    // The sum of the column widths plus the frame on both sides: widths 60, 15, 50, 50, 50 with a
    // frame of 1 give 227.
    return std::accumulate(widths.begin(), widths.end(), 0) + 2 * blocks_.at(block)->frameWidth();
}

void IntakePageView::arrange(bool widthsChanged) {
    if (widths_.size() != kBlocks)
        return;
    // The widest arrangement that fits: 6, 3, 2 or 1 blocks a row.
    const int available = scroll_->viewport()->width() - grid_->contentsMargins().left() -
                          grid_->contentsMargins().right();
    int perRow = 1;
    // Only divisors of six are tried, so every row is full; 1 is the fallback when none fits. For
    // n = 3 the grid columns hold blocks {0, 3}, {1, 4}, {2, 5}: widest widths of 230, 230 and 240
    // plus two spacings of 5 need 710 pixels.
    for (int n : {6, 3, 2}) {
        int width = 0;
        for (int column = 0; column < n; ++column) {
            int widest = 0;
            for (int j = column; j < kBlocks; j += n) widest = std::max(widest, naturalWidth(j));
            width += widest + (column > 0 ? grid_->horizontalSpacing() : 0);
        }
        if (width <= available) {
            perRow = n;
            break;
        }
    }
    // With the same arrangement and the same widths there is nothing to redo.
    if (perRow == perRow_ && !widthsChanged)
        return;
    // Blocks above each other get the width of the widest, the difference going to the name
    // column, so that the grid lines up.
    for (int j = 0; j < kBlocks; ++j) {
        int widest = 0;
        // The blocks in j's grid column are those with the same index mod perRow.
        for (int i = j % perRow; i < kBlocks; i += perRow)
            widest = std::max(widest, naturalWidth(i));
        QList<int> widths = widths_.at(j).widths();
        widths[kName] += widest - naturalWidth(j);
        applyWidths(blocks_.at(j), widths);
    }
    // With the same arrangement but new widths, only the widths are applied and the blocks stay
    // where they are.
    if (perRow == perRow_)
        return;
    perRow_ = perRow;
    for (QTableWidget* t : blocks_) grid_->removeWidget(t);
    // Blocks in columns 1 ... perRow; the empty columns at both sides share the space left over,
    // which centres the blocks under the title.
    for (int j = 0; j < kBlocks; ++j)
        grid_->addWidget(blocks_.at(j), j / perRow, j % perRow + 1, Qt::AlignLeft | Qt::AlignTop);
    // Going through all eight possible columns clears stretch left by an earlier arrangement; with
    // perRow 3, columns 0 and 4 stretch and columns 1 to 3 hold the blocks.
    for (int c = 0; c <= kBlocks + 1; ++c)
        grid_->setColumnStretch(c, c == 0 || c == perRow + 1 ? 1 : 0);
    // The row just below the last row of blocks stretches and pushes the blocks to the top: perRow
    // 2 gives rows 0 to 2 of blocks and a stretch in row 3. Rows up to 6 are reset for the
    // one-block-a-row case.
    for (int r = 0; r <= kBlocks; ++r)
        grid_->setRowStretch(r, r == (kBlocks + perRow - 1) / perRow ? 1 : 0);
}

}  // namespace nutrition
