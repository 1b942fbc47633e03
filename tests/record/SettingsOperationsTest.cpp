// Reading and confirming the calculation settings on a started program with the shipped data:
// the workspace settings files, Options.ini, the "Names" row, the label mode and the two small
// settings of the status bar.
#include "record/SettingsOperations.h"

#include "RecordFixture.h"
#include "foods/StandardData.h"
#include "nutrition/IntakePage.h"
#include "nutrition/SharePage.h"

#include "record/WorkspaceEvaluation.h"
#include "settings/Keys.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using nutrition::ReferenceSource;
using nutrition::SettingsDialogModel;

const QString kRice = QStringLiteral("米饭（蒸，代表值）");
const QString kEgg = QStringLiteral("鸡蛋（代表值）");

// A started program on a fresh installation's data: the shipped Options.ini, profile table and
// standard weights, and the standard food data with the 2013 reference intakes.
class SettingsOperationsTest : public test::RecordTest {
  protected:
    void SetUp() override {
        RecordTest::SetUp();
        for (const QString& name :
             {QStringLiteral("Options.ini"), QStringLiteral("SdbFile/RyRNI.dat"),
              QStringLiteral("SdbFile/RyNT18.dat")}) {
            QFile source(QStringLiteral(NUCA_PROGRAM_DIR) + QLatin1Char('/') + name);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
            program.writeFile(name, source.readAll());
        }
        session = std::make_unique<record::Session>(program.folder());
        test::ScriptedPrompter quiet;
        ASSERT_TRUE(session->start(foods::standardDataArchive(), quiet));
    }

    // One dish of lunch with a food, in a workspace with settings.
    void enterLunch(const QString& food, const QString& amount) {
        if (!ws().settings().exists())
            ws().initialiseSettings();
        addDish(record::kLunch, QStringLiteral("午饭"));
        addFood(food, amount);
    }

    nutrition::StoredProfile stored() {
        const auto p = nutrition::readProfile(program.path(QStringLiteral("SdbFile/RyRNI.dat")));
        EXPECT_TRUE(p.ok()) << p.message().toStdString();
        return p.ok() ? *p : nutrition::StoredProfile();
    }

    record::SettingsConfirmation confirm(const SettingsDialogModel& s) {
        return record::confirmCalculationSettings(*session, s, prompter);
    }

    QString workingIni(const QString& name, const QString& section, const QString& key) {
        return settings::Ini(program.path(QStringLiteral("Working/") + name))
            .readString(section, key, QStringLiteral("<missing>"));
    }

    QStringList settingsFiles() {
        return QDir(program.path(QStringLiteral("Working")))
            .entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    }

    test::ScriptedPrompter prompter;
};

TEST_F(SettingsOperationsTest, OpensWithTheShippedDefaultsAndTheStoredPerson) {
    const SettingsDialogModel s = record::readCalculationSettings(*session);
    EXPECT_EQ(s.source, ReferenceSource::Table);
    EXPECT_EQ(s.energyUnit, nutrition::EnergyUnit::Kcal);
    EXPECT_EQ(s.weightAttribute, QStringLiteral("净重"));
    // The installed Options.ini has two blanks after the dinner share.
    EXPECT_EQ(s.mealRatios, (settings::MealRatios{QStringLiteral("25～30"), QStringLiteral("40"),
                                                  QStringLiteral("30～35  ")}));
    EXPECT_TRUE(s.autoReference);
    // The shipped "Names" row: a man of 18, 169 cm, 70.8 kg, light labour.
    EXPECT_TRUE(s.table.male);
    EXPECT_EQ(s.table.band, QStringLiteral("18～"));
    EXPECT_EQ(s.heightWeight.height, 169);
    EXPECT_DOUBLE_EQ(s.heightWeight.weight, 70.8);
    EXPECT_EQ(s.program.openForNewWorkspace, true);
    EXPECT_EQ(s.program.checkMeals, true);
    // 自动计算: the boxes are the table's values for a man of 18 with light labour.
    EXPECT_EQ(s.box(1), QStringLiteral("2250"));
    EXPECT_EQ(s.box(2), QStringLiteral("65"));
    EXPECT_EQ(s.box(6), QStringLiteral(" －"));
}

