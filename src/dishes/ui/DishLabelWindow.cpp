/*
 * Builds and drives the label window: category buttons and a search fill a check list from the
 * library, and checking an item writes that dish's print mark to the library at once. The "已选择"
 * list is always rebuilt from library_.markedDishes(), so it shows marks from every category, not
 * only the listed dishes. filling_ is set while the code itself changes check states, so
 * markChanged ignores those changes. The radio buttons, total boxes and font choosers store into
 * the library's options and are then redrawn from them by showSettings(); printing builds the
 * labels from the marked dishes.
 */
#include "dishes/ui/DishLabelWindow.h"

#include "base/FileNames.h"
#include "base/Prompter.h"
#include "dishes/DishLibrary.h"
#include "reports/DishReports.h"
#include "reports/Messages.h"
#include "reports/Signature.h"
#include "reports/ui/PrintOutput.h"
#include "reports/ui/ReportActions.h"
#include "settings/Options.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dishes {

namespace {

// Category buttons beyond this many show only when the category list has that many lines.
constexpr int kAlwaysShownCategories = 9;

// Defaults for the dish-name font of the labels, used when none is stored and as the font dialog's
// starting point.
const QString kNameFont = QStringLiteral("楷体");
constexpr int kNameSize = 36;
// The same for the other label text; its size only starts the font dialog, since for this font
// just the family is stored.
const QString kTextFont = QStringLiteral("宋体");
constexpr int kTextSize = 14;

// The size comes before the family: size 36 with family 楷体 shows as "36,楷体".
QString nameFontText(const QString& family, int size) {
    return QString::number(size) + QLatin1Char(',') + family;
}

// Sets the object name and hands the widget back, so a widget can be created, named and kept in
// one expression.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The default chooser: QFontDialog::getFont with its ok flag turned into an optional, nullopt on
// cancel.
std::optional<QFont> fontDialog(const QFont& initial, QWidget* parent) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent);
    return ok ? std::optional<QFont>(f) : std::nullopt;
}

}  // namespace

