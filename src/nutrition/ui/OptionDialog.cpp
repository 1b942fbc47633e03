/*
 * Edits a private copy of the calculation settings across four tabs: calculation, person,
 * reference values and system. Each control writes its value into settings_ from a signal, and
 * most then call refresh, which pushes the whole model back into the widgets while updating_ is
 * set, so that setValue and setChecked signals do not write back. The reference tab shows one box
 * per reference position; the boxes are read-only unless editing_ is set, handSet_ records hand
 * edits so that re-entering the tab does not reload stored values, and the automatic mode
 * recomputes them from inputs_. build must run before refresh, which touches every widget, and
 * accept refuses to close while any box is invalid.
 */
#include "nutrition/ui/OptionDialog.h"

#include "nutrition/AgeBands.h"
#include "nutrition/Meals.h"
#include "nutrition/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace nutrition {

namespace {

// Radio ids are the index plus one, and chooseSource casts an id straight to ReferenceSource, so
// the order here follows the source values from 1 to 4.
const QString kSourceItems[] = {
    QStringLiteral("按身高体重计算(参考)"),
    QStringLiteral("营养学会推荐(DRIs)"),
    QStringLiteral("营养标签(NRV)"),
    QStringLiteral("特定人群参考摄入量"),
};
// Indexed by source minus one in refresh and shown under the source radios.
const QString kSourceNotes[] = {
    QStringLiteral("  按照身高体重计算每日营养素参考摄入量。非官方推荐，仅供参考。"),
    QStringLiteral("  按照中国营养学会2013版《中国居民膳食营养素参考摄入量》DRIs"),
    QStringLiteral("  用于制作营养标签，营养素参考值符合国标 GB 28050-2011 NRV标准。"),
    QStringLiteral("  列表选择肥胖、糖尿病、特殊职业等特定人群参考摄入量。"),
};

// Labour levels are stored as text, and refresh finds the radio by comparing strings; the table
// page offers three levels, without the first one here.
const QString kHwLabours[] = {kVeryLightLabour, kLightLabour, kModerateLabour, kHeavyLabour};
const QString kTableLabours[] = {kLightLabour, kModerateLabour, kHeavyLabour};
const QString kStages[] = {kEarlyStage, kMiddleStage, kLateStage};

// The modify button's tooltip switches between these two hints as editing_ changes.
const QString kModifyHint = QStringLiteral("点击进入修改参考摄入量状态");
const QString kEndModifyHint =
    QStringLiteral("点击完成修改，回到不可修改状态，点击右边[确定]按钮方可保存。");
const QString kAutoOpenOnHint =
    QStringLiteral("选择自动打开后，在启动软件或变更\n工作区时，会自动打开本设置窗口。");
const QString kAutoOpenOffHint = QStringLiteral("启动软件或变更工作区，不自动打开本窗口");

// Read-only boxes and editable reference boxes share one shape and differ in colour;
// refreshReference switches between the two.
const QString kReadOnlyBox = QStringLiteral(
    "QLineEdit { background: #eef1ec; border: 1px solid #b8c2b0; padding: 1px 3px; }");
const QString kEditableBox =
    QStringLiteral("QLineEdit { background: white; border: 1px solid #6b8e4e; padding: 1px 3px; }");

// The kind labels beside the boxes, with their hints; messages::conceptExplanation says more.
struct Kind {
    const char* name;
    const char* hint;
};
// Only kinds listed here get a clickable kind button beside a reference box.
constexpr Kind kKinds[] = {
    {"EER", "EER为能量需要量，点击详解。"},
    {"RNI", "RNI为推荐摄入量，点击详解。"},
    {"AMDR", "AMDR为宏量营养素可接受范围，点击详解。"},
    {"AI", "AI为适宜摄入量，点击详解。"},
    {"UL", "UL为可耐受最高摄入量，点击详解。"},
    {"SPL", "SPL为特定建议值，点击详解。"},
};

// Linear search over kKinds; returns nullptr for any kind name not listed.
const Kind* kindOf(const QString& name) {
    for (const Kind& k : kKinds) {
        if (name == QLatin1String(k.name))
            return &k;
    }
    return nullptr;
}

// The explicit id is what idClicked delivers and what setChecked looks up later.
QRadioButton* radio(const QString& text, const QString& name, QButtonGroup* group, int id,
                    QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    group->addButton(b, id);
    return b;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    return l;
}

// Display-only field; NoFocus keeps Tab and clicks from landing in it.
QLineEdit* readOnlyBox(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet(kReadOnlyBox);
    e->setFixedWidth(70);
    return e;
}

QSpinBox* spin(const QString& name, int low, int high, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    s->setFixedWidth(90);
    return s;
}

// One decimal place, stepping by half a unit.
QDoubleSpinBox* decimalSpin(const QString& name, double low, double high, QWidget* parent) {
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setDecimals(1);
    s->setRange(low, high);
    s->setSingleStep(0.5);
    s->setFixedWidth(90);
    return s;
}

// A row: caption, the control, and a unit after it.
QHBoxLayout* row(const QString& text, QWidget* control, const QString& unit, QWidget* parent) {
    auto* l = new QHBoxLayout;
    auto* c = caption(text, parent);
    c->setMinimumWidth(64);
    l->addWidget(c);
    l->addWidget(control);
    // The unit label is added only when a unit is given.
    if (!unit.isEmpty())
        l->addWidget(caption(unit, parent));
    l->addStretch(1);
    return l;
}

// Does nothing when no button has the id; for example, refresh passes -1 for a band text not in
// the list, and the old check stays.
void setChecked(QButtonGroup* group, int id) {
    if (QAbstractButton* b = group->button(id))
        b->setChecked(true);
}

// Kcal has its own caption; any other unit shows the name from energyUnitInfo in brackets.
QString energyCaption(EnergyUnit unit) {
    if (unit == EnergyUnit::Kcal)
        return QStringLiteral("能量(kcal)");
    return QStringLiteral("能量(") + QString::fromUtf8(energyUnitInfo(unit).name) +
           QLatin1Char(')');
}

}  // namespace