TEST_F(SettingsOperationsTest, SettingsOfAWorkspaceWithDishesComeFromItsOwnFile) {
    options().ini().writeInt(u"能量单位", u"Int", 2);
    // Without dishes Options.ini counts, even when the workspace has a file of its own.
    ws().initialiseSettings();
    ws().settings().setEnergyUnit(1);
    EXPECT_EQ(record::readCalculationSettings(*session).energyUnit, nutrition::EnergyUnit::MJ);
    enterLunch(kRice, QStringLiteral("100"));
    EXPECT_EQ(record::readCalculationSettings(*session).energyUnit, nutrition::EnergyUnit::KJ);
}

// Table method: the band's number goes into 年龄段/Int of the workspace and of Options.ini, the
// row age into the "Names" row, and the upper levels follow the band.
TEST_F(SettingsOperationsTest, TableBandsAreWrittenAsTheirNumbers) {
    struct Case {
        const char* band;
        const char* written;
        int upperLevelRecord;
    } cases[] = {{"65～", "65", 22}, {"0.5～", "0.5", 2}, {"7～", "7", 9}};
    for (const Case& c : cases) {
        SettingsDialogModel s = record::readCalculationSettings(*session);
        s.chooseBand(QString::fromUtf8(c.band));
        const record::SettingsConfirmation r = confirm(s);
        ASSERT_TRUE(r.ok);
        EXPECT_FALSE(r.modeChanged);
        EXPECT_EQ(workingIni("Nuca0.ini", "年龄段", "Int"), QString::fromUtf8(c.written)) << c.band;
        EXPECT_EQ(workingIni("Nuca0.ini", "年龄段", "Name"), QString::fromUtf8(c.band));
        EXPECT_EQ(options().ini().readString(u"年龄段", u"Int", QString()),
                  QString::fromUtf8(c.written));
        EXPECT_EQ(stored().age, QString::fromUtf8(c.written));
        EXPECT_EQ(stored().ageBand, QString::fromUtf8(c.band));
        EXPECT_EQ(session->upperLevelRecord(), c.upperLevelRecord) << c.band;
        // The session reads the new reference set.
        EXPECT_EQ(session->profile()->value(1),
                  s.automaticBoxes(record::referenceInputs(*session)).text(1).toDouble());
    }
}

TEST_F(SettingsOperationsTest, PregnancyGroupWithBandFiftyBecomesAWomanOfEighteen) {
    SettingsDialogModel s = record::readCalculationSettings(*session);
    s.chooseBand(QStringLiteral("50～"));
    s.choosePregnancyGroup(true);
    s.choosePregnant(true);
    s.table.stage = QStringLiteral("中期");
    s.chooseTableLabour(QStringLiteral("中体力"));
    ASSERT_TRUE(confirm(s).ok);
    EXPECT_EQ(workingIni("Nuca0.ini", "年龄段", "Name"), QStringLiteral("18～"));
    EXPECT_EQ(workingIni("Nuca0.ini", "性别", "Name"), QStringLiteral("女"));
    EXPECT_EQ(workingIni("Nuca0.ini", "孕妇Box", "Name"), QStringLiteral("True"));
    EXPECT_EQ(workingIni("Nuca0.ini", "孕妇", "YQ"), QStringLiteral("中期"));
    EXPECT_EQ(workingIni("Nuca0.ini", "乳母", "Name"), QStringLiteral("False"));
    const nutrition::StoredProfile p = stored();
    EXPECT_EQ(p.sex, QStringLiteral("女"));
    EXPECT_TRUE(p.pregnant);
    EXPECT_EQ(p.stage, QStringLiteral("中期"));
    // Second trimester, moderate labour: 2400 kcal, protein 70, iron 24.
    EXPECT_EQ(p.value(1), 2400);
    EXPECT_EQ(p.value(2), 70);
    EXPECT_EQ(p.value(25), 24);
}

