/*
 * Builds the picker's widgets and connects them. A category button or a search fills the name list
 * from the library, and each change of the selected name refreshes the nutrient panel, both for
 * the dish's actual total and scaled to the set total typed in the box. start must run before use:
 * it opens the library when needed, builds the category buttons, and restores the total mode and
 * default set total from the library's options. enter copies the selected dish into the record
 * through copyIntoRecord and emits entered when the copy succeeds. "编辑" and "关闭" only emit signals
 * for the surrounding window.
 */
#include "dishes/ui/DishPicker.h"

#include "base/Numbers.h"
#include "dishes/DishLibrary.h"
#include "dishes/DishValues.h"
#include "dishes/Messages.h"
#include "settings/Options.h"

#include <QButtonGroup>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dishes {

namespace {

// Energy, protein, fat, carbohydrate: the nutrients the panel shows.
struct PanelRow {
    // The nutrient index handed to Dish::value and scaledValue.
    int k;
    const char* caption;
};
// kPanel and kPanelUnits are read with the same index, so their orders must match. The loops in
// the constructor and in showValues assume exactly 4 entries.
constexpr PanelRow kPanel[] = {{2, "能量"}, {3, "蛋白质"}, {4, "脂肪"}, {5, "碳水化合物"}};
constexpr const char* kPanelUnits[] = {"(Kcal)", "(g)", "(g)", "(g)"};

// A missing value shows as "0". Blank cells appear only when no dish is selected.
QString shown(const std::optional<double>& v) {
    return v ? base::numberText(*v) : QStringLiteral("0");
}

}  // namespace