// prompter_ is held by reference, so the prompter has to outlive the dialog.
OptionDialog::OptionDialog(SettingsDialogModel settings, ReferenceInputs inputs,
                           QString profilePath, bool dishMode, bool labelMode,
                           base::Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      settings_(std::move(settings)),
      inputs_(inputs),
      profilePath_(std::move(profilePath)),
      prompter_(prompter),
      dishMode_(dishMode),
      labelMode_(labelMode) {
    setObjectName(QStringLiteral("TForm_Option"));
    setWindowTitle(QStringLiteral(" 计算设置"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // build creates every widget that refresh dereferences, so it has to come first.
    build();
    refresh();
}

OptionDialog::~OptionDialog() = default;

// ---- building -----------------------------------------------------------------------------------

void OptionDialog::build() {
    // The order of the addTab calls gives the indices that CalculationPage, PersonPage,
    // ReferencePage and SystemPage name in showPage, refresh and pageChanged.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl_Option"));
    tabs_->addTab(buildCalculationPage(), QStringLiteral("计算设置"));
    personPage_ = buildPersonPage();
    tabs_->addTab(personPage_, QStringLiteral("人员状况"));
    tabs_->addTab(buildReferencePage(), QStringLiteral("参考摄入量"));
    tabs_->addTab(buildSystemPage(), QStringLiteral("系统设置"));
    // Switching to the reference tab loads or recomputes its values through pageChanged.
    connect(tabs_, &QTabWidget::currentChanged, this, &OptionDialog::pageChanged);

    autoOpen_ = new QCheckBox(QStringLiteral("自动打开设置窗口"), this);
    autoOpen_->setObjectName(QStringLiteral("Check_AutoOpen"));
    // This box mirrors the auto-open radios on the system tab. refresh calls setChecked here,
    // which emits toggled, so without the updating_ guard the slot would re-enter refresh.
    connect(autoOpen_, &QCheckBox::toggled, this, [this](bool on) {
        if (updating_)
            return;
        settings_.program.openForNewWorkspace = on;
        refresh();
    });
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Button_OK"));
    auto* cancel = new QPushButton(QStringLiteral("放弃"), this);
    cancel->setObjectName(QStringLiteral("Button_Cancel"));
    // Enter moves through the boxes; it never closes the dialog by itself.
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(80);
    }
    // accept is overridden below and checks the reference boxes before closing.
    connect(ok, &QPushButton::clicked, this, &OptionDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &OptionDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(autoOpen_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
}

QWidget* OptionDialog::buildCalculationPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Calculation"));

    auto* sourceBox = new QGroupBox(QStringLiteral("参考摄入量数据来源"), page);
    sourceBox->setObjectName(QStringLiteral("Group_Source"));
    sourceGroup_ = new QButtonGroup(this);
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    // Ids run from 1 to 4, matching kSourceItems and the source values.
    for (int i = 0; i < 4; ++i) {
        QRadioButton* b = radio(kSourceItems[i], QStringLiteral("Radio_Source%1").arg(i + 1),
                                sourceGroup_, i + 1, sourceBox);
        sourceLayout->addWidget(b);
    }
    // Special groups are not available yet.
    sourceGroup_->button(4)->hide();
    // Disabled as well as hidden, and chooseSource also refuses SpecialGroups with a message.
    sourceGroup_->button(4)->setEnabled(false);
    sourceNote_ = new QLabel(sourceBox);
    sourceNote_->setObjectName(QStringLiteral("Label_SourceNote"));
    sourceNote_->setWordWrap(true);
    sourceNote_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    sourceLayout->addWidget(sourceNote_);
    // idClicked fires only on user clicks, never on setChecked from refresh, so this slot and the
    // other button-group slots need no updating_ guard.
    connect(sourceGroup_, &QButtonGroup::idClicked, this, &OptionDialog::chooseSource);

    auto group = [&](const QString& title, const QString& name) {
        auto* box = new QGroupBox(title, page);
        box->setObjectName(name);
        return box;
    };

    QGroupBox* energyBox = group(QStringLiteral("能量单位"), QStringLiteral("Group_Energy"));
    energyGroup_ = new QButtonGroup(this);
    auto* energyLayout = new QVBoxLayout(energyBox);
    // Ids 0 to 2 are cast to EnergyUnit, so the first three enum values must be the units in this
    // order.
    for (int i = 0; i < 3; ++i) {
        const EnergyUnitInfo& info = energyUnitInfo(static_cast<EnergyUnit>(i));
        energyLayout->addWidget(radio(QString::fromUtf8(info.dialogItem),
                                      QStringLiteral("Radio_Energy%1").arg(i), energyGroup_, i,
                                      energyBox));
    }
    energyLayout->addStretch(1);
    connect(energyGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        settings_.energyUnit = static_cast<EnergyUnit>(id);
        refresh();
    });

    QGroupBox* weightBox = group(QStringLiteral("重量单位"), QStringLiteral("Group_Weight"));
    weightGroup_ = new QButtonGroup(this);
    auto* weightLayout = new QVBoxLayout(weightBox);
    // Ids come from each unit's index and are stored unchanged as settings_.weightUnit.
    for (const WeightUnitInfo& u : weightUnits()) {
        weightLayout->addWidget(radio(QString::fromUtf8(u.dialogItem),
                                      QStringLiteral("Radio_Weight%1").arg(u.index), weightGroup_,
                                      u.index, weightBox));
    }
    weightLayout->addStretch(1);
    connect(weightGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        settings_.weightUnit = id;
        refresh();
    });

    QGroupBox* attributeBox = group(QStringLiteral("重量属性"), QStringLiteral("Group_Attribute"));
    attributeGroup_ = new QButtonGroup(this);
    auto* attributeLayout = new QVBoxLayout(attributeBox);
    attributeLayout->addWidget(radio(QStringLiteral("净重(可食部重量)"),
                                     QStringLiteral("Radio_Net"), attributeGroup_, 0,
                                     attributeBox));
    attributeLayout->addWidget(radio(QStringLiteral("毛重(市品重量)"),
                                     QStringLiteral("Radio_Gross"), attributeGroup_, 1,
                                     attributeBox));
    attributeLayout->addStretch(1);
    connect(attributeGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        // Id 1 means gross weight; any other id means net.
        settings_.weightAttribute = id == 1 ? kGrossWeight : kNetWeight;
        refresh();
    });

    QGroupBox* modeBox = group(QStringLiteral("工作模式"), QStringLiteral("Group_WorkMode"));
    workModeGroup_ = new QButtonGroup(this);
    auto* modeLayout = new QVBoxLayout(modeBox);
    // Dish mode is id 1 and list mode id 0; a choice is emitted at once through workingModeChosen
    // instead of being kept in settings_.
    QRadioButton* dish = radio(QStringLiteral("带量食谱"), QStringLiteral("Radio_DishMode"),
                               workModeGroup_, 1, modeBox);
    dish->setToolTip(
        QStringLiteral("在“带量食谱”模式下，可做三餐食谱，有“菜肴名称”\n与“菜肴配料”两个录入框。"));
    QRadioButton* list = radio(QStringLiteral("食材列表"), QStringLiteral("Radio_ListMode"),
                               workModeGroup_, 0, modeBox);
    list->setToolTip(QStringLiteral(
        "在“食材列表”模式下，仅可录入菜肴配料，没有\n“菜肴名称”栏，用于快速进行营养分析。"));
    modeLayout->addWidget(dish);
    modeLayout->addWidget(list);
    modeLayout->addStretch(1);
    connect(workModeGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        dishMode_ = id == 1;
        Q_EMIT workingModeChosen(dishMode_);
    });

    QGroupBox* ratioBox = group(QStringLiteral("三餐能量比"), QStringLiteral("Group_MealRatio"));
    auto* ratioLayout = new QGridLayout(ratioBox);
    auto ratioEdit = [&](const QString& meal, const QString& name, int line) {
        auto* e = new QLineEdit(ratioBox);
        e->setObjectName(name);
        e->setFixedWidth(70);
        ratioLayout->addWidget(caption(meal, ratioBox), line, 0);
        ratioLayout->addWidget(e, line, 1);
        ratioLayout->addWidget(caption(QStringLiteral("％"), ratioBox), line, 2);
        // textEdited fires only on typing, never on setText from refresh; the text is stored
        // exactly as typed, and no refresh follows, so the caret in the box is not disturbed.
        connect(e, &QLineEdit::textEdited, this, [this, line](const QString& text) {
            QString& target = line == 0   ? settings_.mealRatios.breakfast
                              : line == 1 ? settings_.mealRatios.lunch
                                          : settings_.mealRatios.dinner;
            target = text;
        });
        return e;
    };
    breakfast_ = ratioEdit(kBreakfast, QStringLiteral("Edit_BF"), 0);
    lunch_ = ratioEdit(kLunch, QStringLiteral("Edit_LC"), 1);
    dinner_ = ratioEdit(kDinner, QStringLiteral("Edit_SP"), 2);
    auto* defaults = new QPushButton(QStringLiteral("默认"), ratioBox);
    defaults->setObjectName(QStringLiteral("Button_DefaultRatios"));
    defaults->setAutoDefault(false);
    ratioLayout->addWidget(defaults, 3, 1);
    ratioLayout->setColumnStretch(3, 1);
    connect(defaults, &QPushButton::clicked, this, [this] {
        // refresh then rewrites all three boxes, since their texts now differ from the model.
        settings_.mealRatios = settings::MealRatios::defaults();
        refresh();
    });

    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setHorizontalSpacing(10);
    layout->addWidget(sourceBox, 0, 0, 1, 3);
    layout->addWidget(energyBox, 1, 0);
    layout->addWidget(weightBox, 1, 1);
    layout->addWidget(attributeBox, 1, 2);
    layout->addWidget(modeBox, 2, 0);
    layout->addWidget(ratioBox, 2, 1, 1, 2);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* OptionDialog::buildPersonPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Person"));
    // refresh selects the stack page at source minus one, so the pages must stay in source order:
    // height and weight, table, label, special groups.
    personStack_ = new QStackedWidget(page);
    personStack_->setObjectName(QStringLiteral("Stack_Person"));
    personStack_->addWidget(buildHeightWeightPage());
    personStack_->addWidget(buildTablePage());
    // Placeholder pages carry only a large bold title, at 1.6 times the normal point size.
    auto title = [&](const QString& text, const QString& name) {
        auto* p = new QWidget;
        p->setObjectName(name);
        auto* l = new QVBoxLayout(p);
        auto* t = new QLabel(text, p);
        t->setObjectName(name + QStringLiteral("_Title"));
        QFont f = t->font();
        f.setPointSizeF(f.pointSizeF() * 1.6);
        f.setBold(true);
        t->setFont(f);
        t->setAlignment(Qt::AlignCenter);
        l->addWidget(t, 1);
        return p;
    };
    personStack_->addWidget(title(QStringLiteral("营养标签RNV"), QStringLiteral("Page_Label")));
    personStack_->addWidget(title(QStringLiteral("特定人群"), QStringLiteral("Page_Special")));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(personStack_);
    return page;
}