// The font chooser starts as the real font dialog; setFontChooser replaces it.
DishLabelWindow::DishLabelWindow(DishLibrary& library, base::Prompter& prompter,
                                 reports::PrintOutput& printer, QWidget* parent)
    : QDialog(parent),
      library_(library),
      prompter_(prompter),
      printer_(printer),
      chooseFont_(fontDialog) {
    setObjectName(QStringLiteral("TForm_CYBQ"));
    setWindowTitle(QStringLiteral(" 食品营养标签制作窗口"));
    resize(760, 560);
    auto* layout = new QHBoxLayout(this);

    // ---- selection ----
    auto* selection = named(new QGroupBox(QStringLiteral("选择菜肴"), this), "FlatGroupBox1");
    auto* selectionLayout = new QVBoxLayout(selection);
    auto* buttons = new QGridLayout;
    const int categories = static_cast<int>(library_.categories().names().size());
    // One button per category number below Categories::kAll, four to a grid row, so button 6 lands
    // in row 1, column 2.
    for (int n = 0; n < Categories::kAll; ++n) {
        auto* b = new QPushButton(library_.categoryName(n), selection);
        b->setObjectName(QStringLiteral("SButton_%1").arg(n));
        // The first nine buttons always show; later ones only up to the number of category names.
        // With 5 names buttons 0 to 8 show; with 12 names buttons 0 to 11 show.
        b->setVisible(n < kAlwaysShownCategories || n < categories);
        connect(b, &QPushButton::clicked, this, [this, n] { showCategory(n); });
        buttons->addWidget(b, n / 4, n % 4);
        categoryButtons_ << b;
    }
    selectionLayout->addLayout(buttons);
    auto* searchRow = new QHBoxLayout;
    searchBox_ = named(new QLineEdit(selection), "Edit1");
    auto* searchButton =
        named(new QPushButton(QStringLiteral("查找"), selection), "SpeedButton_CZ");
    connect(searchBox_, &QLineEdit::returnPressed, this, &DishLabelWindow::search);
    connect(searchButton, &QPushButton::clicked, this, &DishLabelWindow::search);
    searchRow->addWidget(searchBox_);
    searchRow->addWidget(searchButton);
    selectionLayout->addLayout(searchRow);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("菜肴列表"), selection), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("已选择"), selection), 0, 1);
    dishList_ = named(new QListWidget(selection), "CheckListBox1");
    chosenList_ = named(new QListWidget(selection), "ListBox1");
    lists->addWidget(dishList_, 1, 0);
    lists->addWidget(chosenList_, 1, 1);
    auto* selectAllButton =
        named(new QPushButton(QStringLiteral("全部选择"), selection), "FlatButton1");
    auto* clearButton =
        named(new QPushButton(QStringLiteral("重新选择"), selection), "FlatButton2");
    lists->addWidget(selectAllButton, 2, 0);
    lists->addWidget(clearButton, 2, 1);
    selectionLayout->addLayout(lists);
    auto* chosen = new QGridLayout;
    chosen->addWidget(new QLabel(QStringLiteral("菜名："), selection), 0, 0);
    chosenName_ = named(new QLabel(selection), "Label_CName");
    chosen->addWidget(chosenName_, 0, 1);
    chosen->addWidget(new QLabel(QStringLiteral("类别："), selection), 1, 0);
    chosenCategory_ = named(new QLabel(selection), "Label_LB");
    chosen->addWidget(chosenCategory_, 1, 1);
    selectionLayout->addLayout(chosen);
    layout->addWidget(selection, 3);
    // itemChanged fires for every check change, including those made by listDishes and selectAll;
    // filling_ keeps those from being stored.
    connect(dishList_, &QListWidget::itemChanged, this, &DishLabelWindow::markChanged);
    connect(chosenList_, &QListWidget::itemClicked, this, &DishLabelWindow::showChosenDish);
    connect(selectAllButton, &QPushButton::clicked, this, &DishLabelWindow::selectAll);
    connect(clearButton, &QPushButton::clicked, this, &DishLabelWindow::clearSelection);

    // ---- options ----
    auto* right = new QVBoxLayout;
    auto* bottom = named(new QGroupBox(QStringLiteral("标签底行显示内容"), this), "FlatGroupBox2");
    auto* bottomLayout = new QVBoxLayout(bottom);
    featuresButton_ =
        named(new QRadioButton(QStringLiteral("显示菜肴特色"), bottom), "RadioButton1");
    signatureButton_ =
        named(new QRadioButton(QStringLiteral("显示软件签名"), bottom), "RadioButton2");
    signatureBox_ = named(new QLineEdit(bottom), "Edit_QM");
    signatureBox_->setReadOnly(true);
    signatureBox_->setToolTip(QStringLiteral("修改软件签名，可在主窗口点击顶行[设置]->“软件签名”"));
    for (QWidget* w :
         {static_cast<QWidget*>(featuresButton_), static_cast<QWidget*>(signatureButton_),
          static_cast<QWidget*>(signatureBox_)})
        bottomLayout->addWidget(w);
    connect(featuresButton_, &QRadioButton::clicked, this, [this] { setBottomMode(1); });
    connect(signatureButton_, &QRadioButton::clicked, this, [this] { setBottomMode(2); });
    right->addWidget(bottom);

    auto* pages = new QTabWidget(this);
    auto* totalPage = new QWidget(pages);
    auto* totalLayout = new QVBoxLayout(totalPage);
    actualTotal_ = named(new QCheckBox(QStringLiteral("实际总量"), totalPage), "CheckBox1");
    setTotal_ = named(new QCheckBox(QStringLiteral("设定总量"), totalPage), "CheckBox2");
    setTotal_->setToolTip(QStringLiteral("在菜肴库中所设定的总量数值（点击'编辑'按钮可更改）"));
    totalLayout->addWidget(actualTotal_);
    totalLayout->addWidget(setTotal_);
    totalLayout->addStretch();
    // The two check boxes act as a pair: each click stores 1 or 2, and showSettings then checks
    // exactly one, so clicking the box already checked leaves it checked.
    connect(actualTotal_, &QCheckBox::clicked, this, [this] { setTotalChoice(1); });
    connect(setTotal_, &QCheckBox::clicked, this, [this] { setTotalChoice(2); });
    pages->addTab(totalPage, QStringLiteral("选择菜肴总量"));
    auto* fontPage = new QWidget(pages);
    auto* fontLayout = new QGridLayout(fontPage);
    nameFontBox_ = named(new QLineEdit(fontPage), "Edit_Font1");
    textFontBox_ = named(new QLineEdit(fontPage), "Edit_Font2");
    nameFontBox_->setReadOnly(true);
    textFontBox_->setReadOnly(true);
    auto* nameFontButton = named(new QPushButton(QStringLiteral("..."), fontPage), "BitBtn1");
    auto* textFontButton = named(new QPushButton(QStringLiteral("..."), fontPage), "BitBtn2");
    fontLayout->addWidget(new QLabel(QStringLiteral("菜名"), fontPage), 0, 0);
    fontLayout->addWidget(nameFontBox_, 0, 1);
    fontLayout->addWidget(nameFontButton, 0, 2);
    fontLayout->addWidget(new QLabel(QStringLiteral("其它"), fontPage), 1, 0);
    fontLayout->addWidget(textFontBox_, 1, 1);
    fontLayout->addWidget(textFontButton, 1, 2);
    fontLayout->setRowStretch(2, 1);
    connect(nameFontButton, &QPushButton::clicked, this, &DishLabelWindow::chooseNameFont);
    connect(textFontButton, &QPushButton::clicked, this, &DishLabelWindow::chooseTextFont);
    pages->addTab(fontPage, QStringLiteral("打印标签字体"));
    right->addWidget(pages);
    right->addStretch();

    auto* actions = new QHBoxLayout;
    auto* printButton = named(new QPushButton(QStringLiteral("打印"), this), "ImageBtn_Print");
    auto* previewButton = named(new QPushButton(QStringLiteral("预览"), this), "ImageBtn_Preview");
    auto* pdfButton = named(new QPushButton(QStringLiteral("PDF..."), this), "ImageBtn_Pdf");
    pdfButton->setToolTip(QStringLiteral("将标签保存为PDF文件"));
    auto* closeButton = named(new QPushButton(QStringLiteral("关闭"), this), "ImageBtn_Canel");
    for (QPushButton* b : {printButton, previewButton, pdfButton, closeButton}) {
        b->setAutoDefault(false);
        actions->addWidget(b);
    }
    connect(printButton, &QPushButton::clicked, this, [this] { print(false); });
    connect(previewButton, &QPushButton::clicked, this, [this] { print(true); });
    connect(pdfButton, &QPushButton::clicked, this, &DishLabelWindow::savePdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    right->addLayout(actions);
    layout->addLayout(right, 2);

    // Fonts that were never chosen are stored as the defaults.
    settings::Options& options = library_.options();
    // Each missing part is replaced by its default and the three are written back together; a
    // stored size of 0 or less counts as missing. The result is not checked, so the window opens
    // either way.
    if (options.cardFont1().isEmpty() || options.cardFontSize1() <= 0 ||
        options.cardFont2().isEmpty()) {
        (void)options.setCardFonts(
            options.cardFont1().isEmpty() ? kNameFont : options.cardFont1(),
            options.cardFontSize1() > 0 ? options.cardFontSize1() : kNameSize,
            options.cardFont2().isEmpty() ? kTextFont : options.cardFont2());
    }
    // The controls are filled from the options before the first list is shown; showCategory(0)
    // also makes category 0 the library's current category.
    showSettings();
    showCategory(0);
}