DishPicker::DishPicker(Form form, DishLibrary& library, record::DietRecord& record,
                       base::Prompter& prompter, QWidget* parent)
    : QWidget(parent), form_(form), library_(library), record_(record), prompter_(prompter) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    categoryBox_ = new QWidget(this);
    categoryBox_->setObjectName(QStringLiteral("Panel_Categories"));
    categoryLayout_ = new QGridLayout(categoryBox_);
    categoryLayout_->setContentsMargins(0, 0, 0, 0);
    categoryLayout_->setSpacing(2);
    // Exclusive, so checking one category button unchecks the one checked before.
    categoryButtons_ = new QButtonGroup(this);
    categoryButtons_->setExclusive(true);
    layout->addWidget(categoryBox_);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    auto* left = new QVBoxLayout;
    body->addLayout(left, 1);
    auto* searchRow = new QHBoxLayout;
    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("Edit_Search"));
    searchEdit_->setPlaceholderText(messages::kSearchHint);
    searchEdit_->setToolTip(messages::kSearchHint);
    auto* find = new QPushButton(QStringLiteral("查找"), this);
    find->setObjectName(QStringLiteral("Button_Search"));
    searchRow->addWidget(searchEdit_, 1);
    searchRow->addWidget(find);
    left->addLayout(searchRow);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox_CYName"));
    list_->setAccessibleName(QStringLiteral("菜肴名称列表"));
    left->addWidget(list_, 1);

    auto* right = new QVBoxLayout;
    body->addLayout(right);
    auto* panel = new QGroupBox(QStringLiteral("主要营养成分"), this);
    panel->setObjectName(QStringLiteral("Panel_Nutrients"));
    auto* grid = new QGridLayout(panel);
    // The form changes only the margins and the wording of the two radio captions.
    const bool docked = form_ == Form::Docked;
    // The entry panel is 256 pixels high: the docked form is laid out tightly.
    if (docked) {
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setVerticalSpacing(0);
        layout->setSpacing(2);
        layout->setContentsMargins(2, 2, 2, 2);
    }
    actualButton_ = new QRadioButton(
        docked ? QStringLiteral("菜肴实际总量") : QStringLiteral("实际总量"), panel);
    actualButton_->setObjectName(QStringLiteral("Radio_Actual"));
    setButton_ = new QRadioButton(
        docked ? QStringLiteral("菜肴设定总量") : QStringLiteral("设定总量"), panel);
    setButton_->setObjectName(QStringLiteral("Radio_Set"));
    grid->addWidget(actualButton_, 0, 1);
    grid->addWidget(setButton_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("菜肴总量(g)"), panel), 1, 0);
    totalLabel_ = new QLabel(panel);
    totalLabel_->setObjectName(QStringLiteral("Label_Total"));
    grid->addWidget(totalLabel_, 1, 1);
    setTotalEdit_ = new QLineEdit(panel);
    setTotalEdit_->setObjectName(QStringLiteral("Edit_SetTotal"));
    // Accepts 0 to 10,000,000 grams with at most one decimal.
    setTotalEdit_->setValidator(new QDoubleValidator(0, 1e7, 1, setTotalEdit_));
    setTotalEdit_->setMaximumWidth(80);
    grid->addWidget(setTotalEdit_, 1, 2);
    // One grid row per panel nutrient, rows 2 to 5. actualValues_ and setValues_ keep the labels
    // in kPanel order, so showValues can address them by the same index.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(
            new QLabel(QString::fromUtf8(kPanel[i].caption) + QString::fromUtf8(kPanelUnits[i]),
                       panel),
            i + 2, 0);
        auto* actual = new QLabel(panel);
        actual->setObjectName(QStringLiteral("Label_Actual%1").arg(i));
        auto* set = new QLabel(panel);
        set->setObjectName(QStringLiteral("Label_Set%1").arg(i));
        grid->addWidget(actual, i + 2, 1);
        grid->addWidget(set, i + 2, 2);
        actualValues_ << actual;
        setValues_ << set;
    }
    right->addWidget(panel);
    auto* buttons = new QHBoxLayout;
    auto* enterButton = new QPushButton(QStringLiteral("选定"), this);
    enterButton->setObjectName(QStringLiteral("Button_Enter"));
    auto* editButton = new QPushButton(QStringLiteral("编辑"), this);
    editButton->setObjectName(QStringLiteral("Button_Edit"));
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("Button_Close"));
    for (QPushButton* b : {enterButton, editButton, closeButton}) buttons->addWidget(b);
    right->addLayout(buttons);
    right->addStretch(1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label_Status"));
    layout->addWidget(status_);

    connect(find, &QPushButton::clicked, this, [this] { search(searchEdit_->text()); });
    connect(searchEdit_, &QLineEdit::returnPressed, this, [this] { search(searchEdit_->text()); });
    connect(categoryButtons_, &QButtonGroup::idClicked, this, &DishPicker::showCategory);
    // showDishes blocks this signal while it refills the list and then calls showSelected once
    // itself.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { showSelected(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { enter(); });
    connect(actualButton_, &QRadioButton::clicked, this,
            [this] { setTotalMode(TotalMode::Actual); });
    connect(setButton_, &QRadioButton::clicked, this,
            [this] { setTotalMode(TotalMode::SetTotal); });
    // textEdited fires only on the user's typing, so the setText calls in showSelected and start
    // do not trigger it again.
    connect(setTotalEdit_, &QLineEdit::textEdited, this, [this] { showSelected(); });
    connect(setTotalEdit_, &QLineEdit::returnPressed, this, [this] { enter(); });
    connect(enterButton, &QPushButton::clicked, this, [this] { enter(); });
    connect(editButton, &QPushButton::clicked, this, &DishPicker::askEdit);
    connect(closeButton, &QPushButton::clicked, this, &DishPicker::closeRequested);
    // Enter in the list: enters at once with the actual total, else goes on to the set total.
    list_->installEventFilter(this);
}