TEST_F(SettingsOperationsTest, WeekSaveModeWritesTheSameProfileIntoEveryDay) {
    // Day 4 has dishes and its own settings; the others are empty.
    ASSERT_TRUE(ws().openWorkspace(4, prompter));
    enterLunch(kRice, QStringLiteral("150"));
    SettingsDialogModel s = record::readCalculationSettings(*session);
    s.program.saveMode = settings::SaveMode::Week;
    s.table.diners = 3;
    s.chooseBand(QStringLiteral("80～"));
    s.table.male = false;
    s.energyUnit = nutrition::EnergyUnit::KJ;
    const record::SettingsConfirmation r = confirm(s);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.recompute);
    EXPECT_EQ(settingsFiles(), (QStringList{"Nuca0.ini", "Nuca1.ini", "Nuca2.ini", "Nuca3.ini",
                                            "Nuca4.ini", "Nuca5.ini", "Nuca6.ini"}));
    const QList<std::pair<QString, QString>> keys = {
        {"就餐人数", "Int"},  {"性别", "Name"},    {"年龄段", "Int"},    {"年龄段", "Name"},
        {"劳动强度", "Name"}, {"孕妇Box", "Name"}, {"能量单位", "Name"}, {"参考摄入量方式", "Int"},
    };
    for (int n = 0; n < 7; ++n) {
        const QString file = QStringLiteral("Nuca%1.ini").arg(n);
        QStringList values;
        for (const auto& [section, key] : keys) values << workingIni(file, section, key);
        EXPECT_EQ(values, (QStringList{"3", "女", "80", "80～", "轻体力", "False", "kJ", "2"}))
            << file.toStdString();
        EXPECT_EQ(workingIni(file, "NucaOption", "Page"), QString::number(n));
    }
    EXPECT_EQ(options().saveMode(), settings::SaveMode::Week);
    EXPECT_EQ(stored().diners, 3);
}

TEST_F(SettingsOperationsTest, DaysWithoutDishesLoseTheirSettings) {
    for (int n : {1, 2}) {
        ASSERT_TRUE(ws().openWorkspace(n, prompter));
        ws().initialiseSettings();
    }
    enterLunch(kEgg, QStringLiteral("50"));  // day 2 has a dish
    ASSERT_TRUE(ws().openWorkspace(5, prompter));
    const SettingsDialogModel s = record::readCalculationSettings(*session);
    const record::SettingsConfirmation r = confirm(s);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.recompute);
    EXPECT_EQ(settingsFiles(), (QStringList{"Nuca2.ini", "Nuca5.ini"}));
}

// "修 改": a hand-set protein box is saved into the "Names" row with 自动计算 off, and the dialog
// opens with it again.
TEST_F(SettingsOperationsTest, HandSetReferenceIsKeptWithoutAutomaticCalculation) {
    SettingsDialogModel s = record::readCalculationSettings(*session);
    s.autoReference = false;
    s.setBox(2, QStringLiteral("70"));
    ASSERT_TRUE(confirm(s).ok);
    EXPECT_EQ(stored().value(2), 70);
    EXPECT_FALSE(options().autoReferenceIntake());
    EXPECT_EQ(workingIni("Nuca0.ini", "Option", "AutoRNI"), QStringLiteral("0"));
    EXPECT_EQ(session->profile()->value(2), 70);

    const SettingsDialogModel again = record::readCalculationSettings(*session);
    EXPECT_FALSE(again.autoReference);
    EXPECT_EQ(again.box(2), QStringLiteral("70"));
    // Cholesterol has no reference: stored 0, shown " －".
    EXPECT_EQ(again.box(6), QStringLiteral(" －"));

    // With 自动计算 on again the computation replaces the hand-set value.
    SettingsDialogModel automatic = again;
    automatic.autoReference = true;
    ASSERT_TRUE(confirm(automatic).ok);
    EXPECT_EQ(stored().value(2), 65);
}

