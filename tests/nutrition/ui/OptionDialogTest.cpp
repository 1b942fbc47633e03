// The calculation settings dialog and the three small dialogs of the status bar, worked as a
// user works them.
#include "ScriptedPrompter.h"
#include "ShippedData.h"
#include "TestFolders.h"
#include "nutrition/ReferenceData.h"
#include "nutrition/ui/OptionDialog.h"
#include "nutrition/ui/OptionDinersDialog.h"
#include "nutrition/ui/OptionSaveModeDialog.h"
#include "nutrition/ui/OptionWeightAttributeDialog.h"
#include "store/Table.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using nutrition::OptionDialog;
using nutrition::SettingsDialogModel;

// Path relative to the program folder; the fixture copies this table before each test.
const QString kProfileTable = QStringLiteral("SdbFile/RyRNI.dat");

class OptionDialogTest : public testing::Test {
  protected:
    // Both shipped data files are copied into a fresh program folder, so a test that edits the
    // profile table (one removes a row) leaves the shipped files untouched.
    void SetUp() override {
        for (const QString& name : {kProfileTable, QStringLiteral("SdbFile/RyNT18.dat")}) {
            QFile source(QStringLiteral(NUCA_PROGRAM_DIR) + QLatin1Char('/') + name);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            program.writeFile(name, source.readAll());
        }
        // The standard weights are read from the copy, not from the shipped folder.
        const auto weights =
            nutrition::loadStandardWeights(program.path(QStringLiteral("SdbFile/RyNT18.dat")));
        ASSERT_TRUE(weights.ok());
        standardWeights = *weights;
        // inputs holds pointers to the shipped reference table and to this fixture's
        // standardWeights, so it is only valid while the fixture lives.
        inputs = {&test::shippedReferenceTable(), &standardWeights};
    }

    // The settings a fresh installation opens with: the shipped person, 自动计算.
    SettingsDialogModel shipped() {
        // EXPECT rather than ASSERT because a gtest ASSERT needs a void function; on a failed read
        // the model keeps its defaults and the boxes are still recomputed from them.
        SettingsDialogModel s;
        const auto stored = nutrition::readProfile(program.path(kProfileTable));
        EXPECT_TRUE(stored.ok());
        if (stored.ok())
            s.loadProfile(*stored);
        s.recomputeBoxes(inputs);
        return s;
    }

    // Each call replaces the dialog held by the fixture, destroying any earlier one; the page is
    // chosen before showing so the dialog opens on it.
    OptionDialog& open(const SettingsDialogModel& s, int page = OptionDialog::CalculationPage,
                       bool dishMode = true) {
        dialog = std::make_unique<OptionDialog>(s, inputs, program.path(kProfileTable), dishMode,
                                                false, prompter);
        dialog->showPage(page);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }

    template <typename T>
    T* find(const QString& name) {
        // A missing widget fails the test by its name and returns null; click checks for null,
        // while checked and enabled dereference the result.
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void click(const QString& name) {
        // The click lands near the left edge, where radio and check buttons draw their indicator,
        // half way down.
        if (auto* b = find<QAbstractButton>(name))
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Reference boxes are numbered from 1: box 1 is energy, box 2 protein, box 6 cholesterol.
    QLineEdit* box(int r) { return find<QLineEdit>(QStringLiteral("Edit_RN%1").arg(r)); }
    bool checked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }
    bool enabled(const QString& name) { return find<QWidget>(name)->isEnabled(); }
    // Replaces a box's text as typed.
    void type(QLineEdit* edit, const QString& text) {
        // Selecting all and pressing Delete clears the old text, so the new text is typed into an
        // empty box key by key, as a user would.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Members are destroyed in reverse order: the dialog goes first, before the prompter, inputs
    // and folder it was built with.
    test::TempProgramFolder program;
    QList<nutrition::StandardWeight> standardWeights;
    nutrition::ReferenceInputs inputs;
    test::ScriptedPrompter prompter;
    std::unique_ptr<OptionDialog> dialog;
};

TEST_F(OptionDialogTest, OpensOnThePageAskedForWithTheSettings) {
    // Opened straight on the reference page to check that showPage before show is honoured.
    OptionDialog& d = open(shipped(), OptionDialog::ReferencePage);
    EXPECT_EQ(d.objectName(), QStringLiteral("TForm_Option"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral(" 计算设置"));
    auto* tabs = find<QTabWidget>(QStringLiteral("PageControl_Option"));
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{"计算设置", "人员状况", "参考摄入量", "系统设置"}));
    EXPECT_EQ(d.currentPage(), OptionDialog::ReferencePage);
    // Radio_Source2 is the table source of the shipped settings; the fourth source is hidden and
    // disabled.
    EXPECT_TRUE(checked(QStringLiteral("Radio_Source2")));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Radio_Source4"))->isHidden());
    EXPECT_FALSE(enabled(QStringLiteral("Radio_Source4")));
    // The shipped man of 18, light labour: the table's values, read-only.
    EXPECT_EQ(box(1)->text(), QStringLiteral("2250"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("65"));
    // Cholesterol has no value for this person and shows a dash; its box also gets no kind button.
    EXPECT_EQ(box(6)->text(), QStringLiteral(" －"));
    EXPECT_TRUE(box(2)->isReadOnly());
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label_RN1"))->text(), QStringLiteral("能量(kcal)"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label_RN37"))->text(), QStringLiteral("大豆异黄酮(mg)"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Unit_RN3"))->text(), QStringLiteral("20～30(%E)"));
    EXPECT_EQ(find<QToolButton>(QStringLiteral("Kind_RN1"))->toolTip(),
              QStringLiteral("EER为能量需要量，点击详解。"));
    EXPECT_EQ(d.findChild<QToolButton*>(QStringLiteral("Kind_RN6")), nullptr);
    EXPECT_TRUE(checked(QStringLiteral("Check_AutoRni")));
    // While 自动计算 is ticked there is nothing to fetch again, so the button is disabled.
    EXPECT_FALSE(enabled(QStringLiteral("Button_Refetch")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label_ReferenceNote"))->text(),
              QStringLiteral("注：以上数据来自中国营养学会最新发布的 2013版DRIs"));

    // A kind label explains itself.
    prompter.expectTell(QStringLiteral(
        "能量需要量（EER）：能长期保持良好的健康状态、维持良好的体型、机体构成以及理想活动水平的"
        "个体或群体，达到能量平衡时所需要的膳食能量摄入量。"));
    // The kind button opens its explanation; the title is checked on the message the prompter
    // recorded.
    QTest::mouseClick(find<QToolButton>(QStringLiteral("Kind_RN1")), Qt::LeftButton);
    EXPECT_EQ(prompter.shown().last().title, QStringLiteral("EER之概念"));
}

TEST_F(OptionDialogTest, SourceChangesNotesSubPageAndWhatTheLabelSwitchesOff) {
    struct Case {
        const char* radio;
        const char* note;
        const char* subPage;
        bool personTab;
        bool weekAndMealCheck;
        const char* referenceNote;
    } cases[] = {
        {"Radio_Source1", "  按照身高体重计算每日营养素参考摄入量。非官方推荐，仅供参考。",
         "Page_HeightWeight", true, true, "注：11岁以上能量数值采用非官方推荐之算法，仅供参考"},
        {"Radio_Source3", "  用于制作营养标签，营养素参考值符合国标 GB 28050-2011 NRV标准。",
         "Page_Label", false, false, "注：以上营养素参考值符合国标 GB 28050-2011 NRV标准"},
        {"Radio_Source2", "  按照中国营养学会2013版《中国居民膳食营养素参考摄入量》DRIs",
         "Page_Table", true, true, "注：以上数据来自中国营养学会最新发布的 2013版DRIs"},
    };
    // The cases end on Radio_Source2, the shipped source, so the checks below start from the table
    // again.
    open(shipped());
    auto* tabs = find<QTabWidget>(QStringLiteral("PageControl_Option"));
    for (const Case& c : cases) {
        click(QString::fromUtf8(c.radio));
        EXPECT_EQ(find<QLabel>(QStringLiteral("Label_SourceNote"))->text(),
                  QString::fromUtf8(c.note));
        EXPECT_EQ(
            find<QStackedWidget>(QStringLiteral("Stack_Person"))->currentWidget()->objectName(),
            QString::fromUtf8(c.subPage));
        // The label source hides the person tab and disables the week save mode and the meal
        // check.
        EXPECT_EQ(tabs->isTabVisible(OptionDialog::PersonPage), c.personTab) << c.radio;
        EXPECT_EQ(enabled(QStringLiteral("Radio_SaveWeek")), c.weekAndMealCheck) << c.radio;
        EXPECT_EQ(enabled(QStringLiteral("Check_MealCheck")), c.weekAndMealCheck) << c.radio;
        EXPECT_EQ(find<QLabel>(QStringLiteral("Label_ReferenceNote"))->text(),
                  QString::fromUtf8(c.referenceNote));
    }
    // The label source computes the label's values on the reference page: 8400 kJ is 2008 kcal.
    click(QStringLiteral("Radio_Source3"));
    // The reference page is shown again after each change so its boxes are refreshed: 8400 kJ
    // divided by 4.184 is about 2007.6, shown as 2008 kcal.
    dialog->showPage(OptionDialog::ReferencePage);
    EXPECT_EQ(box(1)->text(), QStringLiteral("2008"));
    EXPECT_EQ(box(6)->text(), QStringLiteral("300"));
    click(QStringLiteral("Radio_Energy1"));
    dialog->showPage(OptionDialog::ReferencePage);
    // After Radio_Energy1 the energy box shows the value in kJ and its label changes with it.
    EXPECT_EQ(box(1)->text(), QStringLiteral("8400"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label_RN1"))->text(), QStringLiteral("能量(kJ)"));
    // The person page cannot be opened for a label.
    dialog->showPage(OptionDialog::PersonPage);
    // The refused request lands on the calculation page, not on the reference page shown before
    // it.
    EXPECT_EQ(dialog->currentPage(), OptionDialog::CalculationPage);
}

TEST_F(OptionDialogTest, AgeBandsRuleTheLabourLevelsSexAndPregnancy) {
    OptionDialog& d = open(shipped(), OptionDialog::PersonPage);
    // "0～": only moderate labour, and the infant's weight instead of the sex.
    click(QStringLiteral("Radio_Band0"));
    // The first band forces moderate labour and disables the other two levels.
    EXPECT_TRUE(checked(QStringLiteral("Radio_TableLabour1")));
    EXPECT_FALSE(enabled(QStringLiteral("Radio_TableLabour0")));
    EXPECT_FALSE(enabled(QStringLiteral("Radio_TableLabour2")));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Panel_Sex"))->isHidden());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("Panel_InfantWeight"))->isHidden());
    // The infant's weight takes the place of the sex and feeds the reference page, whose energy
    // unit then reads per kilogram.
    find<QDoubleSpinBox>(QStringLiteral("Spin_InfantWeight"))->setValue(5);
    d.showPage(OptionDialog::ReferencePage);
    EXPECT_EQ(box(1)->text(), QStringLiteral("450"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Unit_RN1"))->text(), QStringLiteral("kcal/(kg·d)"));
    d.showPage(OptionDialog::PersonPage);

    // "65～": heavy labour becomes moderate and cannot be chosen.
    click(QStringLiteral("Radio_Band14"));  // 18～
    // Heavy labour is chosen at 18 first so the switch to 65 has something to change.
    click(QStringLiteral("Radio_TableLabour2"));
    EXPECT_TRUE(checked(QStringLiteral("Radio_TableLabour2")));
    click(QStringLiteral("Radio_Band16"));  // 65～
    EXPECT_TRUE(checked(QStringLiteral("Radio_TableLabour1")));
    EXPECT_FALSE(enabled(QStringLiteral("Radio_TableLabour2")));
    EXPECT_TRUE(enabled(QStringLiteral("Radio_TableLabour0")));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("Panel_Sex"))->isHidden());

    // The pregnancy group with "50～": "18～", a woman, 男 disabled; stages only with 孕妇.
    click(QStringLiteral("Radio_Band15"));  // 50～
    EXPECT_TRUE(checked(QStringLiteral("Radio_TableMale")));
    // Ticking the group moves the band to 18～ and the sex to female, and disables male; the stage
    // radios stay disabled until 孕妇 is ticked.
    find<QGroupBox>(QStringLiteral("Group_Pregnancy"))->setChecked(true);
    EXPECT_TRUE(checked(QStringLiteral("Radio_Band14")));
    EXPECT_TRUE(checked(QStringLiteral("Radio_TableFemale")));
    EXPECT_FALSE(enabled(QStringLiteral("Radio_TableMale")));
    EXPECT_FALSE(enabled(QStringLiteral("Radio_Stage0")));
    click(QStringLiteral("Check_Pregnant"));
    EXPECT_TRUE(enabled(QStringLiteral("Radio_Stage0")));
    EXPECT_TRUE(checked(QStringLiteral("Radio_Stage0")));
    click(QStringLiteral("Radio_Stage1"));
    // 孕妇 and 乳母 exclude each other: ticking one unticks the other and the stage radios follow 孕妇.
    click(QStringLiteral("Check_Lactating"));
    EXPECT_FALSE(checked(QStringLiteral("Check_Pregnant")));
    EXPECT_FALSE(enabled(QStringLiteral("Radio_Stage1")));
    click(QStringLiteral("Check_Pregnant"));
    EXPECT_FALSE(checked(QStringLiteral("Check_Lactating")));
    // Re-ticking 孕妇 keeps the stage chosen before, Radio_Stage1, which the model stores as 中期.
    EXPECT_EQ(d.settings().table.stage, QStringLiteral("中期"));
    // A child's band ends the group.
    click(QStringLiteral("Radio_Band10"));  // 9～
    EXPECT_FALSE(find<QGroupBox>(QStringLiteral("Group_Pregnancy"))->isChecked());
    EXPECT_TRUE(enabled(QStringLiteral("Radio_TableMale")));
}

TEST_F(OptionDialogTest, HeightWeightChangesRecomputeTheBoxesAndTheBodyFigures) {
    SettingsDialogModel s = shipped();
    s.source = nutrition::ReferenceSource::HeightWeight;
    OptionDialog& d = open(s, OptionDialog::PersonPage);
    EXPECT_EQ(find<QStackedWidget>(QStringLiteral("Stack_Person"))->currentWidget()->objectName(),
              QStringLiteral("Page_HeightWeight"));
    click(QStringLiteral("Radio_HwFemale"));
    click(QStringLiteral("Radio_HwLabour2"));
    find<QSpinBox>(QStringLiteral("Spin_HwAge"))->setValue(30);
    // BMI here is 55 / 1.60² = 21.48, shown as 21.5.
    find<QSpinBox>(QStringLiteral("Spin_HwHeight"))->setValue(160);
    find<QDoubleSpinBox>(QStringLiteral("Spin_HwWeight"))->setValue(55);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("Edit_HwStandard"))->text(), QStringLiteral("56.5"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("Edit_HwBmi"))->text(), QStringLiteral("21.5"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("Edit_HwAssessment"))->text(),
              QStringLiteral("体重正常"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("2310"));

    // 12 to 17: no BMI and no assessment.
    find<QSpinBox>(QStringLiteral("Spin_HwAge"))->setValue(14);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("Edit_HwBmi"))->text(), QString());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("Edit_HwAssessment"))->text(), QString());
    EXPECT_FALSE(enabled(QStringLiteral("Edit_HwBmi")));
    EXPECT_FALSE(enabled(QStringLiteral("Edit_HwAssessment")));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("Edit_HwStandard"))->text(), QStringLiteral("47.8"));
    find<QSpinBox>(QStringLiteral("Spin_HwAge"))->setValue(18);
    EXPECT_TRUE(enabled(QStringLiteral("Edit_HwBmi")));
    // Back at 18 the BMI box is enabled again, while the model's assessment reads "-".
    EXPECT_EQ(d.settings().heightWeight.assessment, QStringLiteral("-"));
}