QWidget* OptionDialog::buildHeightWeightPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page_HeightWeight"));

    hwDiners_ = spin(QStringLiteral("Spin_HwDiners"), 1, 10000, page);
    hwAge_ = spin(QStringLiteral("Spin_HwAge"), 0, 10000, page);
    hwHeight_ = spin(QStringLiteral("Spin_HwHeight"), 1, 10000, page);
    hwWeight_ = decimalSpin(QStringLiteral("Spin_HwWeight"), 0.1, 10000, page);
    hwStandard_ = readOnlyBox(QStringLiteral("Edit_HwStandard"), page);
    hwSexGroup_ = new QButtonGroup(this);
    auto* sex = new QWidget(page);
    auto* sexLayout = new QHBoxLayout(sex);
    sexLayout->setContentsMargins(0, 0, 0, 0);
    sexLayout->addWidget(
        radio(QStringLiteral("男"), QStringLiteral("Radio_HwMale"), hwSexGroup_, 1, sex));
    sexLayout->addWidget(
        radio(QStringLiteral("女"), QStringLiteral("Radio_HwFemale"), hwSexGroup_, 0, sex));

    auto* left = new QVBoxLayout;
    left->addLayout(row(QStringLiteral("就餐人数"), hwDiners_, QString(), page));
    left->addLayout(row(QStringLiteral("年龄"), hwAge_, QString(), page));
    left->addLayout(row(QStringLiteral("性别"), sex, QString(), page));
    left->addLayout(row(QStringLiteral("身高"), hwHeight_, QStringLiteral("(cm)"), page));
    left->addLayout(row(QStringLiteral("体重"), hwWeight_, QStringLiteral("(kg)"), page));
    left->addLayout(row(QStringLiteral("标准体重"), hwStandard_, QStringLiteral("(kg)"), page));
    left->addStretch(1);

    auto* assessmentBox = new QGroupBox(QStringLiteral("体重评价(18岁以上)"), page);
    assessmentBox->setObjectName(QStringLiteral("Group_Assessment"));
    hwAssessment_ = readOnlyBox(QStringLiteral("Edit_HwAssessment"), assessmentBox);
    hwBmi_ = readOnlyBox(QStringLiteral("Edit_HwBmi"), assessmentBox);
    auto* assessmentLayout = new QVBoxLayout(assessmentBox);
    assessmentLayout->addLayout(
        row(QStringLiteral("评价"), hwAssessment_, QString(), assessmentBox));
    assessmentLayout->addLayout(row(QStringLiteral("BMI指数"), hwBmi_, QString(), assessmentBox));

    auto* labourBox = new QGroupBox(QStringLiteral("劳动强度"), page);
    labourBox->setObjectName(QStringLiteral("Group_HwLabour"));
    hwLabourGroup_ = new QButtonGroup(this);
    auto* labourLayout = new QVBoxLayout(labourBox);
    for (int i = 0; i < 4; ++i)
        labourLayout->addWidget(radio(kHwLabours[i], QStringLiteral("Radio_HwLabour%1").arg(i),
                                      hwLabourGroup_, i, labourBox));

    auto* right = new QVBoxLayout;
    right->addWidget(assessmentBox);
    right->addWidget(labourBox);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    // Any change to age, height or weight copies all four spin values into the model and then
    // recomputes; refresh sets these spins, hence the guard.
    auto changed = [this] {
        if (updating_)
            return;
        HeightWeightPerson& p = settings_.heightWeight;
        p.diners = hwDiners_->value();
        p.age = hwAge_->value();
        p.height = hwHeight_->value();
        p.weight = hwWeight_->value();
        heightWeightChanged();
    };
    // The number of diners is only stored; it does not start a recomputation.
    connect(hwDiners_, &QSpinBox::valueChanged, this, [this] {
        if (!updating_)
            settings_.heightWeight.diners = hwDiners_->value();
    });
    for (QSpinBox* s : {hwAge_, hwHeight_}) connect(s, &QSpinBox::valueChanged, this, changed);
    connect(hwWeight_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(hwSexGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        settings_.heightWeight.male = id == 1;
        heightWeightChanged();
    });
    connect(hwLabourGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        // The id indexes kHwLabours, and the level is kept as its text.
        settings_.heightWeight.labour = kHwLabours[id];
        heightWeightChanged();
    });
    return page;
}

