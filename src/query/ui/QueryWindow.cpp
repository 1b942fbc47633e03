/*
 * Builds a tool window of stacked pages over a food table and a reference intake table: one food's
 * composition, foods ranked by a nutrient, reference intakes for a chosen person, foods similar to
 * a given one, and guideline texts beside the pagoda. The tool bar and its menu switch pages
 * through showPage, which also refreshes the page being entered. Each build method makes its
 * page's widgets once, keeps them as members and wires them to the slots that fill them later.
 * foodsChanged brings the food-based pages back in line after the table changes. The ranking page
 * queues its search list for writing after the lists are painted, and the destructor writes any
 * list still queued.
 */
#include "query/ui/QueryWindow.h"

#include "base/FileNames.h"
#include "base/Numbers.h"
#include "base/Prompter.h"
#include "base/ValueFlags.h"
#include "foods/Categories.h"
#include "foods/FoodSearch.h"
#include "foods/FoodTable.h"
#include "nutrition/AgeBands.h"
#include "nutrition/Catalogue.h"
#include "query/Composition.h"
#include "query/Messages.h"
#include "query/Ranking.h"
#include "query/SimilarFoods.h"
#include "query/ui/PagodaView.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace query::ui {

namespace {

// Counts offered in the top and bottom boxes; rank accepts any positive integer typed there
// instead.
const QStringList kCountItems = {QStringLiteral("20"),  QStringLiteral("40"),
                                 QStringLiteral("60"),  QStringLiteral("100"),
                                 QStringLiteral("200"), QStringLiteral("500")};

// The object name is set only when one is given, so plain captions stay unnamed.
QLabel* label(const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Bold label at 1.2 times its default point size, centred, used for page and food headings.
QLabel* title(const QString& text, const char* name = nullptr) {
    QLabel* l = label(text, name);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Makes a read-only table with one column per header and no rows. Rows are selected whole and one
// at a time, the row header is hidden, rows are a font height plus six pixels tall, and the last
// column takes the spare width.
QTableWidget* grid(const char* name, const QStringList& headers) {
    auto* g = new QTableWidget(0, static_cast<int>(headers.size()));
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(headers);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Fills one row from the left; the caller must already have set enough rows, and cells past the
// end of the list keep their items.
void setRow(QTableWidget* g, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) g->setItem(row, c, new QTableWidgetItem(cells.at(c)));
}

// Editable box whose first item is the all-foods entry, followed by the main category names.
// NoInsert keeps typed text out of the item list, so callers read it from currentText.
QComboBox* categoryCombo(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItem(messages::kAllFoods);
    for (const foods::MainCategory& c : foods::mainCategories()) box->addItem(c.name);
    return box;
}

// Same editable, non-inserting setup with the preset counts; rank parses whatever text ends up in
// it.
QComboBox* countCombo(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(kCountItems);
    return box;
}

}  // namespace

QueryWindow::QueryWindow(foods::FoodTable& foods, const nutrition::ReferenceTable& reference,
                         const base::ProgramFolder& folder, base::Prompter& prompter,
                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      foods_(foods),
      reference_(reference),
      folder_(folder),
      prompter_(prompter) {
    setObjectName(QStringLiteral("TForm_YYCX"));
    setWindowTitle(messages::kWindowTitle);
    // Closing deletes the window, which runs the destructor and so the last pending search-list
    // write.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(24, 24));
    // Adds one text-under-icon button to the tool bar. A page of zero or more makes a click show
    // that page; -1 leaves the click unwired so the caller can attach a menu or another action.
    const auto button = [&](const char* name, const QString& caption, QStyle::StandardPixmap icon,
                            int page) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        toolBar->addWidget(b);
        if (page >= 0)
            connect(b, &QToolButton::clicked, this, [this, page] { showPage(page); });
        return b;
    };
    button("ToolButton_Food", QStringLiteral("食物查询"), QStyle::SP_FileDialogContentsView,
           FoodPage);
    button("ToolButton_Nutrient", QStringLiteral("营养素查询"), QStyle::SP_FileDialogListView,
           NutrientPage);
    button("ToolButton_Reference", QStringLiteral("参考摄入量"), QStyle::SP_FileDialogDetailedView,
           ReferencePage);
    button("ToolButton_Similar", QStringLiteral("相似食物查询"), QStyle::SP_FileDialogInfoView,
           SimilarPage);
    QToolButton* guide = button("ToolButton_Guidelines", QStringLiteral("膳食指南"),
                                QStyle::SP_DialogHelpButton, -1);
    auto* guideMenu = new QMenu(guide);
    guideMenu->setObjectName(QStringLiteral("PopupMenu_Guidelines"));
    // The four guideline pages sit behind a single menu button rather than a button each.
    const std::pair<const char*, int> guideItems[] = {{"中国居民膳食指南", GuidelinesPage},
                                                      {"平衡膳食宝塔", PagodaPage},
                                                      {"宝塔说明", PagodaNotesPage},
                                                      {"特定人群膳食指南", GroupGuidelinesPage}};
    for (const auto& [caption, page] : guideItems) {
        QAction* a = guideMenu->addAction(QString::fromUtf8(caption));
        // Each action is numbered by its page's offset from GuidelinesPage plus one, so the
        // guidelines action is N_Guide1.
        a->setObjectName(QStringLiteral("N_Guide%1").arg(page - GuidelinesPage + 1));
        // Structured bindings can't be captured by a lambda before C++20, so the page is copied in
        // through an init-capture.
        connect(a, &QAction::triggered, this, [this, page = page] { showPage(page); });
    }
    guide->setMenu(guideMenu);
    // InstantPopup opens the menu on any click, since this button has no click action of its own.
    guide->setPopupMode(QToolButton::InstantPopup);
    toolBar->addSeparator();
    QToolButton* closeButton =
        button("ToolButton_Close", QStringLiteral("关闭"), QStyle::SP_DialogCloseButton, -1);
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);

    // Pages must be added in the order of the page constants, because showPage passes the constant
    // straight to setCurrentIndex; the food page is index 0 and the group guidelines page comes
    // last.
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("Notebook1"));
    pages_->addWidget(buildFoodPage());
    pages_->addWidget(buildNutrientPage());
    pages_->addWidget(buildReferencePage());
    pages_->addWidget(buildSimilarPage());
    // The three text views are kept as members so showPage can reload their files on entry; the
    // pagoda view has no file and needs no reload.
    guidelines_ = buildTextPage("RichEdit_Guidelines");
    pages_->addWidget(guidelines_);
    auto* pagoda = new PagodaView;
    pagoda->setObjectName(QStringLiteral("Page_Pagoda"));
    pages_->addWidget(pagoda);
    pagodaNotes_ = buildTextPage("RichEdit_PagodaNotes");
    pages_->addWidget(pagodaNotes_);
    groupGuidelines_ = buildTextPage("RichEdit_GroupGuidelines");
    pages_->addWidget(groupGuidelines_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    // Stretch 1 gives all spare height to the pages, leaving the tool bar at its own height.
    layout->addWidget(pages_, 1);
    // Esc closes the window wherever the focus is in it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("Shortcut_Close"));
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(860, 620);
}

// Index of the page on screen, numbered like the page constants.
int QueryWindow::page() const {
    return pages_->currentIndex();
}

// Moves this window so its frame is centred over the frame of `over`; with no widget it stays
// where it is, and the size is never changed.
void QueryWindow::centreOn(const QWidget* over) {
    if (!over)
        return;
    const QRect area = over->frameGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

QueryWindow::~QueryWindow() {
    // A ranking shown just before the window closed still reaches the search list.
    writePendingList();
}

// Shows a page and refreshes it. Indexes outside FoodPage to GroupGuidelinesPage are ignored. The
// pagoda and similar-food pages are only shown, while the food page relists all foods, so an
// earlier search is reset on each entry.
void QueryWindow::showPage(int page) {
    if (page < FoodPage || page > GroupGuidelinesPage)
        return;
    pages_->setCurrentIndex(page);
    switch (page) {
        case FoodPage:
            listAllFoods();
            break;
        case NutrientPage:
            // The search list holds the last ranking only until the page is entered again.
            if (const store::Status s = writeRankingList(foods_, {}); !s)
                prompter_.error(s.message(), messages::kTitle);
            // With both grids empty, foodsChanged won't re-rank until a new ranking has filled
            // them, because it re-ranks only when rows are present.
            richest_->setRowCount(0);
            poorest_->setRowCount(0);
            break;
        case ReferencePage:
            // Entering the page starts again from a default choice, so the last person chosen is
            // forgotten.
            choice_ = IntakeChoice();
            showReference();
            break;
        case GuidelinesPage:
            // Guideline files are read from disk on every entry, so a changed file shows without
            // restarting.
            loadGuideline(guidelines_, base::names::kGuidelinesGeneral);
            break;
        case PagodaNotesPage:
            loadGuideline(pagodaNotes_, base::names::kGuidelinesPagoda);
            break;
        case GroupGuidelinesPage:
            loadGuideline(groupGuidelines_, base::names::kGuidelinesGroups);
            break;
        default:
            break;
    }
}

// ---- page 0: composition of one food ----------------------------------------------------------

QWidget* QueryWindow::buildFoodPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page_Food"));

    nameBox_ = categoryCombo("ComboBox_Name");
    // Enter in the box, or a choice from its list.
    connect(nameBox_->lineEdit(), &QLineEdit::returnPressed, this, &QueryWindow::searchNames);
    connect(nameBox_, &QComboBox::activated, this, &QueryWindow::searchNames);
    auto* search = new QPushButton(QStringLiteral("搜索"));
    search->setObjectName(QStringLiteral("Button_Search"));
    connect(search, &QPushButton::clicked, this, &QueryWindow::searchNames);
    auto* all = new QPushButton(QStringLiteral("列出全部食物"));
    all->setObjectName(QStringLiteral("Button_ListAll"));
    connect(all, &QPushButton::clicked, this, &QueryWindow::listAllFoods);
    foodList_ = new QListWidget;
    foodList_->setObjectName(QStringLiteral("ListBox_Foods"));
    // currentTextChanged also fires when the list is cleared or refilled; showComposition returns
    // early for any name that foods_.find doesn't resolve.
    connect(foodList_, &QListWidget::currentTextChanged, this, &QueryWindow::showComposition);

    auto* left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("类别/名称")));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(nameBox_, 1);
    searchRow->addWidget(search);
    left->addLayout(searchRow);
    left->addWidget(foodList_, 1);
    left->addWidget(all);

    foodName_ = title(QString(), "Label_FoodName");
    edible_ = label(QString(), "Label_Edible");
    composition_ = grid("Grid_Composition", {QStringLiteral("营养素"), QStringLiteral("含量")});
    // One row per record column, with its caption filled in advance. Record column k goes to row
    // k-1, so columns count from 1, and showComposition later puts values into column 1 of the
    // same rows.
    composition_->setRowCount(nutrition::kRecordColumns);
    for (const nutrition::RecordColumn& c : nutrition::recordColumns()) {
        auto* caption = new QTableWidgetItem(QString::fromUtf8(c.name) + QLatin1Char('(') +
                                             QString::fromUtf8(c.unit) + QLatin1Char(')'));
        // Only the carbohydrate caption carries a hint tooltip.
        if (c.k == nutrition::columns::kCarbohydrate)
            caption->setToolTip(messages::kCarbohydrateHint);
        composition_->setItem(c.k - 1, 0, caption);
    }
    composition_->setColumnWidth(0, 160);

    auto* legend = new QGridLayout;
    // Legend for the flags that can appear in composition cells, laid out as two rows of three
    // symbol and meaning pairs.
    const std::pair<const char*, const char*> flags[] = {
        {" Tr", "微量"},       {" ...", "未检出"},    {" —", "未检测"},
        {"  (0)", "估计零值"}, {"   ()", "估计数值"}, {"   un", "不能计算"}};
    int i = 0;
    for (const auto& [symbol, meaning] : flags) {
        // Pair i goes to row i/3, with its symbol in column (i%3)*2 and its meaning just right of
        // it; for example, i = 4 gives row 1, columns 2 and 3.
        legend->addWidget(label(QString::fromUtf8(symbol)), i / 3, (i % 3) * 2);
        legend->addWidget(label(QString::fromUtf8(meaning)), i / 3, (i % 3) * 2 + 1);
        ++i;
    }

    auto* right = new QVBoxLayout;
    right->addWidget(title(QStringLiteral("食物营养成分")));
    right->addWidget(label(QStringLiteral("( 每100克含量 )")), 0, Qt::AlignHCenter);
    right->addWidget(foodName_);
    auto* edibleRow = new QHBoxLayout;
    edibleRow->addWidget(label(messages::kEdibleLabel));
    edibleRow->addWidget(edible_, 1);
    right->addLayout(edibleRow);
    right->addWidget(composition_, 1);
    right->addLayout(legend);

    auto* layout = new QHBoxLayout(page);
    // Stretch factors 2 and 3 give the name list two fifths of the width and the composition three
    // fifths.
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    return page;
}