TEST_F(SettingsOperationsTest, BoxThatIsNotANumberIsRefusedAndNothingIsWritten) {
    const double protein = stored().value(2);
    SettingsDialogModel s = record::readCalculationSettings(*session);
    s.autoReference = false;
    s.setBox(2, QStringLiteral("70g"));
    s.table.diners = 9;
    prompter.expectTell(QStringLiteral("“蛋白质”不是数字，不能保存。"));
    EXPECT_FALSE(confirm(s).ok);
    EXPECT_TRUE(settingsFiles().isEmpty());
    EXPECT_EQ(stored().value(2), protein);
    EXPECT_EQ(stored().diners, 1);
    EXPECT_TRUE(options().autoReferenceIntake());
}

TEST_F(SettingsOperationsTest, SummaryIsRefused) {
    ASSERT_TRUE(ws().openWorkspace(record::Workspaces::kSummary, prompter));
    prompter.expectAsk(QStringLiteral("在汇总时不能进行计算设置"), base::Prompter::Yes);
    EXPECT_FALSE(confirm(record::readCalculationSettings(*session)).ok);
}

TEST_F(SettingsOperationsTest, HeightWeightMethodSavesThePersonAsEntered) {
    SettingsDialogModel s = record::readCalculationSettings(*session);
    s.source = ReferenceSource::HeightWeight;
    s.heightWeight = {};
    s.heightWeight.male = false;
    s.heightWeight.age = 30;
    s.heightWeight.height = 160;
    s.heightWeight.weight = 55;
    s.heightWeight.labour = QStringLiteral("中体力");
    s.heightWeight.diners = 2;
    ASSERT_TRUE(confirm(s).ok);
    const nutrition::StoredProfile p = stored();
    EXPECT_EQ(p.age, QStringLiteral("30"));
    EXPECT_EQ(p.standardWeight.value_or(0), 56.5);
    EXPECT_EQ(p.bmi, QStringLiteral("21.5"));
    EXPECT_EQ(p.assessment, QStringLiteral("体重正常"));
    EXPECT_EQ(p.value(1), 2310);
    EXPECT_EQ(p.diners, 2);
    EXPECT_EQ(workingIni("Nuca0.ini", "年龄段", "Int"), QStringLiteral("30"));
    EXPECT_EQ(workingIni("Nuca0.ini", "体重评价", "Name"), QStringLiteral("体重正常"));
    EXPECT_EQ(workingIni("Nuca0.ini", "参考摄入量方式", "Int"), QStringLiteral("1"));
}

// Without the reference intake table the boxes are not computed: the message, and the stored
// reference set stays as it was.
class WithoutReferenceTable : public test::RecordTest {};