QWidget* OptionDialog::buildTablePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page_Table"));

    tableDiners_ = spin(QStringLiteral("Spin_TableDiners"), 1, 10000, page);
    connect(tableDiners_, &QSpinBox::valueChanged, this, [this](int n) {
        if (!updating_)
            settings_.table.diners = n;
    });

    auto* bandBox = new QGroupBox(QStringLiteral("年龄段"), page);
    bandBox->setObjectName(QStringLiteral("Group_Band"));
    bandGroup_ = new QButtonGroup(this);
    auto* bandLayout = new QGridLayout(bandBox);
    bandLayout->setHorizontalSpacing(12);
    // Bands are laid out six to a row; band 7, for example, goes to row 1, column 1.
    const QStringList& bands = ageBandTexts();
    for (int i = 0; i < bands.size(); ++i)
        bandLayout->addWidget(
            radio(bands.at(i), QStringLiteral("Radio_Band%1").arg(i), bandGroup_, i, bandBox),
            i / 6, i % 6);
    connect(bandGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        // The band is chosen by its text, and refresh then shows whatever else the model changed
        // along with it.
        settings_.chooseBand(ageBandTexts().at(id));
        refresh();
    });

    auto* labourBox = new QGroupBox(QStringLiteral("劳动强度"), page);
    labourBox->setObjectName(QStringLiteral("Group_TableLabour"));
    tableLabourGroup_ = new QButtonGroup(this);
    auto* labourLayout = new QVBoxLayout(labourBox);
    for (int i = 0; i < 3; ++i)
        labourLayout->addWidget(radio(kTableLabours[i],
                                      QStringLiteral("Radio_TableLabour%1").arg(i),
                                      tableLabourGroup_, i, labourBox));
    labourLayout->addStretch(1);
    connect(tableLabourGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        // Labours the model does not allow for the band are disabled in refresh, so only allowed
        // ones can be clicked.
        settings_.chooseTableLabour(kTableLabours[id]);
        refresh();
    });

    pregnancyGroup_ = new QGroupBox(QStringLiteral("孕妇、乳母"), page);
    pregnancyGroup_->setObjectName(QStringLiteral("Group_Pregnancy"));
    // A checkable group box disables its children while it is unticked; toggled also fires from
    // refresh's setChecked, hence the guard.
    pregnancyGroup_->setCheckable(true);
    connect(pregnancyGroup_, &QGroupBox::toggled, this, [this](bool on) {
        if (updating_)
            return;
        settings_.choosePregnancyGroup(on);
        refresh();
    });
    pregnant_ = new QCheckBox(QStringLiteral("孕妇"), pregnancyGroup_);
    pregnant_->setObjectName(QStringLiteral("Check_Pregnant"));
    lactating_ = new QCheckBox(QStringLiteral("乳母"), pregnancyGroup_);
    lactating_->setObjectName(QStringLiteral("Check_Lactating"));
    // clicked fires only on user action, so refresh's setChecked does not reach these slots.
    connect(pregnant_, &QCheckBox::clicked, this, [this](bool on) {
        settings_.choosePregnant(on);
        refresh();
    });
    connect(lactating_, &QCheckBox::clicked, this, [this](bool on) {
        settings_.chooseLactating(on);
        refresh();
    });
    stageGroup_ = new QButtonGroup(this);
    auto* stages = new QHBoxLayout;
    stages->addWidget(caption(QStringLiteral("孕期:"), pregnancyGroup_));
    for (int i = 0; i < 3; ++i)
        stages->addWidget(radio(kStages[i], QStringLiteral("Radio_Stage%1").arg(i), stageGroup_, i,
                                pregnancyGroup_));
    stages->addStretch(1);
    connect(stageGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        // The pregnancy stage is stored as the text from kStages.
        settings_.table.stage = kStages[id];
        refresh();
    });
    auto* pregnancyLayout = new QVBoxLayout(pregnancyGroup_);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(pregnant_);
    ticks->addWidget(lactating_);
    ticks->addStretch(1);
    pregnancyLayout->addLayout(ticks);
    pregnancyLayout->addLayout(stages);

    sexPanel_ = new QWidget(page);
    sexPanel_->setObjectName(QStringLiteral("Panel_Sex"));
    tableSexGroup_ = new QButtonGroup(this);
    auto* sexLayout = new QHBoxLayout(sexPanel_);
    sexLayout->setContentsMargins(0, 0, 0, 0);
    auto* sexCaption = caption(QStringLiteral("性别"), sexPanel_);
    sexCaption->setMinimumWidth(64);
    sexLayout->addWidget(sexCaption);
    sexLayout->addWidget(radio(QStringLiteral("男"), QStringLiteral("Radio_TableMale"),
                               tableSexGroup_, 1, sexPanel_));
    sexLayout->addWidget(radio(QStringLiteral("女"), QStringLiteral("Radio_TableFemale"),
                               tableSexGroup_, 0, sexPanel_));
    sexLayout->addStretch(1);
    connect(tableSexGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        // Id 1 is male and id 0 female, the same as on the height and weight page.
        settings_.table.male = id == 1;
        refresh();
    });

    infantPanel_ = new QWidget(page);
    infantPanel_->setObjectName(QStringLiteral("Panel_InfantWeight"));
    // Infant weight ranges from 0.1 to 100 kg in steps of 0.5.
    infantWeight_ = decimalSpin(QStringLiteral("Spin_InfantWeight"), 0.1, 100, infantPanel_);
    auto* infantLayout =
        row(QStringLiteral("体重"), infantWeight_, QStringLiteral("（kg）"), infantPanel_);
    infantLayout->setContentsMargins(0, 0, 0, 0);
    infantPanel_->setLayout(infantLayout);
    // refresh sets this spin, so its own valueChanged signal must not write back.
    connect(infantWeight_, &QDoubleSpinBox::valueChanged, this, [this](double w) {
        if (!updating_)
            settings_.table.infantWeight = w;
    });

    auto* lower = new QHBoxLayout;
    lower->addWidget(labourBox);
    lower->addWidget(pregnancyGroup_, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(row(QStringLiteral("就餐人数"), tableDiners_, QString(), page));
    layout->addWidget(bandBox);
    layout->addLayout(lower);
    layout->addWidget(sexPanel_);
    layout->addWidget(infantPanel_);
    layout->addStretch(1);
    return page;
}