// Brings the food, ranking and similar-food pages back in line with foods_ after it has changed;
// the reference and text pages are not touched here.
void QueryWindow::foodsChanged() {
    // Page 0: the same search again, and the food shown (blank when it is gone).
    const QString text = nameBox_->currentText().trimmed();
    // An empty box searches as the all-foods entry rather than as empty text.
    fillNameList(searchFoodNames(foods_, text.isEmpty() ? messages::kAllFoods : text));
    const QString shown = foodName_->text();
    if (!shown.isEmpty() && !foods_.find(shown)) {
        foodName_->clear();
        edible_->clear();
        // Setting a null item removes the value cells and leaves the nutrient captions in column
        // 0.
        for (int row = 0; row < composition_->rowCount(); ++row)
            composition_->setItem(row, 1, nullptr);
    } else if (!shown.isEmpty()) {
        showComposition(shown);
    }
    // Page 1: a ranking on screen is made again.
    if (rankColumn_ != 0 && richest_->rowCount() + poorest_->rowCount() > 0)
        rank();
    // Page 3: the names holding the typed text again; results of before are dropped.
    listSimilarNames(similarName_->text().trimmed());
    similarFoods_->clear();
    comparison_->setRowCount(0);
    // The reference values describe the food last searched, so they are dropped as well, even when
    // that food still exists.
    referenceValues_->setRowCount(0);
    similarCaption_->clear();
}