// Short-circuits: an open library is used as it is, and a failed open returns before any control
// is touched.
bool DishPicker::start() {
    if (!library_.isOpen() && !library_.open(prompter_))
        return false;
    buildCategoryButtons();
    mode_ = dishes::totalMode(library_.options());
    actualButton_->setChecked(mode_ == TotalMode::Actual);
    setButton_->setChecked(mode_ == TotalMode::SetTotal);
    setTotalEdit_->setText(QString::number(library_.options().defaultDishTotal()));
    showCategory(library_.currentCategory());
    searchEdit_->setFocus();
    return true;
}

// Old buttons are removed from the group and deleted first, so rebuilding does not duplicate them.
void DishPicker::buildCategoryButtons() {
    for (QAbstractButton* b : categoryButtons_->buttons()) {
        categoryButtons_->removeButton(b);
        delete b;
    }
    const QStringList names = library_.categories().names();
    // Nine categories and "全部" fit one row; a longer list takes two.
    const int columns = names.size() < 10 ? int(names.size()) + 1 : 9;
    int at = 0;
    // Buttons fill the grid row by row in call order. Each button's group id is its category
    // index, or kAll, so showCategory can find it by category.
    const auto add = [&](int id, const QString& caption) {
        auto* b = new QPushButton(caption, categoryBox_);
        b->setObjectName(id == Categories::kAll ? QStringLiteral("Button_CategoryAll")
                                                : QStringLiteral("Button_Category%1").arg(id));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumWidth(40);
        if (form_ == Form::Docked)
            b->setMaximumHeight(24);
        categoryButtons_->addButton(b, id);
        categoryLayout_->addWidget(b, at / columns, at % columns);
        ++at;
    };
    for (int i = 0; i < names.size(); ++i) add(i, names.at(i));
    add(Categories::kAll, messages::kAllCategories);
}

// The library's current category is set first, so the next start reopens on it. An id with no
// button leaves the previous button checked.
void DishPicker::showCategory(int category) {
    library_.setCurrentCategory(category);
    if (QAbstractButton* b = categoryButtons_->button(category))
        b->setChecked(true);
    const QList<DishEntry> entries = library_.dishList(category);
    fill(entries);
    const QString caption =
        category == Categories::kAll ? messages::kAllCategories : library_.categoryName(category);
    // The count comes from the list after fill, so dishes skipped for an empty name are not
    // counted.
    const int count = static_cast<int>(list_->count());
    status_->setText(messages::categoryStatus(caption, count));
    if (QAbstractButton* b = categoryButtons_->button(category))
        b->setToolTip(messages::categoryHint(count));
}

// Entries with an empty name are left out of the list.
void DishPicker::fill(const QList<DishEntry>& entries) {
    QStringList names;
    names.reserve(entries.size());
    for (const DishEntry& e : entries) {
        if (!e.name.isEmpty())
            names << e.name;
    }
    showDishes(names);
}

void DishPicker::showDishes(const QStringList& names) {
    // Blocks currentRowChanged during clear, addItems and setCurrentRow, so the panel refreshes
    // once. An empty list has no current row, and showSelected then clears the panel.
    const QSignalBlocker quiet(list_);
    list_->clear();
    list_->addItems(names);
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    showSelected();
}

// Only a blank or all-space text is refused. The form decides which wording of the warning is
// shown.
void DishPicker::search(const QString& text) {
    if (text.trimmed().isEmpty()) {
        prompter_.warn(form_ == Form::Modal ? messages::kSearchEmpty
                                            : messages::kSearchEmptyDocked);
        return;
    }
    const QStringList found = dishNamesContaining(library_, text.trimmed());
    // The old list and panel are cleared before the message, so the previous dishes do not stay
    // shown as if they matched.
    if (found.isEmpty()) {
        const QSignalBlocker quiet(list_);
        list_->clear();
        showSelected();
        prompter_.inform(messages::kNoDishFound);
        return;
    }
    showDishes(found);
}

// Exact, case-sensitive match. When the name appears twice, the first item is selected.
bool DishPicker::selectDish(const QString& name) {
    const QList<QListWidgetItem*> items = list_->findItems(name, Qt::MatchExactly);
    if (items.isEmpty())
        return false;
    list_->setCurrentItem(items.first());
    return true;
}