// "修 改" to the protein box, 70, "结束修改": kept, 自动计算 off; its question and the one of
// "重新获取" guard the hand-set value.
TEST_F(OptionDialogTest, HandSetBoxIsGuardedByTheQuestions) {
    OptionDialog& d = open(shipped(), OptionDialog::ReferencePage);
    auto* modify = find<QPushButton>(QStringLiteral("Button_Modify"));
    EXPECT_EQ(modify->toolTip(), QStringLiteral("点击进入修改参考摄入量状态"));
    // Entering the edit state unticks 自动计算, enables 重新获取, makes the boxes writable and changes the
    // button's text and tooltip.
    QTest::mouseClick(modify, Qt::LeftButton);
    EXPECT_EQ(modify->text(), QStringLiteral("结束修改"));
    EXPECT_EQ(modify->toolTip(),
              QStringLiteral("点击完成修改，回到不可修改状态，点击右边[确定]按钮方可保存。"));
    EXPECT_FALSE(checked(QStringLiteral("Check_AutoRni")));
    EXPECT_TRUE(enabled(QStringLiteral("Button_Refetch")));
    EXPECT_FALSE(box(2)->isReadOnly());
    type(box(2), QStringLiteral("70"));
    // Enter goes on to the next box.
    QTest::keyClick(box(2), Qt::Key_Return);
    EXPECT_TRUE(box(3)->hasFocus());
    // Ending the edit keeps 70 in the model and leaves 自动计算 off.
    QTest::mouseClick(modify, Qt::LeftButton);
    EXPECT_EQ(modify->text(), QStringLiteral("修 改"));
    EXPECT_TRUE(box(2)->isReadOnly());
    EXPECT_EQ(d.settings().box(2), QStringLiteral("70"));
    EXPECT_FALSE(d.settings().autoReference);

    // Another page and back: the hand-set value stays.
    d.showPage(OptionDialog::SystemPage);
    d.showPage(OptionDialog::ReferencePage);
    EXPECT_EQ(box(2)->text(), QStringLiteral("70"));

    const QString autoQuestion = QStringLiteral(
        "    选择“自动计算”，将会改变以前对参考摄入量所做的手动设定。  \n"
        "    确定选择自动计算吗？");
    // Answer 1 gives up: the tick is undone and the hand-set value stays.
    prompter.expectChoose(autoQuestion, 1);  // 放弃
    click(QStringLiteral("Check_AutoRni"));
    EXPECT_FALSE(checked(QStringLiteral("Check_AutoRni")));
    EXPECT_EQ(box(2)->text(), QStringLiteral("70"));

    const QString refetchQuestion = QStringLiteral(
        "    选择“重新获取”，将会改变以前曾对参考摄入量所做的手动设定。  \n"
        "    确定要重新获取吗？");
    prompter.expectChoose(refetchQuestion, 1);  // 取消
    click(QStringLiteral("Button_Refetch"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("70"));
    // Answer 0 fetches again: protein goes back to the computed 65, yet 自动计算 stays unticked.
    prompter.expectChoose(refetchQuestion, 0);  // 重新获取
    click(QStringLiteral("Button_Refetch"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("65"));
    EXPECT_FALSE(checked(QStringLiteral("Check_AutoRni")));

    // Nothing differs now: 自动计算 is ticked without a question.
    click(QStringLiteral("Check_AutoRni"));
    EXPECT_TRUE(checked(QStringLiteral("Check_AutoRni")));
    EXPECT_FALSE(enabled(QStringLiteral("Button_Refetch")));

    // With a hand-set value again, "确定" in the question recomputes.
    QTest::mouseClick(modify, Qt::LeftButton);
    type(box(2), QStringLiteral("75"));
    // With a differing box, answer 0 recomputes, and also ends the edit state: the box is
    // read-only and the button reads 修 改 again.
    prompter.expectChoose(autoQuestion, 0);
    click(QStringLiteral("Check_AutoRni"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("65"));
    EXPECT_TRUE(box(2)->isReadOnly());
    EXPECT_EQ(modify->text(), QStringLiteral("修 改"));
}

TEST_F(OptionDialogTest, ConfirmIsRefusedWhileABoxIsNotANumber) {
    OptionDialog& d = open(shipped(), OptionDialog::ReferencePage);
    click(QStringLiteral("Button_Modify"));
    // The edit state is left with a value that is not a number; the check comes only at 确定.
    type(box(2), QStringLiteral("70g"));
    click(QStringLiteral("Button_Modify"));
    d.showPage(OptionDialog::CalculationPage);
    prompter.expectTell(QStringLiteral("“蛋白质”不是数字，不能保存。"));
    // The refusal keeps the dialog open and unaccepted, goes to the reference page, focuses the
    // protein box and makes it writable again.
    click(QStringLiteral("Button_OK"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.currentPage(), OptionDialog::ReferencePage);
    EXPECT_TRUE(box(2)->hasFocus());
    EXPECT_FALSE(box(2)->isReadOnly());
    // The box is writable after the refusal, so the corrected value can be typed and 确定 accepted.
    type(box(2), QStringLiteral("70"));
    click(QStringLiteral("Button_OK"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(OptionDialogTest, ReferencePageWithoutAutomaticCalculationShowsTheStoredValues) {
    SettingsDialogModel s = shipped();
    // Without 自动计算 the boxes come from the stored "Names" row of the profile table, not from the
    // model's box.
    s.autoReference = false;
    s.setBox(2, QStringLiteral("1"));
    open(s, OptionDialog::ReferencePage);
    // The shipped "Names" row: protein 80.3, cholesterol 0.
    EXPECT_EQ(box(2)->text(), QStringLiteral("80.3"));
    EXPECT_EQ(box(6)->text(), QStringLiteral(" －"));

    // Without the row the boxes stay as they were.
    store::Table table;
    // The row is removed from the fixture's copy; the table is closed before the dialog reads the
    // file again.
    ASSERT_TRUE(table.open(program.path(kProfileTable)).ok());
    const auto names = table.findFirst(QStringLiteral("Name"), QStringLiteral("Names"));
    ASSERT_TRUE(names.ok() && names->has_value());
    ASSERT_TRUE(table.remove((**names).rowid()).ok());
    table.close();
    prompter.expectTell(QStringLiteral("指定用户名没找到"));
    // Reopening without the row tells that the name was not found and leaves the model's value, 1,
    // in the box.
    open(s, OptionDialog::ReferencePage);
    EXPECT_EQ(box(2)->text(), QStringLiteral("1"));
}

TEST_F(OptionDialogTest, SystemPageAndTheCheckBoxBesideTheButtons) {
    SettingsDialogModel s = shipped();
    s.program.saveMode = settings::SaveMode::Week;
    OptionDialog& d = open(s, OptionDialog::SystemPage);
    // The note under the save modes follows the chosen radio.
    EXPECT_TRUE(checked(QStringLiteral("Radio_SaveWeek")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label_SaveNote"))->text(),
              QStringLiteral("在保存数据时，将七个工作区内一周的数据全部保存。"));
    click(QStringLiteral("Radio_SaveDay"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label_SaveNote"))->text(),
              QStringLiteral("在保存数据时，仅保存当前工作区内一天的数据。"));

    auto* autoOpen = find<QCheckBox>(QStringLiteral("Check_AutoOpen"));
    EXPECT_TRUE(autoOpen->isChecked());
    EXPECT_EQ(autoOpen->toolTip(),
              QStringLiteral("选择自动打开后，在启动软件或变更\n工作区时，会自动打开本设置窗口。"));
    // The check box and the pair of radio buttons show one setting: unticking the box checks
    // Radio_NoAutoOpen and changes its tooltip, and Radio_AutoOpen ticks it again.
    QTest::mouseClick(autoOpen, Qt::LeftButton, {}, QPoint(6, autoOpen->height() / 2));
    EXPECT_TRUE(checked(QStringLiteral("Radio_NoAutoOpen")));
    EXPECT_EQ(autoOpen->toolTip(), QStringLiteral("启动软件或变更工作区，不自动打开本窗口"));
    click(QStringLiteral("Radio_AutoOpen"));
    EXPECT_TRUE(autoOpen->isChecked());
    click(QStringLiteral("Check_MealCheck"));
    click(QStringLiteral("CheckBox_UPData"));
    click(QStringLiteral("Check_RememberWindow"));
    // The whole program block is compared at once; the save mode is Day from the radio clicked
    // above.
    EXPECT_EQ(d.settings().program,
              (nutrition::ProgramOptions{QString(), 0, true, true, settings::SaveMode::Day, false,
                                         true}));
}

TEST_F(OptionDialogTest, CalculationPageChoicesAndEsc) {
    // Opened in list mode; clicking the dish mode radio emits workingModeChosen(true) at once,
    // before the dialog is accepted.
    OptionDialog& d = open(shipped(), OptionDialog::CalculationPage, false);
    QSignalSpy modes(&d, &OptionDialog::workingModeChosen);
    EXPECT_TRUE(checked(QStringLiteral("Radio_ListMode")));
    click(QStringLiteral("Radio_DishMode"));
    ASSERT_EQ(modes.count(), 1);
    EXPECT_TRUE(modes.at(0).at(0).toBool());

    click(QStringLiteral("Radio_Weight2"));
    click(QStringLiteral("Radio_Gross"));
    click(QStringLiteral("Radio_Energy2"));
    type(find<QLineEdit>(QStringLiteral("Edit_LC")), QStringLiteral("45"));
    // The model follows each choice as it is made: Radio_Weight2 gives unit 2, Radio_Gross 毛重,
    // Radio_Energy2 MJ, Edit_LC the lunch ratio.
    EXPECT_EQ(d.settings().weightUnit, 2);
    EXPECT_EQ(d.settings().weightAttribute, QStringLiteral("毛重"));
    EXPECT_EQ(d.settings().energyUnit, nutrition::EnergyUnit::MJ);
    EXPECT_EQ(d.settings().mealRatios.lunch, QStringLiteral("45"));
    // The default ratios replace the typed 45; the snack ratio text keeps its trailing space.
    click(QStringLiteral("Button_DefaultRatios"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("Edit_LC"))->text(), QStringLiteral("40"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("Edit_SP"))->text(), QStringLiteral("30～35 "));

    // Esc closes the dialog as rejected.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// ---- the small dialogs
// ---------------------------------------------------------------------------

TEST(OptionSlidingDialog, GrowsFromTheStatusBarAndShrinksBeforeClosing) {
    struct Case {
        std::function<nutrition::OptionSlidingDialog*()> make;
        int openHeight;
    } cases[] = {
        {[] { return new nutrition::OptionDinersDialog(3); }, 133},
        {[] { return new nutrition::OptionSaveModeDialog(settings::SaveMode::Day, true); }, 148},
    };
    for (const Case& c : cases) {
        std::unique_ptr<nutrition::OptionSlidingDialog> d(c.make());
        // The anchor is where the dialog's bottom edge sits while it grows upwards.
        d->setAnchor(QPoint(40, 600));
        d->show();
        // The dialog starts under 20 pixels high and is sliding right after show.
        EXPECT_LT(d->height(), 20);
        EXPECT_TRUE(d->sliding());
        // QTRY keeps the event loop running for up to two seconds so the animation's timer can
        // finish.
        QTRY_VERIFY_WITH_TIMEOUT(!d->sliding(), 2000);
        EXPECT_EQ(d->height(), c.openHeight);
        // QRect's bottom() is top + height − 1, so adding one gives the anchor's y.
        EXPECT_EQ(d->geometry().bottom() + 1, 600);
        // After 确定 the dialog shrinks first and stays visible until the slide ends, then closes as
        // accepted.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Button_OK")), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 2000);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_LT(d->height(), 20);
    }
}

TEST(OptionSlidingDialog, SmallDialogsPresetAndAnswer) {
    // The setting is static and shared by all sliding dialogs; it is turned back on at the end,
    // which runs since only EXPECTs come before it.
    nutrition::OptionSlidingDialog::setAnimated(false);
    nutrition::OptionDinersDialog diners(3);
    EXPECT_EQ(diners.objectName(), QStringLiteral("TForm_Option_JcRs"));
    EXPECT_EQ(diners.windowTitle(), QStringLiteral("设置就餐人数"));
    auto* spin = diners.findChild<QSpinBox*>(QStringLiteral("Spin_Diners"));
    EXPECT_EQ(spin->value(), 3);
    EXPECT_FALSE(diners.changed());
    // A value of 20000 is reported as 10000, and changed() is true since it differs from the
    // preset 3.
    spin->setValue(20000);
    EXPECT_EQ(diners.diners(), 10000);
    EXPECT_TRUE(diners.changed());

    nutrition::OptionWeightAttributeDialog attribute(QStringLiteral("毛重"));
    EXPECT_EQ(attribute.objectName(), QStringLiteral("TForm_Option_Zlsx"));
    EXPECT_EQ(attribute.findChild<QRadioButton*>(QStringLiteral("Radio_Gross"))->text(),
              QStringLiteral("毛重 (市品重量)"));
    EXPECT_EQ(attribute.attribute(), QStringLiteral("毛重"));
    // The radio is set directly, without a click; attribute() follows it.
    attribute.findChild<QRadioButton*>(QStringLiteral("Radio_Net"))->setChecked(true);
    EXPECT_EQ(attribute.attribute(), QStringLiteral("净重"));
    attribute.show();
    QTest::keyClick(&attribute, Qt::Key_Escape);
    EXPECT_FALSE(attribute.isVisible());
    EXPECT_EQ(attribute.result(), QDialog::Rejected);

    // The label mode has no week.
    nutrition::OptionSaveModeDialog save(settings::SaveMode::Week, false);
    EXPECT_EQ(save.objectName(), QStringLiteral("TForm_Option_SaveMode"));
    // With the second argument false the week mode is disabled, and a preset of Week is reported
    // as Day.
    EXPECT_FALSE(save.findChild<QRadioButton*>(QStringLiteral("Radio_SaveWeek"))->isEnabled());
    EXPECT_EQ(save.saveMode(), settings::SaveMode::Day);
    nutrition::OptionSlidingDialog::setAnimated(true);
}

}  // namespace