// Putting the all-foods entry into the box first means a later foodsChanged repeats the full list.
void QueryWindow::listAllFoods() {
    nameBox_->setCurrentText(messages::kAllFoods);
    fillNameList(searchFoodNames(foods_, messages::kAllFoods));
}

// Searches by the trimmed box text. Empty text only warns and leaves the list unchanged; a search
// with no match empties the list and then warns with the text.
void QueryWindow::searchNames() {
    const QString text = nameBox_->currentText().trimmed();
    if (text.isEmpty()) {
        prompter_.warn(messages::kNameNeeded, messages::kTitle);
        return;
    }
    const QList<int> found = searchFoodNames(foods_, text);
    fillNameList(found);
    if (found.isEmpty())
        prompter_.warn(messages::noSuchFood(text), messages::kTitle);
}

// positions index into foods_ and must be in range for foods_.at; names are listed in the order
// given.
void QueryWindow::fillNameList(const QList<int>& positions) {
    foodList_->clear();
    QStringList names;
    names.reserve(positions.size());
    for (int p : positions) names << foods_.at(p).name;
    foodList_->addItems(names);
}

// Fills the value column from composition(*food). Each line goes to row column-1, the row whose
// caption buildFoodPage set for that record column.
void QueryWindow::showComposition(const QString& name) {
    const foods::Food* food = foods_.find(name);
    if (!food)
        return;
    const Composition c = composition(*food);
    foodName_->setText(c.name);
    edible_->setText(c.edible);
    for (const CompositionLine& line : c.lines) {
        auto* item = new QTableWidgetItem(line.text);
        // Values are right-aligned so that the figures line up.
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        composition_->setItem(line.column - 1, 1, item);
    }
}