TEST_F(WithoutReferenceTable, ConfirmKeepsTheStoredReferenceSet) {
    QFile shipped(QStringLiteral(NUCA_PROGRAM_DIR) + QStringLiteral("/SdbFile/RyRNI.dat"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    program.writeFile(QStringLiteral("SdbFile/RyRNI.dat"), shipped.readAll());
    start();
    ASSERT_EQ(session->referenceTable().size(), 0);
    SettingsDialogModel s = record::readCalculationSettings(*session);
    EXPECT_EQ(s.box(2), QString());
    s.table.diners = 2;
    test::ScriptedPrompter prompter;
    prompter.expectTell(QStringLiteral("文件 003_ 丢失"));
    ASSERT_TRUE(record::confirmCalculationSettings(*session, s, prompter).ok);
    const auto stored = nutrition::readProfile(program.path(QStringLiteral("SdbFile/RyRNI.dat")));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored->diners, 2);
    EXPECT_EQ(stored->value(1), 2140);
    EXPECT_EQ(stored->value(2), 80.3);
}

// ---- the reference a day is judged against -----------------------------------------------------

// Each day is judged against the person its own settings name, in its own energy unit; a day set
// up by hand (自动计算 off) against the stored reference set, whose energy is kept in kcal.
TEST_F(SettingsOperationsTest, EachDayIsJudgedAgainstThePersonOfItsSettings) {
    enterLunch(kRice, QStringLiteral("100"));
    settings::WorkspaceSettingsFile day = ws().settings(0);
    auto person = [&day](int method, const char* sex, double age, const char* labour) {
        day.ini().edit([&](settings::IniDocument& d) {
            d.write(settings::keys::kReferenceMethod, method);
            d.write(settings::keys::kSex, QString::fromUtf8(sex));
            d.write(settings::keys::kAgeGroup, age);
            d.write(settings::keys::kLabourLevel, QString::fromUtf8(labour));
            return true;
        });
    };
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* energy;  // the reference cell of page 0
        const char* protein;
        const char* person;
        int upperLevels;  // record of the upper levels
    } cases[] = {
        {"woman 65～", [&] { person(2, "女", 65, "轻体力"); }, "1700", "55", "女 65～ 轻体力", 22},
        {"the same in kJ", [&] { day.setEnergyUnit(1); }, "7113", "55", "女 65～ 轻体力", 22},
        {"the same in MJ", [&] { day.setEnergyUnit(2); }, "7.11", "55", "女 65～ 轻体力", 22},
        // Height and weight of the day: 30 years, 160 cm, 55 kg, moderate labour.
        {"height-weight woman of 30",
         [&] {
             day.setEnergyUnit(0);
             person(1, "女", 30, "中体力");
             day.ini().edit([](settings::IniDocument& d) {
                 d.write(settings::keys::kHeight, 160.0);
                 d.write(settings::keys::kBodyWeight, 55.0);
                 return true;
             });
         },
         "2310", "86.5", "女 30岁 中体力", 20},
        // A woman of 70 takes the upper levels of "65～".
        {"height-weight woman of 70", [&] { person(1, "女", 70, "轻体力"); }, nullptr, nullptr,
         "女 70岁 轻体力", 22},
        // Set by hand: the stored 2140 kcal, shown in the day's kJ.
        {"hand-set reference",
         [&] {
             day.setEnergyUnit(1);
             day.ini().write(settings::keys::kAutoRni, false);
         },
         "8954", "80.3", "手动设定", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        const record::DayReference reference = record::dayReference(*session, 0);
        EXPECT_EQ(reference.person, QString::fromUtf8(c.person));
        EXPECT_EQ(reference.upperLevelRecord, c.upperLevels);
        const nutrition::IntakePage page = record::evaluateWorkspace(*session).evaluation.intake;
        EXPECT_EQ(page.referenceNote, QStringLiteral("参考：") + QString::fromUtf8(c.person));
        if (c.energy) {
            EXPECT_EQ(page.ofColumn(2).reference, QString::fromUtf8(c.energy));
            EXPECT_EQ(page.ofColumn(3).reference, QString::fromUtf8(c.protein));
        }
    }
}

// The stored row keeps the reference energy in kcal whatever unit the dialog showed it in, and
// the dialog shows it in its unit again.
TEST_F(SettingsOperationsTest, StoredReferenceEnergyIsKeptInKcal) {
    SettingsDialogModel s = record::readCalculationSettings(*session);
    s.energyUnit = nutrition::EnergyUnit::KJ;
    ASSERT_TRUE(confirm(s).ok);
    EXPECT_EQ(stored().value(1), 2250);  // 男 18～ 轻体力

    SettingsDialogModel hand = record::readCalculationSettings(*session);
    hand.autoReference = false;
    hand.loadReferenceValues(stored());
    EXPECT_EQ(hand.box(1), QStringLiteral("9414"));
    hand.setBox(1, QStringLiteral("8000"));
    ASSERT_TRUE(confirm(hand).ok);
    EXPECT_EQ(stored().value(1), 1912.0);  // 8000 kJ, to 0.1 kcal
    EXPECT_EQ(record::readCalculationSettings(*session).box(1), QStringLiteral("8000"));
}

// ---- label mode ------------------------------------------------------------------------------

class LabelSetupTest : public SettingsOperationsTest {
  protected:
    // Confirms the label source in an energy unit; the reference set is the label's.
    nutrition::ReferenceValues enterLabelMode(nutrition::EnergyUnit unit) {
        SettingsDialogModel s = record::readCalculationSettings(*session);
        s.source = ReferenceSource::Label;
        s.energyUnit = unit;
        const record::SettingsConfirmation r = confirm(s);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(session->labelMode());
        // The stored row keeps energy in kcal; the label is judged in its own unit.
        EXPECT_EQ(stored().value(1), 2008);
        nutrition::ReferenceValues ref = record::dayReference(*session, 0).values;
        ref.at(0) = nutrition::energyFromKcal(ref.at(0), unit);
        return ref;
    }

    static nutrition::Totals totals(std::initializer_list<std::pair<int, double>> set) {
        nutrition::Totals t;
        for (const auto& [k, value] : set) t.values.at(size_t(k - 1)) = value;
        return t;
    }
};

TEST_F(LabelSetupTest, LabelSourceSwitchesTheModeAndBack) {
    enterLunch(kRice, QStringLiteral("100"));
    SettingsDialogModel s = record::readCalculationSettings(*session);
    s.source = ReferenceSource::Label;
    record::SettingsConfirmation r = confirm(s);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.modeChanged);
    EXPECT_FALSE(r.recompute);  // the product list is a workspace of its own, still empty
    EXPECT_EQ(session->mode(), base::names::Mode::Label);
    EXPECT_EQ(ws().current(), 0);
    EXPECT_EQ(options().referenceMethod(), 3);
    EXPECT_EQ(workingIni("Yybq0.ini", "参考摄入量方式", "Int"), QStringLiteral("3"));
    // The label has no person: the stored one stays, and its keys are not written.
    EXPECT_EQ(workingIni("Yybq0.ini", "年龄段", "Int"), QStringLiteral("<missing>"));
    EXPECT_EQ(stored().sex, QStringLiteral("男"));
    // Upper levels of the label come from row age 18, whatever the stored person.
    EXPECT_EQ(session->upperLevelRecord(), 20);

    // Back to the DRIs: the day with its dish is there again.
    s = record::readCalculationSettings(*session);
    // The product list is empty: the dialog reads Options.ini, which holds the label source.
    EXPECT_EQ(s.source, ReferenceSource::Label);
    s.source = ReferenceSource::Table;
    r = confirm(s);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.modeChanged);
    EXPECT_TRUE(r.recompute);
    EXPECT_EQ(session->mode(), base::names::Mode::Calculation);
    EXPECT_EQ(options().referenceMethod(), 2);
    EXPECT_EQ(names(ws().allFoodRows()), QStringList{kRice});
}