QWidget* OptionDialog::buildReferencePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Reference"));
    auto* title = new QLabel(QStringLiteral("平均每人每日营养素参考摄入量："), page);
    title->setObjectName(QStringLiteral("Label_ReferenceTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    constexpr int kRowsPerColumn = 19;
    constexpr int kColumnsPerBox = 5;  // caption, box, kind, label, gap
    for (int r = 1; r <= kReferencePositions; ++r) {
        const ReferencePosition& pos = referencePosition(r);
        const int line = (r - 1) % kRowsPerColumn;
        const int column = (r - 1) / kRowsPerColumn * kColumnsPerBox;
        auto* label = new QLabel(QString::fromUtf8(pos.caption), page);
        label->setObjectName(QStringLiteral("Label_RN%1").arg(r));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(page);
        box->setObjectName(QStringLiteral("Edit_RN%1").arg(r));
        box->setFixedWidth(76);
        box->setAlignment(Qt::AlignRight);
        // A hand edit goes straight into the model and sets handSet_, so that entering this tab
        // later does not reload stored values over it.
        connect(box, &QLineEdit::textEdited, this, [this, r](const QString& text) {
            settings_.setBox(r, text);
            handSet_ = true;
        });
        // Enter goes on to the next box.
        connect(box, &QLineEdit::returnPressed, this, [this, r] {
            // r is one-based, so r % kReferencePositions is the zero-based index of the next box;
            // the last box wraps round to the first.
            QLineEdit* next = boxes_.at(static_cast<size_t>(r % kReferencePositions));
            next->setFocus();
            next->selectAll();
        });
        // The caption and box arrays are filled by position minus one, and refreshReference and
        // accept reach them that way.
        boxCaptions_.at(static_cast<size_t>(r - 1)) = label;
        boxes_.at(static_cast<size_t>(r - 1)) = box;
        grid->addWidget(label, line, column);
        grid->addWidget(box, line, column + 1);
        const QString kindName = QString::fromUtf8(pos.kind);
        if (const Kind* kind = kindOf(kindName)) {
            auto* k = new QToolButton(page);
            k->setObjectName(QStringLiteral("Kind_RN%1").arg(r));
            k->setText(kindName);
            k->setAutoRaise(true);
            k->setToolTip(QString::fromUtf8(kind->hint));
            k->setStyleSheet(QStringLiteral("QToolButton { color: #1f4e8c; padding: 0 2px; }"));
            k->setCursor(Qt::PointingHandCursor);
            connect(k, &QToolButton::clicked, this, [this, r] { kindClicked(r); });
            grid->addWidget(k, line, column + 2);
        }
        // Only positions 1, 3 and 4 carry a unit label; the labels are kept for energy, fat and
        // carbohydrate, and refreshReference fills them from the model.
        if (r == 1 || r == 3 || r == 4) {
            auto* unit = new QLabel(page);
            unit->setObjectName(QStringLiteral("Unit_RN%1").arg(r));
            unit->setStyleSheet(QStringLiteral("color: #555;"));
            grid->addWidget(unit, line, column + 3);
            (r == 1 ? energyLabel_ : r == 3 ? fatLabel_ : carbohydrateLabel_) = unit;
        }
    }
    // Column 3 holds the unit labels of the first block; column 9 takes all spare width, so the
    // blocks stay packed to the left.
    grid->setColumnMinimumWidth(3, 80);
    grid->setColumnMinimumWidth(4, 16);
    grid->setColumnStretch(9, 1);

    autoReference_ = new QCheckBox(QStringLiteral("自动计算"), page);
    autoReference_->setObjectName(QStringLiteral("Check_AutoRni"));
    // clicked rather than toggled, so refreshReference can set the tick without starting
    // autoReferenceClicked.
    connect(autoReference_, &QCheckBox::clicked, this, &OptionDialog::autoReferenceClicked);
    modify_ = new QPushButton(QStringLiteral("修 改"), page);
    modify_->setObjectName(QStringLiteral("Button_Modify"));
    modify_->setAutoDefault(false);
    connect(modify_, &QPushButton::clicked, this, &OptionDialog::modifyClicked);
    refetch_ = new QPushButton(QStringLiteral("重新获取"), page);
    refetch_->setObjectName(QStringLiteral("Button_Refetch"));
    refetch_->setAutoDefault(false);
    connect(refetch_, &QPushButton::clicked, this, &OptionDialog::refetchClicked);
    referenceNote_ = new QLabel(page);
    referenceNote_->setObjectName(QStringLiteral("Label_ReferenceNote"));
    referenceNote_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(referenceNote_, 1);
    controls->addWidget(autoReference_);
    controls->addWidget(modify_);
    controls->addWidget(refetch_);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(controls);
    return page;
}

QWidget* OptionDialog::buildSystemPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_System"));

    ime_ = new QComboBox(page);
    ime_->setObjectName(QStringLiteral("Combo_Ime"));
    ime_->setMinimumWidth(200);
    // The system offers no list of input methods here; the stored choice is kept.
    ime_->addItem(QStringLiteral("（不设定）"));
    // The stored input method, if any, becomes the only item after the "none" entry.
    if (!settings_.program.imeName.isEmpty())
        ime_->addItem(settings_.program.imeName);
    // Index 0 clears both the name and imeIndex, setting imeIndex to -1; any other item changes
    // only the name.
    connect(ime_, &QComboBox::activated, this, [this](int index) {
        if (index <= 0) {
            settings_.program.imeName.clear();
            settings_.program.imeIndex = -1;
        } else {
            settings_.program.imeName = ime_->itemText(index);
        }
    });

    rememberWindow_ = new QCheckBox(QStringLiteral("记忆窗口位置及大小"), page);
    rememberWindow_->setObjectName(QStringLiteral("Check_RememberWindow"));
    connect(rememberWindow_, &QCheckBox::clicked, this,
            [this](bool on) { settings_.program.rememberWindow = on; });

    auto* openBox =
        new QGroupBox(QStringLiteral("启动软件或变更工作区时，是否自动打开设置窗口"), page);
    openBox->setObjectName(QStringLiteral("Group_AutoOpen"));
    autoOpenGroup_ = new QButtonGroup(this);
    auto* openLayout = new QVBoxLayout(openBox);
    openLayout->addWidget(radio(QStringLiteral("自动打开"), QStringLiteral("Radio_AutoOpen"),
                                autoOpenGroup_, 1, openBox));
    openLayout->addWidget(radio(QStringLiteral("不打开，采用上次的计算设置"),
                                QStringLiteral("Radio_NoAutoOpen"), autoOpenGroup_, 0, openBox));
    // This group and the auto-open box beside the OK button write the same flag; refresh brings
    // the other one into line.
    connect(autoOpenGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        settings_.program.openForNewWorkspace = id == 1;
        refresh();
    });

    auto* saveBox = new QGroupBox(QStringLiteral("数据保存模式"), page);
    saveBox->setObjectName(QStringLiteral("Group_SaveMode"));
    saveModeGroup_ = new QButtonGroup(this);
    auto* saveLayout = new QVBoxLayout(saveBox);
    auto* saveRadios = new QHBoxLayout;
    saveRadios->addWidget(radio(QStringLiteral("保存当日数据"), QStringLiteral("Radio_SaveDay"),
                                saveModeGroup_, 0, saveBox));
    saveRadios->addWidget(radio(QStringLiteral("保存一周数据"), QStringLiteral("Radio_SaveWeek"),
                                saveModeGroup_, 1, saveBox));
    saveRadios->addStretch(1);
    saveLayout->addLayout(saveRadios);
    saveNote_ = new QLabel(saveBox);
    saveNote_->setObjectName(QStringLiteral("Label_SaveNote"));
    saveNote_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    saveLayout->addWidget(saveNote_);
    connect(saveModeGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        // Id 1 means saving the week; any other id means saving the day.
        settings_.program.saveMode = id == 1 ? settings::SaveMode::Week : settings::SaveMode::Day;
        refresh();
    });

    checkMeals_ = new QCheckBox(QStringLiteral("检查餐别是否有误"), page);
    checkMeals_->setObjectName(QStringLiteral("Check_MealCheck"));
    checkMeals_->setToolTip(QStringLiteral("在录入食物时，若发现餐别\n设置有误，则提示之。"));
    connect(checkMeals_, &QCheckBox::clicked, this,
            [this](bool on) { settings_.program.checkMeals = on; });
    autoUpdate_ = new QCheckBox(QStringLiteral("自动升级"), page);
    autoUpdate_->setObjectName(QStringLiteral("CheckBox_UPData"));
    connect(autoUpdate_, &QCheckBox::clicked, this,
            [this](bool on) { settings_.program.autoUpdate = on; });

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(row(QStringLiteral("设定汉字输入法"), ime_, QString(), page));
    layout->addWidget(rememberWindow_);
    layout->addWidget(openBox);
    layout->addWidget(saveBox);
    layout->addWidget(checkMeals_);
    layout->addWidget(autoUpdate_);
    layout->addStretch(1);
    return page;
}