// ---- page 1: foods ranked by a nutrient ------------------------------------------------------

QWidget* QueryWindow::buildNutrientPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page_Nutrient"));

    auto* buttons = new QGridLayout;
    auto* water = new QPushButton(QStringLiteral("水分"));
    water->setObjectName(QStringLiteral("Button_Nutrient1"));
    water->setVisible(false);
    buttons->addWidget(water, 0, 0);
    int i = 0;
    // One button per rankable nutrient, nine to a row, named after its record column; a click
    // stores that column through chooseNutrient. For example, the eleventh nutrient (i = 10) sits
    // in row 1, column 1.
    for (const RankNutrient& n : rankNutrients()) {
        auto* b = new QPushButton(n.caption);
        b->setObjectName(QStringLiteral("Button_Nutrient%1").arg(n.column));
        const int column = n.column;
        connect(b, &QPushButton::clicked, this, [this, column] { chooseNutrient(column); });
        buttons->addWidget(b, i / 9, i % 9);
        ++i;
    }

    categoryBox_ = categoryCombo("ComboBox_Category");
    topBox_ = countCombo("ComboBox_Top");
    bottomBox_ = countCombo("ComboBox_Bottom");
    // A choice from the list, or a typed text on Enter (not each key of it).
    for (QComboBox* box : {categoryBox_, topBox_, bottomBox_}) {
        connect(box, &QComboBox::activated, this, &QueryWindow::rank);
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, &QueryWindow::rank);
    }

    rankTitle_ = title(QString(), "Label_Nutrient");
    richest_ = grid("Grid_Richest", {QStringLiteral("食物名称"), QStringLiteral("含量")});
    poorest_ = grid("Grid_Poorest", {QStringLiteral("食物名称"), QStringLiteral("含量")});
    for (QTableWidget* list : {richest_, poorest_}) list->setColumnWidth(0, 260);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setValue(0);

    auto* choices = new QHBoxLayout;
    choices->addWidget(label(QStringLiteral("食物类别")));
    choices->addWidget(categoryBox_, 1);
    choices->addWidget(progress_, 1);

    // Builds one half of the lists: a row with a caption, the count box and a trailing caption,
    // then a caption above a table that takes the spare height.
    const auto listColumn = [](const QString& before, QComboBox* box, const QString& caption,
                               QTableWidget* list) {
        auto* column = new QVBoxLayout;
        auto* row = new QHBoxLayout;
        row->addWidget(label(before));
        row->addWidget(box);
        row->addWidget(label(QStringLiteral("条记录")));
        row->addStretch(1);
        column->addLayout(row);
        column->addWidget(label(caption));
        column->addWidget(list, 1);
        return column;
    };
    auto* lists = new QHBoxLayout;
    lists->addLayout(
        listColumn(QStringLiteral("选取前"), topBox_, QStringLiteral("含量较多的食物"), richest_));
    lists->addLayout(listColumn(QStringLiteral("选取后"), bottomBox_,
                                QStringLiteral("含量较少的食物"), poorest_));

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addLayout(choices);
    layout->addWidget(rankTitle_);
    layout->addLayout(lists, 1);
    return page;
}

// Stores the column so later changes to the boxes and foodsChanged can rank again, then ranks at
// once.
void QueryWindow::chooseNutrient(int column) {
    rankColumn_ = column;
    rank();
}