TEST_F(LabelSetupTest, LabelReferenceSetInEachEnergyUnit) {
    struct Case {
        nutrition::EnergyUnit unit;
        double energy;
    } cases[] = {{nutrition::EnergyUnit::KJ, 8400},
                 {nutrition::EnergyUnit::Kcal, 2008},
                 {nutrition::EnergyUnit::MJ, 8.4}};
    for (const Case& c : cases) {
        const nutrition::ReferenceValues ref = enterLabelMode(c.unit);
        EXPECT_EQ(ref.at(0), c.energy);
        EXPECT_EQ(ref.at(2), 60);     // fat
        EXPECT_EQ(ref.at(5), 300);    // cholesterol
        EXPECT_EQ(ref.at(21), 2000);  // sodium
        EXPECT_EQ(ref.at(23), 2300);  // chloride from "18～"
        EXPECT_EQ(ref.at(34), 400);   // choline, female column of "18～"
    }
}

// The share of the label references and its marks, which keep the daily thresholds.
TEST_F(LabelSetupTest, SharesOfTheLabelReference) {
    struct Case {
        nutrition::EnergyUnit unit;
        int k;
        double intake;
        double percent;
        nutrition::ShareMark mark;
    } cases[] = {
        {nutrition::EnergyUnit::KJ, 2, 2100, 25.0, nutrition::ShareMark::Down},
        {nutrition::EnergyUnit::Kcal, 2, 502, 25.0, nutrition::ShareMark::Down},
        {nutrition::EnergyUnit::Kcal, 4, 15, 25.0, nutrition::ShareMark::Down},
        {nutrition::EnergyUnit::Kcal, 20, 500, 25.0, nutrition::ShareMark::Down},
        {nutrition::EnergyUnit::Kcal, 20, 2100, 105.0, nutrition::ShareMark::None},
    };
    for (const Case& c : cases) {
        const nutrition::ReferenceValues ref = enterLabelMode(c.unit);
        const QString unit = QString::fromUtf8(nutrition::energyUnitInfo(c.unit).name);
        const nutrition::Totals t =
            totals({{2, c.unit == nutrition::EnergyUnit::KJ ? 2100 : 502}, {c.k, c.intake}});
        const nutrition::SharePage page = nutrition::makeSharePage(&t, ref, unit);
        const nutrition::ShareRow* row = page.ofColumn(c.k);
        ASSERT_NE(row, nullptr) << c.k;
        ASSERT_TRUE(row->percent.has_value()) << c.k;
        EXPECT_DOUBLE_EQ(*row->percent, c.percent) << c.k;
        EXPECT_EQ(row->mark, c.mark) << c.k;
    }

    // Fibre and cholesterol: the reference on page 0, no share on page 1.
    const nutrition::ReferenceValues ref = enterLabelMode(nutrition::EnergyUnit::Kcal);
    const nutrition::Totals t = totals({{2, 502}, {6, 5}, {7, 60}});
    const nutrition::IntakePage intake = nutrition::makeIntakePage(
        &t, ref, session->referenceTable().record(session->upperLevelRecord()),
        QStringLiteral("Kcal"));
    EXPECT_EQ(intake.ofColumn(6).reference, QStringLiteral("25"));
    EXPECT_EQ(intake.ofColumn(7).reference, QStringLiteral("300"));
    const nutrition::SharePage shares = nutrition::makeSharePage(&t, ref, QStringLiteral("Kcal"));
    EXPECT_EQ(shares.ofColumn(6), nullptr);
    EXPECT_EQ(shares.ofColumn(7), nullptr);
}