// Writes the mode into the library's options, which start reads back next time.
void DishPicker::setTotalMode(TotalMode mode) {
    mode_ = mode;
    actualButton_->setChecked(mode == TotalMode::Actual);
    setButton_->setChecked(mode == TotalMode::SetTotal);
    dishes::setTotalMode(library_.options(), mode);
}

// Empty or unparseable text counts as 0 grams.
double DishPicker::setTotal() const {
    bool ok = false;
    const double v = base::parseNumber(setTotalEdit_->text(), &ok);
    return ok ? v : 0;
}

QStringList DishPicker::listedNames() const {
    QStringList names;
    for (int i = 0; i < list_->count(); ++i) names << list_->item(i)->text();
    return names;
}

QString DishPicker::selectedName() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->text() : QString();
}

QString DishPicker::statusText() const {
    return status_->text();
}

// The set total is reset to the options' default when one dish gives way to another, or when the
// selection empties. The first dish after start keeps the box as it is. For example, none→A keeps
// the text, A→B resets it, and B→none resets it.
void DishPicker::showSelected() {
    const QString name = selectedName();
    if (name != shownDish_) {
        // Another dish starts from the set total of the options.
        if (!shownDish_.isEmpty() || name.isEmpty())
            setTotalEdit_->setText(QString::number(library_.options().defaultDishTotal()));
        shownDish_ = name;
    }
    showValues(name.isEmpty() ? std::nullopt : library_.findDish(name));
}

// The set column scales each value to the grams in the set-total box. An empty box scales to 0.
void DishPicker::showValues(const std::optional<Dish>& dish) {
    totalLabel_->setText(dish ? shown(dish->total) : QString());
    const double grams = setTotal();
    for (int i = 0; i < 4; ++i) {
        const int k = kPanel[i].k;
        actualValues_.at(i)->setText(dish ? shown(dish->value(k)) : QString());
        setValues_.at(i)->setText(dish ? shown(scaledValue(*dish, k, grams)) : QString());
    }
}

// No selection and a refused entry guard both return nothing, with no signal. The request carries
// the current mode, the parsed set total and the replaced record dish, which is 0 to add. The
// zero-total message follows the form. Any failure reported by copyIntoRecord returns nothing.
std::optional<record::Edit> DishPicker::enter() {
    const QString name = selectedName();
    if (name.isEmpty())
        return std::nullopt;
    // The meal part of the entry guard: 全日 takes no dish.
    if (!record_.entryGuard(0, prompter_))
        return std::nullopt;
    CopyRequest request;
    request.dish = name;
    request.replace = replace_;
    request.mode = mode_;
    request.setTotal = setTotal();
    request.zeroTotalMessage =
        form_ == Form::Modal ? messages::kZeroTotal : messages::kZeroTotalDocked;
    const CopyResult r = copyIntoRecord(library_, record_, request, prompter_, settingsDialog_);
    if (!r.entry.edit.ok)
        return std::nullopt;
    Q_EMIT entered(r.entry.edit);
    return r.entry.edit;
}

// Return and keypad Enter in the list. In Actual mode they enter the dish at once. Otherwise focus
// moves to the set-total box with its text selected, so typing replaces it. The key is consumed in
// both cases; other keys pass through.
bool DishPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (mode_ == TotalMode::Actual) {
                enter();
            } else {
                setTotalEdit_->setFocus();
                setTotalEdit_->selectAll();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The question defaults to Yes, and editRequested is emitted only on Yes.
void DishPicker::askEdit() {
    const QString question =
        form_ == Form::Modal ? messages::kEditFromModal : messages::kEditFromDocked;
    if (prompter_.ask(base::Prompter::Icon::Question, QString(), question,
                      base::Prompter::Yes | base::Prompter::No,
                      base::Prompter::Yes) == base::Prompter::Yes)
        Q_EMIT editRequested();
}

}  // namespace dishes