// Ranks foods_ by the chosen nutrient, doing nothing until a nutrient button has set rankColumn_.
// Both counts must parse as integers of at least 1, otherwise the user is told and the lists stay
// as they were; for example, "abc" or "0" in the top box stops here.
void QueryWindow::rank() {
    if (rankColumn_ == 0)
        return;
    bool topOk = false;
    bool bottomOk = false;
    const int top = topBox_->currentText().trimmed().toInt(&topOk);
    const int bottom = bottomBox_->currentText().trimmed().toInt(&bottomOk);
    if (!topOk || top < 1) {
        prompter_.inform(messages::kTopCountNeeded, messages::kTitle);
        return;
    }
    if (!bottomOk || bottom < 1) {
        prompter_.inform(messages::kBottomCountNeeded, messages::kTitle);
        return;
    }
    // An empty category is written back as the all-foods entry, with the box's signals blocked so
    // the change doesn't trigger any connected slot.
    if (categoryBox_->currentText().trimmed().isEmpty()) {
        const QSignalBlocker block(categoryBox_);
        categoryBox_->setCurrentText(messages::kAllFoods);
    }
    const QString category = categoryBox_->currentText().trimmed();

    // The bar counts foods done. qMax keeps the maximum at 1 or more, so an empty table gives a 0
    // to 1 range instead of the busy indicator Qt shows for 0 to 0.
    progress_->setRange(0, qMax(1, foods_.size()));
    progress_->setValue(0);
    const Ranking ranking =
        rankFoods(foods_, {rankColumn_, category, top, bottom}, [this](int done, int) {
            progress_->setValue(done);
            // Lets the bar repaint during a long ranking while user input waits, so a click can't
            // start another rank in the middle of this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    // The lists show first; the search list, a write of every candidate, follows once they
    // are painted. Only the last ranking of a quick series is written.
    const bool scheduled = pendingList_.has_value();
    // Checking has_value before the assignment tells whether a zero-delay write is already queued;
    // a new ranking only replaces the list that write will use. For example, three rankings before
    // the event loop runs queue one write, and it writes the third list.
    pendingList_ = ranking.candidates;
    if (!scheduled)
        QTimer::singleShot(0, this, &QueryWindow::writePendingList);

    // Both tables get the value header for this column, and the title takes the caption of the
    // nutrient whose column matches.
    const QString header = rankValueHeader(rankColumn_);
    for (QTableWidget* list : {richest_, poorest_})
        list->setHorizontalHeaderLabels({QStringLiteral("食物名称"), header});
    for (const RankNutrient& n : rankNutrients()) {
        if (n.column == rankColumn_)
            rankTitle_->setText(n.caption);
    }
    const auto fill = [](QTableWidget* list, const QList<RankedFood>& foods) {
        // The row count is set to the list length first, so rows left over from a longer earlier
        // ranking are dropped.
        list->setRowCount(static_cast<int>(foods.size()));
        for (int r = 0; r < foods.size(); ++r)
            setRow(list, r, {foods.at(r).name, base::numberText(foods.at(r).value)});
    };
    fill(richest_, ranking.richest);
    fill(poorest_, ranking.poorest);
}

// Writes the queued candidates once: the list is moved out and the optional reset before the
// write, so when the timer and the destructor both call this, the second call does nothing. A
// failed write is reported through the prompter.
void QueryWindow::writePendingList() {
    if (!pendingList_)
        return;
    const QList<RankedFood> candidates = std::move(*pendingList_);
    pendingList_.reset();
    if (const store::Status s = writeRankingList(foods_, candidates); !s)
        prompter_.error(s.message(), messages::kTitle);
}

// ---- page 2: reference intakes ----------------------------------------------------------------

QWidget* QueryWindow::buildReferencePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page_Reference"));

    // Creates a button group in `group` with ids 0 to n-1 in caption order and object names made
    // of prefix plus a number counted from 1. showReference relies on id i belonging to caption i.
    const auto radioGroup = [this](QButtonGroup*& group, const QStringList& captions,
                                   const QString& prefix, QBoxLayout* into) {
        group = new QButtonGroup(this);
        group->setExclusive(true);
        for (int i = 0; i < captions.size(); ++i) {
            auto* r = new QRadioButton(captions.at(i));
            r->setObjectName(prefix + QString::number(i + 1));
            group->addButton(r, i);
            into->addWidget(r);
        }
    };

    auto* sexBox = new QGroupBox(QStringLiteral("性别"));
    auto* sexLayout = new QHBoxLayout(sexBox);
    radioGroup(sexGroup_, {kMale, kFemale}, QStringLiteral("RadioButton_Sex"), sexLayout);
    auto* labourBox = new QGroupBox(QStringLiteral("劳动强度"));
    auto* labourLayout = new QHBoxLayout(labourBox);
    radioGroup(labourGroup_, labourLevels(), QStringLiteral("RadioButton_Labour"), labourLayout);

    auto* bandBox = new QGroupBox(QStringLiteral("年龄段"));
    auto* bandLayout = new QGridLayout(bandBox);
    // Band ids follow the order of ageBandTexts, six buttons to a row; for example, the seventh
    // band (i = 6) starts the second row.
    bandGroup_ = new QButtonGroup(this);
    const QStringList& bands = nutrition::ageBandTexts();
    for (int i = 0; i < bands.size(); ++i) {
        auto* r = new QRadioButton(bands.at(i));
        r->setObjectName(QStringLiteral("RadioButton_Band%1").arg(i + 1));
        bandGroup_->addButton(r, i);
        bandLayout->addWidget(r, i / 6, i % 6);
    }

    mothers_ = new QGroupBox(QStringLiteral("孕妇、乳母"));
    mothers_->setObjectName(QStringLiteral("CheckBox_Mothers"));
    // A checkable group box: its tick is the mothers choice, and the mother and stage buttons sit
    // inside it.
    mothers_->setCheckable(true);
    auto* motherLayout = new QHBoxLayout(mothers_);
    radioGroup(motherGroup_, {QStringLiteral("孕妇"), QStringLiteral("乳母")},
               QStringLiteral("RadioButton_Mother"), motherLayout);
    motherLayout->addSpacing(12);
    motherLayout->addWidget(label(QStringLiteral("孕期:")));
    radioGroup(stageGroup_, pregnancyStages(), QStringLiteral("RadioButton_Stage"), motherLayout);
    motherLayout->addStretch(1);

    // Every change goes into choice_ and then through showReference, which resets all buttons from
    // choice_, so the buttons show what choice_ holds after the change. Sex id 0 is the first
    // caption given to radioGroup, kMale.
    connect(sexGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        choice_.setSex(id == 0 ? kMale : kFemale);
        showReference();
    });
    connect(labourGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        choice_.setLabour(labourLevels().at(id));
        showReference();
    });
    connect(bandGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        choice_.setBand(nutrition::ageBandTexts().at(id));
        showReference();
    });
    connect(mothers_, &QGroupBox::toggled, this, [this](bool ticked) {
        choice_.setMothers(ticked);
        showReference();
    });
    connect(motherGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        // Id 1 is the second caption, so it sets lactating; id 0 clears it.
        choice_.setLactating(id == 1);
        showReference();
    });
    connect(stageGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        choice_.setStage(pregnancyStages().at(id));
        showReference();
    });

    // Column order matches the IntakeCell fields that showReference writes: name, value, range and
    // kind.
    const QStringList headers = {QStringLiteral("营养素名称"), QStringLiteral("参考摄入量"),
                                 QStringLiteral("范围及说明"), QStringLiteral("DRIs")};
    commonCells_ = grid("Grid_Common", headers);
    otherCells_ = grid("Grid_Other", headers);
    for (QTableWidget* g : {commonCells_, otherCells_}) {
        g->setColumnWidth(0, 170);
        g->setColumnWidth(1, 110);
        g->setColumnWidth(2, 180);
    }
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("TabControl_Reference"));
    tabs->addTab(commonCells_, QStringLiteral("常用营养素"));
    tabs->addTab(otherCells_, QStringLiteral("其它营养素"));

    auto* choices = new QVBoxLayout;
    choices->addWidget(sexBox);
    choices->addWidget(labourBox);
    choices->addWidget(bandBox);
    choices->addWidget(mothers_);
    choices->addStretch(1);

    auto* table = new QVBoxLayout;
    table->addWidget(title(QStringLiteral("中国居民膳食营养素参考摄入量")));
    table->addWidget(label(QStringLiteral("（每人每日量）")), 0, Qt::AlignHCenter);
    table->addWidget(tabs, 1);

    auto* layout = new QHBoxLayout(page);
    // The choices take two fifths of the width and the tables three fifths.
    layout->addLayout(choices, 2);
    layout->addLayout(table, 3);
    return page;
}