// ---- showing
// --------------------------------------------------------------------------------------

void OptionDialog::refresh() {
    // updating_ stays set through the whole body, so the guarded slots ignore the signals raised
    // by the setters below; nothing returns early, so the flag is always cleared at the end.
    updating_ = true;
    const SettingsDialogModel& s = settings_;
    const int source = static_cast<int>(s.source);

    // 计算设置
    setChecked(sourceGroup_, source);
    // Source values start at 1, so the note index is one less.
    sourceNote_->setText(kSourceNotes[source - 1]);
    setChecked(energyGroup_, static_cast<int>(s.energyUnit));
    setChecked(weightGroup_, s.weightUnit);
    setChecked(attributeGroup_, s.weightAttribute == kGrossWeight ? 1 : 0);
    // In label mode, dish mode is shown as chosen, and both work mode buttons are disabled.
    setChecked(workModeGroup_, dishMode_ || labelMode_ ? 1 : 0);
    for (QAbstractButton* b : workModeGroup_->buttons()) b->setEnabled(!labelMode_);
    // Text is set only when it differs, since setText would reset the caret and undo history of a
    // box being typed in.
    if (breakfast_->text() != s.mealRatios.breakfast)
        breakfast_->setText(s.mealRatios.breakfast);
    if (lunch_->text() != s.mealRatios.lunch)
        lunch_->setText(s.mealRatios.lunch);
    if (dinner_->text() != s.mealRatios.dinner)
        dinner_->setText(s.mealRatios.dinner);

    // 人员状况: the sub-page of the source; the label has none to show.
    personStack_->setCurrentIndex(source - 1);
    tabs_->setTabVisible(PersonPage, s.source != ReferenceSource::Label);

    const HeightWeightPerson& hw = s.heightWeight;
    hwDiners_->setValue(hw.diners);
    hwAge_->setValue(hw.age);
    setChecked(hwSexGroup_, hw.male ? 1 : 0);
    hwHeight_->setValue(hw.height);
    hwWeight_->setValue(hw.weight);
    hwStandard_->setText(hw.standardWeight);
    // When bmiShown is false, the BMI and assessment fields are blanked and disabled.
    const bool bmi = s.bmiShown();
    hwBmi_->setText(bmi ? hw.bmi : QString());
    hwAssessment_->setText(bmi ? hw.assessment : QString());
    hwBmi_->setEnabled(bmi);
    hwAssessment_->setEnabled(bmi);
    // The labour is matched by text; if no level matches, the previous check stays.
    for (int i = 0; i < 4; ++i) {
        if (kHwLabours[i] == hw.labour)
            setChecked(hwLabourGroup_, i);
    }

    const TablePerson& t = s.table;
    tableDiners_->setValue(t.diners);
    // indexOf gives -1 for a band text not in the list, and setChecked then leaves the group as it
    // was.
    setChecked(bandGroup_, static_cast<int>(ageBandTexts().indexOf(t.band)));
    for (int i = 0; i < 3; ++i) {
        tableLabourGroup_->button(i)->setEnabled(s.tableLabourAllowed(kTableLabours[i]));
        if (kTableLabours[i] == t.labour)
            setChecked(tableLabourGroup_, i);
    }
    pregnancyGroup_->setChecked(t.pregnancyGroup);
    pregnant_->setChecked(t.pregnant);
    lactating_->setChecked(t.lactating);
    for (int i = 0; i < 3; ++i) {
        // Stage radios can be used only while the pregnancy group is ticked and pregnant is
        // chosen.
        stageGroup_->button(i)->setEnabled(t.pregnancyGroup && t.pregnant);
        if (kStages[i] == t.stage)
            setChecked(stageGroup_, i);
    }
    // An infant band swaps the sex choice for the infant weight field.
    const bool infant = s.infantBand();
    sexPanel_->setVisible(!infant);
    infantPanel_->setVisible(infant);
    // While the pregnancy group is ticked, female is shown and male is disabled.
    setChecked(tableSexGroup_, t.male && !t.pregnancyGroup ? 1 : 0);
    tableSexGroup_->button(1)->setEnabled(!t.pregnancyGroup);
    infantWeight_->setValue(t.infantWeight);

    refreshReference();

    // 系统设置
    const ProgramOptions& p = s.program;
    // An empty name selects "none"; a stored name not found in the combo (findText gives -1) is
    // clamped to 0.
    ime_->setCurrentIndex(p.imeName.isEmpty() ? 0 : qMax(0, ime_->findText(p.imeName)));
    rememberWindow_->setChecked(p.rememberWindow);
    setChecked(autoOpenGroup_, p.openForNewWorkspace ? 1 : 0);
    autoOpen_->setChecked(p.openForNewWorkspace);
    autoOpen_->setToolTip(p.openForNewWorkspace ? kAutoOpenOnHint : kAutoOpenOffHint);
    setChecked(saveModeGroup_, p.saveMode == settings::SaveMode::Week ? 1 : 0);
    saveNote_->setText(p.saveMode == settings::SaveMode::Week
                           ? QStringLiteral("在保存数据时，将七个工作区内一周的数据全部保存。")
                           : QStringLiteral("在保存数据时，仅保存当前工作区内一天的数据。"));
    const bool label = s.source == ReferenceSource::Label;
    // With the label source, week saving and the meal check are disabled.
    saveModeGroup_->button(1)->setEnabled(!label);
    checkMeals_->setChecked(p.checkMeals);
    checkMeals_->setEnabled(!label);
    autoUpdate_->setChecked(p.autoUpdate);
    updating_ = false;
}