void DishLabelWindow::showSettings() {
    const settings::Options& options = library_.options();
    // Only footer mode 2 selects the signature line; any other stored value shows the features
    // button checked. The signature box is enabled only in mode 2.
    const bool signatureLine = options.footerMode() == 2;
    featuresButton_->setChecked(!signatureLine);
    signatureButton_->setChecked(signatureLine);
    signatureBox_->setText(reports::signature(options));
    signatureBox_->setEnabled(signatureLine);
    // Likewise only dish-entry option 2 checks the set-total box; any other value checks the
    // actual-total box.
    const bool setTotal = options.dishEntryOption() == 2;
    actualTotal_->setChecked(!setTotal);
    setTotal_->setChecked(setTotal);
    nameFontBox_->setText(nameFontText(options.cardFont1(), options.cardFontSize1()));
    textFontBox_->setText(options.cardFont2());
}

void DishLabelWindow::showCategory(int category) {
    // Numbers outside 0 to Categories::kAll - 1 are ignored and the list stays as it was.
    if (category < 0 || category >= Categories::kAll)
        return;
    library_.setCurrentCategory(category);
    QStringList names;
    // Entries with an empty name are left out of the list.
    for (const DishEntry& e : library_.dishList(category)) {
        if (!e.name.isEmpty())
            names << e.name;
    }
    listDishes(names);
}

void DishLabelWindow::listDishes(const QStringList& names) {
    // Marks are matched by name, so every listed entry whose name is marked shows checked.
    QSet<QString> marked;
    for (const Dish& d : library_.markedDishes()) marked.insert(d.name);
    // The list is cleared and refilled under filling_, so setCheckState below does not reach
    // markChanged and writes no marks.
    filling_ = true;
    dishList_->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, dishList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marked.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    // The chosen list is redrawn after every refill, so both lists agree with the library's marks.
    showChosen();
}

void DishLabelWindow::showChosen() {
    chosenList_->clear();
    for (const Dish& d : library_.markedDishes()) chosenList_->addItem(d.name);
}

void DishLabelWindow::markChanged(QListWidgetItem* item) {
    // Changes made while filling_ is set come from the code, not from the user, and are not
    // stored.
    if (filling_ || !item)
        return;
    (void)library_.setPrintMarks({item->text()}, item->checkState() == Qt::Checked, prompter_);
    showChosen();
}