// Syncs every reference control to choice_, then refills both tables from intakeCells. In each
// group, button i is enabled by choice_'s rule for caption i and checked when caption i equals the
// chosen text. Each button's signals are blocked while it is set.
void QueryWindow::showReference() {
    const auto check = [](QButtonGroup* group, const QStringList& captions, const QString& chosen,
                          const std::function<bool(const QString&)>& enabled) {
        for (int i = 0; i < captions.size(); ++i) {
            QAbstractButton* b = group->button(i);
            const QSignalBlocker block(b);
            b->setEnabled(enabled(captions.at(i)));
            b->setChecked(captions.at(i) == chosen);
        }
    };
    check(sexGroup_, {kMale, kFemale}, choice_.sex(),
          [this](const QString& s) { return choice_.sexEnabled(s); });
    check(labourGroup_, labourLevels(), choice_.labour(),
          [this](const QString& l) { return choice_.labourEnabled(l); });
    check(bandGroup_, nutrition::ageBandTexts(), choice_.band(),
          [this](const QString& b) { return choice_.bandEnabled(b); });
    {
        // Blocked so that toggled doesn't call setMothers and showReference again from inside this
        // call.
        const QSignalBlocker block(mothers_);
        mothers_->setChecked(choice_.mothers());
    }
    // Mother buttons are enabled only while the box is ticked; the second caption is checked when
    // lactating, the first otherwise.
    check(motherGroup_, {QStringLiteral("孕妇"), QStringLiteral("乳母")},
          choice_.lactating() ? QStringLiteral("乳母") : QStringLiteral("孕妇"),
          [this](const QString&) { return choice_.mothers(); });
    check(stageGroup_, pregnancyStages(), choice_.stage(),
          [this](const QString&) { return choice_.stageEnabled(); });

    const IntakeCells cells = intakeCells(choice_, reference_);
    const auto fill = [](QTableWidget* g, const QList<IntakeCell>& rows) {
        g->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const IntakeCell& c = rows.at(r);
            setRow(g, r, {c.name, c.value, c.range, c.kind});
        }
    };
    fill(commonCells_, cells.common);
    fill(otherCells_, cells.other);
}