// Forces auto-update off in the model and in the box; refresh never re-enables the box, so the
// lock and its reason tooltip last for the dialog's life.
void OptionDialog::lockAutoUpdate(const QString& reason) {
    settings_.program.autoUpdate = false;
    autoUpdate_->setChecked(false);
    autoUpdate_->setEnabled(false);
    autoUpdate_->setToolTip(reason);
}

// Sets no updating_ of its own: setText does not emit textEdited, and the auto box listens to
// clicked, so nothing here writes back into the model.
void OptionDialog::refreshReference() {
    const SettingsDialogModel& s = settings_;
    for (int r = 1; r <= kReferencePositions; ++r) {
        QLineEdit* box = boxes_.at(static_cast<size_t>(r - 1));
        if (box->text() != s.box(r))
            box->setText(s.box(r));
        // editing_ alone decides whether every box is read-only, takes focus and which style sheet
        // it gets.
        box->setReadOnly(!editing_);
        box->setFocusPolicy(editing_ ? Qt::StrongFocus : Qt::NoFocus);
        box->setStyleSheet(editing_ ? kEditableBox : kReadOnlyBox);
    }
    // The first caption follows the chosen energy unit.
    boxCaptions_.at(0)->setText(energyCaption(s.energyUnit));
    energyLabel_->setText(s.energyLabel);
    fatLabel_->setText(s.fatLabel);
    carbohydrateLabel_->setText(s.carbohydrateLabel);
    autoReference_->setChecked(s.autoReference);
    // Refetching is offered only while the automatic mode is off.
    refetch_->setEnabled(!s.autoReference);
    modify_->setText(editing_ ? QStringLiteral("结束修改") : QStringLiteral("修 改"));
    modify_->setToolTip(editing_ ? kEndModifyHint : kModifyHint);
    QString note;
    // SpecialGroups has no note, and an empty note hides the label.
    switch (s.source) {
        case ReferenceSource::HeightWeight:
            note = QStringLiteral("11岁以上能量数值采用非官方推荐之算法，仅供参考");
            break;
        case ReferenceSource::Table:
            note = QStringLiteral("以上数据来自中国营养学会最新发布的 2013版DRIs");
            break;
        case ReferenceSource::Label:
            note = QStringLiteral("以上营养素参考值符合国标 GB 28050-2011 NRV标准");
            break;
        case ReferenceSource::SpecialGroups:
            break;
    }
    referenceNote_->setText(note.isEmpty() ? QString() : QStringLiteral("注：") + note);
    // The note is also hidden whenever the model sets noteHidden.
    referenceNote_->setVisible(!note.isEmpty() && !s.noteHidden);
}