void DishLabelWindow::selectAll() {
    QStringList names;
    for (int i = 0; i < dishList_->count(); ++i) names << dishList_->item(i)->text();
    // All listed names are marked in one call; the boxes are checked only if that succeeded, again
    // under filling_ so the checks are not written a second time.
    if (!library_.setPrintMarks(names, true, prompter_).ok)
        return;
    filling_ = true;
    for (int i = 0; i < dishList_->count(); ++i) dishList_->item(i)->setCheckState(Qt::Checked);
    filling_ = false;
    showChosen();
}

void DishLabelWindow::clearSelection() {
    (void)library_.clearPrintMarks(prompter_);
    chosenList_->clear();
    showCategory(0);
}

void DishLabelWindow::search() {
    const QString text = searchBox_->text();
    if (text.isEmpty()) {
        prompter_.warn(reports::messages::kNoSearchText);
        return;
    }
    QStringList names;
    // Searches the whole library: a dish matches when its name contains the typed text anywhere,
    // so 豆腐 finds both 麻婆豆腐 and 豆腐汤.
    for (const DishEntry& e : library_.dishList(Categories::kAll)) {
        if (!e.name.isEmpty() && e.name.contains(text))
            names << e.name;
    }
    // With no match the message is shown and the list keeps what it showed before.
    if (names.isEmpty()) {
        prompter_.inform(reports::messages::kNoDishFound);
        return;
    }
    listDishes(names);
}

void DishLabelWindow::showChosenDish(QListWidgetItem* item) {
    if (!item)
        return;
    chosenName_->setText(item->text());
    // The category label stays empty when the name no longer finds a dish or the dish's category
    // has no number.
    const std::optional<Dish> d = library_.findDish(item->text());
    const std::optional<int> n = d ? categoryNumber(d->category) : std::nullopt;
    chosenCategory_->setText(n ? library_.categoryName(*n) : QString());
}

void DishLabelWindow::setBottomMode(int mode) {
    (void)library_.options().setFooterMode(mode);
    showSettings();
}

void DishLabelWindow::setTotalChoice(int choice) {
    (void)library_.options().setDishEntryOption(choice);
    showSettings();
}

void DishLabelWindow::chooseNameFont() {
    settings::Options& options = library_.options();
    // The dialog starts from the bold default font, not from the one stored.
    QFont initial(kNameFont);
    initial.setPointSize(kNameSize);
    initial.setBold(true);
    const std::optional<QFont> f = chooseFont_(initial, this);
    if (!f)
        return;
    // A font with no point size, where pointSize() is 0 or less as for pixel-sized fonts, is
    // stored at the default size 36; the text font is kept.
    const int size = f->pointSize() > 0 ? f->pointSize() : kNameSize;
    (void)options.setCardFonts(f->family(), size, options.cardFont2());
    showSettings();
}

void DishLabelWindow::chooseTextFont() {
    settings::Options& options = library_.options();
    QFont initial(kTextFont);
    initial.setPointSize(kTextSize);
    initial.setBold(true);
    const std::optional<QFont> f = chooseFont_(initial, this);
    if (!f)
        return;
    (void)options.setCardFonts(options.cardFont1(), options.cardFontSize1(), f->family());
    showSettings();
}

// One label per marked dish, in markedDishes() order, each with its ingredients and texts; the
// options decide the bottom line, the total and the fonts.
std::optional<reports::Report> DishLabelWindow::labels() {
    QList<reports::LabelDish> cards;
    for (const Dish& d : library_.markedDishes())
        cards << reports::labelDish(d, library_.ingredients(d), library_.text(d));
    std::optional<reports::Report> report =
        reports::dishLabels(cards, reports::LabelOptions::fromSettings(library_.options()));
    // When dishLabels gives nothing, the message is shown here, so print and savePdf just stop.
    if (!report)
        prompter_.inform(reports::messages::kNoLabelDishes);
    return report;
}

void DishLabelWindow::print(bool preview) {
    // preview true shows the preview instead of printing; the outcome of printing is ignored.
    if (const std::optional<reports::Report> report = labels())
        (void)reports::printReport(printer_, *report, preview, prompter_, this);
}

// Nothing is saved when no dish is marked, since labels() then returns nullopt after its message.
void DishLabelWindow::savePdf() {
    if (const std::optional<reports::Report> report = labels()) {
        (void)reports::savePdf(*report, prompter_, library_.folders().path(base::names::kUserFile),
                               QStringLiteral("食品标签"));
    }
}

}  // namespace dishes