// ---- page 3: similar foods --------------------------------------------------------------------

QWidget* QueryWindow::buildSimilarPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page_Similar"));

    similarName_ = new QLineEdit;
    similarName_->setObjectName(QStringLiteral("Edit_Name"));
    // textEdited fires only for typing, so the name list isn't rebuilt when setText fills the box
    // from the list.
    connect(similarName_, &QLineEdit::textEdited, this, &QueryWindow::listSimilarNames);
    similarNamesCaption_ = label(QString(), "Label_Names");
    similarNames_ = new QListWidget;
    similarNames_->setObjectName(QStringLiteral("ListBox_Names"));
    // Clicking a listed name copies it into the box without rebuilding the list.
    connect(similarNames_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QSignalBlocker block(similarName_);
        similarName_->setText(item->text());
    });

    auto* boxes = new QWidget;
    auto* boxLayout = new QGridLayout(boxes);
    // Record columns ticked when the page first opens.
    const QList<int> ticked = defaultSimilarColumns();
    int i = 0;
    // similarBoxes_ gets one box per similarNutrients entry, hidden ones included, so box i
    // matches entry i in findSimilar. Hidden boxes start unticked, and only shown ones take grid
    // cells, three to a row.
    for (const SimilarNutrient& n : similarNutrients()) {
        auto* box = new QCheckBox(n.caption);
        box->setObjectName(QStringLiteral("CheckBox_N%1").arg(n.column));
        box->setChecked(n.shown && ticked.contains(n.column));
        box->setVisible(n.shown);
        similarBoxes_.append(box);
        if (n.shown) {
            boxLayout->addWidget(box, i / 3, i % 3);
            ++i;
        }
    }
    similarity_ = new QSpinBox;
    similarity_->setObjectName(QStringLiteral("SpinEdit_Similarity"));
    similarity_->setRange(1, 100);
    similarity_->setValue(kDefaultSimilarity);
    auto* similarityRow = new QHBoxLayout;
    similarityRow->addWidget(label(QStringLiteral("相似度%")));
    similarityRow->addWidget(similarity_);
    auto* run = new QPushButton(QStringLiteral("查询"));
    run->setObjectName(QStringLiteral("Button_Similar"));
    run->setToolTip(QStringLiteral("点击开始查询"));
    connect(run, &QPushButton::clicked, this, &QueryWindow::findSimilar);
    similarityRow->addWidget(run);
    // (i+2)/3 is the number of rows the i shown boxes fill, so the similarity row goes just below
    // them. For example, 7 boxes fill rows 0 to 2 and the row goes in row 3; 6 boxes fill rows 0
    // and 1 and it goes in row 2.
    boxLayout->addLayout(similarityRow, (i + 2) / 3, 0, 1, 3);

    auto* compare = new QWidget;
    comparedCategory_ = label(QString(), "Label_Category");
    // The two value headers stay blank until compareWith puts in the food names.
    comparison_ = grid("Grid_Comparison", {QStringLiteral("营养素"), QString(), QString()});
    auto* compareLayout = new QVBoxLayout(compare);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(label(QStringLiteral("食物类别：")));
    categoryRow->addWidget(comparedCategory_, 1);
    compareLayout->addLayout(categoryRow);
    compareLayout->addWidget(comparison_, 1);

    similarTabs_ = new QTabWidget;
    similarTabs_->setObjectName(QStringLiteral("PageControl_Similar"));
    similarTabs_->addTab(boxes, QStringLiteral("营养素关联"));
    similarTabs_->addTab(compare, QStringLiteral("营养素对比"));

    referenceValues_ = grid("Grid_Reference", {QStringLiteral("营养素"), QStringLiteral("含量")});
    similarCaption_ = label(QString(), "Label_Similar");
    similarFoods_ = new QListWidget;
    similarFoods_->setObjectName(QStringLiteral("ListBox_Similar"));
    // Selecting a similar food compares it with the searched food on the second tab.
    connect(similarFoods_, &QListWidget::currentTextChanged, this, &QueryWindow::compareWith);

    auto* left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("待查食物名称")));
    left->addWidget(similarName_);
    left->addWidget(similarNamesCaption_);
    left->addWidget(similarNames_, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(similarTabs_, 2);
    middle->addWidget(label(QStringLiteral("待查食物营养成分")));
    middle->addWidget(referenceValues_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(similarCaption_);
    right->addWidget(similarFoods_, 1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 2);
    layout->addLayout(middle, 3);
    layout->addLayout(right, 2);
    return page;
}

// Lists the foods that findByFragment matches for text and captions the list with the text. Empty
// text clears both the list and the caption.
void QueryWindow::listSimilarNames(const QString& text) {
    similarNames_->clear();
    if (text.isEmpty()) {
        similarNamesCaption_->clear();
        return;
    }
    const QList<int> found = foods::findByFragment(foods_, text);
    for (int p : found) similarNames_->addItem(foods_.at(p).name);
    similarNamesCaption_->setText(found.isEmpty() ? messages::noneContaining(text)
                                                  : messages::containing(text));
}

// Searches for foods similar to the typed name over the ticked nutrient columns at the chosen
// similarity percentage. Earlier results are cleared first; when the name isn't found, the
// reference values are dropped too and a warning names the food.
void QueryWindow::findSimilar() {
    const QString name = similarName_->text().trimmed();
    if (name.isEmpty()) {
        prompter_.inform(messages::kSimilarNameNeeded, messages::kTitle);
        return;
    }
    QList<int> columns;
    QStringList captions;
    for (int i = 0; i < similarBoxes_.size(); ++i) {
        if (similarBoxes_.at(i)->isChecked()) {
            columns.append(similarNutrients().at(i).column);
            captions.append(similarNutrients().at(i).caption);
        }
    }
    const auto result = findSimilarFoods(foods_, name, columns, similarity_->value());
    similarFoods_->clear();
    comparison_->setRowCount(0);
    if (!result) {
        referenceValues_->setRowCount(0);
        similarCaption_->setText(messages::kSimilarNone);
        prompter_.warn(messages::noSuchFood(name), messages::kTitle);
        return;
    }
    // The name and columns are kept so that compareWith uses this search's food and nutrients even
    // after the boxes or the text change.
    similarReference_ = name;
    similarColumns_ = columns;
    referenceValues_->setRowCount(static_cast<int>(columns.size()));
    // result->values is read in step with columns, one value per ticked column.
    for (int r = 0; r < columns.size(); ++r)
        setRow(referenceValues_, r, {captions.at(r), base::numberText(result->values.at(r))});
    comparedCategory_->setText(result->category);
    // result->similar holds positions in foods_.
    for (int p : result->similar) similarFoods_->addItem(foods_.at(p).name);
    similarCaption_->setText(result->similar.isEmpty() ? messages::kSimilarNone
                                                       : messages::kSimilarFound);
}

// Compares the searched food with `name` over the columns of the last search. If either name isn't
// found in foods_, the table is left as it is.
void QueryWindow::compareWith(const QString& name) {
    const foods::Food* reference = foods_.find(similarReference_);
    const foods::Food* other = foods_.find(name);
    if (!reference || !other)
        return;
    comparison_->setHorizontalHeaderLabels({QStringLiteral("营养素"),
                                            reference->name + QStringLiteral("营养成分"),
                                            other->name + QStringLiteral("营养成分")});
    comparison_->setRowCount(static_cast<int>(similarColumns_.size()));
    for (int r = 0; r < similarColumns_.size(); ++r) {
        const int k = similarColumns_.at(r);
        QString caption;
        // The caption comes from the entry with the matching column; a column with no match gets
        // an empty caption.
        for (const SimilarNutrient& n : similarNutrients()) {
            if (n.column == k)
                caption = n.caption;
        }
        setRow(comparison_, r,
               {caption, base::nutrientCellText(reference->nutrient(k)),
                base::nutrientCellText(other->nutrient(k))});
    }
    // Widths are fitted to the food names now in the headers, then the comparison tab is brought
    // forward.
    comparison_->resizeColumnsToContents();
    similarTabs_->setCurrentIndex(1);
}

// ---- pages 4, 6, 7: guideline texts -----------------------------------------------------------

QTextBrowser* QueryWindow::buildTextPage(const char* name) {
    // Read-only text view that doesn't follow clicked links, so the guideline stays on screen.
    auto* view = new QTextBrowser;
    view->setObjectName(QString::fromLatin1(name));
    view->setReadOnly(true);
    view->setOpenLinks(false);
    return view;
}

// Reads the named file from the program folder as UTF-8 HTML into view. If the file can't be
// opened, the view is emptied so no text from an earlier load remains.
void QueryWindow::loadGuideline(QTextBrowser* view, const QString& file) {
    QFile text(folder_.path(file));
    if (!text.open(QIODevice::ReadOnly)) {
        view->clear();
        return;
    }
    view->setHtml(QString::fromUtf8(text.readAll()));
}

}  // namespace query::ui