// The hidden person tab is redirected to the calculation tab, and out-of-range pages fall back to
// it too. When the page is already current, currentChanged would not fire, so pageChanged is
// called directly and the reference tab still reloads.
void OptionDialog::showPage(int page) {
    if (page == PersonPage && settings_.source == ReferenceSource::Label)
        page = CalculationPage;
    if (page < CalculationPage || page > SystemPage)
        page = CalculationPage;
    if (tabs_->currentIndex() == page)
        pageChanged(page);
    else
        tabs_->setCurrentIndex(page);
}

int OptionDialog::currentPage() const {
    return tabs_->currentIndex();
}

// ---- choices
// --------------------------------------------------------------------------------------

void OptionDialog::chooseSource(int source) {
    // The click has already checked the refused radio; refresh puts the check back on the model's
    // current source.
    if (source == static_cast<int>(ReferenceSource::SpecialGroups)) {
        prompter_.inform(messages::kSpecialGroupsClosed);
        refresh();
        return;
    }
    settings_.source = static_cast<ReferenceSource>(source);
    // The height and weight source needs its body figures worked out from inputs_ right away.
    if (settings_.source == ReferenceSource::HeightWeight)
        settings_.refreshBodyFigures(inputs_);
    refresh();
}

void OptionDialog::pageChanged(int page) {
    if (page == ReferencePage)
        enterReferencePage();
}

// Returns true, after telling the user, when there is no reference table or it has no entries.
bool OptionDialog::tableMissing() {
    if (inputs_.table && inputs_.table->size() > 0)
        return false;
    prompter_.inform(messages::kReferenceTableMissing);
    return true;
}

// With no table, the boxes keep their current values.
void OptionDialog::recompute() {
    if (tableMissing())
        return;
    settings_.recomputeBoxes(inputs_);
}

// Automatic mode recomputes the boxes. Otherwise stored values are reloaded from the profile file,
// but only while the user has not edited a box by hand; a profile that is not found is reported,
// and other read errors leave the boxes unchanged.
void OptionDialog::enterReferencePage() {
    if (settings_.autoReference) {
        recompute();
    } else if (!handSet_) {
        const store::Result<StoredProfile> stored = readProfile(profilePath_);
        if (stored)
            settings_.loadReferenceValues(*stored);
        else if (stored.code() == store::ErrorCode::NotFound)
            prompter_.inform(messages::kProfileMissing);
    }
    refresh();
}

// Boxes are recomputed only when automatic mode is on and a table with entries exists; otherwise
// only the body figures are refreshed, and unlike recompute, a missing table is not reported.
void OptionDialog::heightWeightChanged() {
    if (settings_.autoReference && inputs_.table && inputs_.table->size() > 0)
        settings_.recomputeBoxes(inputs_);
    else
        settings_.refreshBodyFigures(inputs_);
    refresh();
}

// Entering edit mode puts the caret in the first box with its text selected.
void OptionDialog::setEditing(bool on) {
    editing_ = on;
    refreshReference();
    if (on) {
        boxes_.front()->setFocus();
        boxes_.front()->selectAll();
    }
}

// Unticking only clears the flag and keeps the values. Ticking over boxes that differ from the
// automatic values asks first; answer 0 goes ahead, and any other answer leaves the model
// unchanged while refreshReference unticks the box the click had ticked.
void OptionDialog::autoReferenceClicked(bool on) {
    if (!on) {
        settings_.autoReference = false;
        refreshReference();
        return;
    }
    if (settings_.boxesDifferFromAutomatic(inputs_)) {
        const int answer =
            prompter_.choose(base::Prompter::Icon::Question, windowTitle().trimmed(),
                             messages::kAutoReferenceQuestion, messages::kAutoReferenceChoices);
        if (answer != 0) {
            refreshReference();  // unticks the box again
            return;
        }
    }
    settings_.autoReference = true;
    // Automatic values replace any hand edits, so the edit state and the hand-edit mark are both
    // dropped.
    handSet_ = false;
    editing_ = false;
    recompute();
    refresh();
}

void OptionDialog::modifyClicked() {
    if (editing_) {
        setEditing(false);
        return;
    }
    // Entering edit mode turns automatic off; otherwise enterReferencePage would recompute over
    // the hand values.
    settings_.autoReference = false;
    setEditing(true);
}

void OptionDialog::refetchClicked() {
    // As with the auto box, answer 0 confirms replacing boxes that differ from the automatic
    // values.
    if (settings_.boxesDifferFromAutomatic(inputs_)) {
        const int answer = prompter_.choose(base::Prompter::Icon::Question, windowTitle().trimmed(),
                                            messages::kRefetchQuestion, messages::kRefetchChoices);
        if (answer != 0)
            return;
    }
    recompute();
    // handSet_ and editing_ are cleared even when recompute skipped a missing table.
    handSet_ = false;
    editing_ = false;
    refresh();
}

// Only listed kinds have buttons, but the kind is checked again before explaining it.
void OptionDialog::kindClicked(int r) {
    const QString name = QString::fromUtf8(referencePosition(r).kind);
    if (kindOf(name))
        prompter_.inform(messages::conceptExplanation(name), messages::conceptTitle(name));
}

void OptionDialog::accept() {
    // invalidBox gives the one-based position of a bad box, or 0 when all are valid. The dialog
    // then warns, switches to the reference tab, turns on editing and selects that box instead of
    // closing.
    if (const int r = settings_.invalidBox(); r != 0) {
        prompter_.warn(settings_.invalidBoxMessage());
        showPage(ReferencePage);
        if (!editing_)
            setEditing(true);
        QLineEdit* box = boxes_.at(static_cast<size_t>(r - 1));
        box->setFocus();
        box->selectAll();
        return;
    }
    // Reached only when every reference box is valid.
    QDialog::accept();
}

}  // namespace nutrition