// ---- the small dialogs of the status bar -----------------------------------------------------

TEST_F(SettingsOperationsTest, DinersGoIntoTheWeekOptionsAndTheStoredPerson) {
    options().setSaveMode(settings::SaveMode::Week);
    ASSERT_TRUE(ws().openWorkspace(3, prompter));
    enterLunch(kRice, QStringLiteral("200"));
    settings::WorkspaceSettingsFile(program.path(QStringLiteral("Working/Nuca3.ini")))
        .setEnergyUnit(1);

    const record::SmallSettingResult r = record::setDiners(*session, 4);
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(r.recompute);
    EXPECT_EQ(r.statusText, QStringLiteral(" 就餐人数: 4"));
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(workingIni(QStringLiteral("Nuca%1.ini").arg(n), "就餐人数", "Int"),
                  QStringLiteral("4"))
            << n;
    // A day that had settings keeps the rest of them; the others got them all.
    EXPECT_EQ(workingIni("Nuca3.ini", "能量单位", "Int"), QStringLiteral("1"));
    EXPECT_EQ(workingIni("Nuca5.ini", "重量单位", "Name"), QStringLiteral("g"));
    EXPECT_EQ(options().defaults().diners(), 4);
    EXPECT_EQ(stored().diners, 4);
    EXPECT_EQ(record::currentDiners(*session), 4);
}

TEST_F(SettingsOperationsTest, WeightAttributeAsksForRecomputationOnlyWhenItChanged) {
    enterLunch(kRice, QStringLiteral("100"));
    EXPECT_EQ(record::currentWeightAttribute(*session), QStringLiteral("净重"));
    record::SmallSettingResult r = record::setWeightAttribute(*session, QStringLiteral("净重"));
    EXPECT_TRUE(r.written);
    EXPECT_FALSE(r.recompute);
    r = record::setWeightAttribute(*session, QStringLiteral("毛重"));
    EXPECT_TRUE(r.recompute);
    EXPECT_EQ(r.statusText, QStringLiteral(" 重量属性: 毛重"));
    EXPECT_EQ(workingIni("Nuca0.ini", "重量属性", "Name"), QStringLiteral("毛重"));
    EXPECT_EQ(options().defaults().weightAttribute(), QStringLiteral("毛重"));
    EXPECT_FALSE(record::setWeightAttribute(*session, QStringLiteral("皮重")).written);
}

}  // namespace
