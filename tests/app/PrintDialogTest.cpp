// The print dialog in the main window: the print menu, the refusal of an empty workspace, the
// print and preview modes, the report handed to the printer, the PDF, the printer setup and what
// the window gets back when the dialog closes.

#include "../reports/PdfText.h"
#include "FrameFixture.h"

#include "nutrition/ui/ResultBook.h"
#include "record/Meals.h"
#include "reports/Messages.h"
#include "reports/Signature.h"
#include "reports/ui/PrintDialog.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kSample =
    QStringLiteral(NUCA_PROGRAM_DIR "/UserFile/食谱范例/老年食谱/老年食谱[男60岁]1.Uca");

class PrintDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(f.session->options().setAsksSettingsForNewWorkspace(false));
        beforeStart();
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    }
    virtual void beforeStart() {}

    app::MainWindow& w() { return f.window(); }

    void trigger(const char* item) {
        QAction* a = w().findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    reports::PrintDialog* dialog() { return w().printDialog(); }
    template <class T>
    T* control(const char* name) {
        T* c = dialog() ? dialog()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void click(const char* name) {
        auto* b = control<QAbstractButton>(name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Monday with the sample day in it.
    void openSample() {
        w().switchToWorkspace(1);
        ASSERT_TRUE(w().hooks().openDocument);
        ASSERT_TRUE(w().hooks().openDocument(kSample));
    }
    static QStringList texts(const reports::Band& band) {
        QStringList list;
        for (const reports::Item& item : band.items)
            if (const auto* t = std::get_if<reports::Text>(&item))
                list << t->text;
        return list;
    }
    static QString today() {
        const QDate d = QDate::currentDate();
        return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
    }

    test::FrameFixture f;
};

// An empty workspace is refused in either mode with its message; no dialog opens.
TEST_F(PrintDialogTest, AnEmptyWorkspaceIsRefused) {
    const std::pair<const char*, QString> cases[] = {
        {"N_Pring1", reports::messages::kNothingToPrint},
        {"N_Pring2", reports::messages::kNothingToPreview}};
    for (const auto& [item, message] : cases) {
        f.prompter.expectAsk(message, base::Prompter::Yes);
        trigger(item);
        EXPECT_TRUE(!dialog() || !dialog()->isVisible()) << item;
        EXPECT_TRUE(w().centralWidget()->isEnabled());
    }
}

// Print mode: the day's caption, today's date to overwrite, four choices, the print button; the
// report printed carries the typed date, the document's name and the day's title. Closing gives
// the window back as it was.
TEST_F(PrintDialogTest, PrintModePrintsTheIntakeReportWithTheTypedDate) {
    openSample();
    const int heightBefore = w().resultBook()->height();
    trigger("N_Pring1");
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("打印周一计算结果"));
    EXPECT_EQ(control<QGroupBox>("GroupBox1")->title(), QStringLiteral("打印项目"));
    auto* date = control<QLineEdit>("Edit1");
    EXPECT_EQ(date->text(), today());
    EXPECT_TRUE(date->isEnabled());
    EXPECT_FALSE(control<QLabel>("Label2")->isVisible());
    EXPECT_TRUE(control<QPushButton>("RxSpeedButton2")->isVisible());
    EXPECT_FALSE(control<QPushButton>("RxSpeedButton1")->isVisible());
    EXPECT_TRUE(control<QPushButton>("Button_Pdf")->isVisible());
    for (const char* radio :
         {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5"})
        EXPECT_TRUE(control<QRadioButton>(radio)->isVisible()) << radio;
    EXPECT_TRUE(control<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(w().results()->tabs()->currentIndex(), 0);
    // The window behind waits, its result area enlarged.
    EXPECT_FALSE(w().centralWidget()->isEnabled());
    QTest::qWait(10);
    EXPECT_GT(w().resultBook()->height(), heightBefore);

    // Another choice shows its result page.
    control<QRadioButton>("RadioButton3")->click();
    EXPECT_EQ(w().results()->tabs()->currentIndex(), 4);
    control<QRadioButton>("RadioButton1")->click();
    EXPECT_EQ(w().results()->tabs()->currentIndex(), 0);

    date->setText(QStringLiteral("2025年元旦午宴"));
    click("RxSpeedButton2");
    ASSERT_EQ(f.printOutput.printed.size(), 1);
    const reports::Report& printed = f.printOutput.printed.first();
    EXPECT_EQ(texts(*printed.title),
              (QStringList{QStringLiteral("周一营养素摄入量"), QStringLiteral("老年食谱[男60岁]1"),
                           QStringLiteral("2025年元旦午宴")}));
    EXPECT_FALSE(printed.details.isEmpty());

    click("RxSpeedButton3");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(w().centralWidget()->isEnabled());
    QTest::qWait(10);
    EXPECT_EQ(w().resultBook()->height(), heightBefore);
}

// Preview mode: its caption, today's date that cannot be changed with the hint, the preview
// button; Esc closes it.
TEST_F(PrintDialogTest, PreviewModeShowsTodaysDateAndPreviews) {
    openSample();
    trigger("N_Pring2");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_EQ(control<QGroupBox>("GroupBox1")->title(), QStringLiteral("预览选项"));
    EXPECT_EQ(control<QLineEdit>("Edit1")->text(), today());
    EXPECT_FALSE(control<QLineEdit>("Edit1")->isEnabled());
    EXPECT_TRUE(control<QLabel>("Label2")->isVisible());
    EXPECT_EQ(control<QLabel>("Label2")->text(), QStringLiteral("（打印时可修改日期）"));
    EXPECT_FALSE(control<QPushButton>("RxSpeedButton2")->isVisible());
    click("RxSpeedButton1");
    ASSERT_EQ(f.printOutput.previewed.size(), 1);
    EXPECT_TRUE(f.printOutput.printed.isEmpty());
    EXPECT_TRUE(texts(*f.printOutput.previewed.first().title).contains(today()));

    // The dialog has the keyboard (the off-screen platform does not hand it over itself).
    QApplication::setActiveWindow(dialog());
    QTest::keyClick(dialog(), Qt::Key_Escape);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(w().centralWidget()->isEnabled());
}

// Without a printer "打印设置" and printing tell so; nothing is printed.
TEST_F(PrintDialogTest, WithoutAPrinterSetupAndPrintingSaySo) {
    f.printOutput.printerInstalled = false;
    f.prompter.expectTell(reports::messages::kNoPrinter);
    trigger("N26");
    EXPECT_EQ(f.printOutput.setups, 1);

    openSample();
    trigger("N_Pring1");
    f.prompter.expectTell(reports::messages::kNoPrinter);
    click("RxSpeedButton2");
    EXPECT_TRUE(f.printOutput.printed.isEmpty());
    f.printOutput.printerInstalled = true;
    trigger("N26");
    EXPECT_EQ(f.printOutput.setups, 2);
}

// "PDF..." saves the chosen report where the user says, starting in UserFile/; nuca-cli report
// makes the same PDF text of the same document.
TEST_F(PrintDialogTest, ThePdfOfTheDialogIsTheOneOfNucaCli) {
    ASSERT_TRUE(reports::storeSignature(f.session->options(), QStringLiteral("营养科 王医生")));
    // The day the command line reads a one-day document into.
    ASSERT_TRUE(w().hooks().openDocument(kSample));
    trigger("N_Pring1");
    control<QLineEdit>("Edit1")->setText(QStringLiteral("2026年1月5日"));
    const QString pdf = f.user.filePath(QStringLiteral("周一.pdf"));
    f.prompter.expectFile(pdf);
    click("Button_Pdf");
    ASSERT_TRUE(QFileInfo(pdf).isFile());
    ASSERT_EQ(f.prompter.fileRequests().size(), 1);
    EXPECT_EQ(QFileInfo(f.prompter.fileRequests().first().folder).fileName(),
              QStringLiteral("UserFile"));
    EXPECT_EQ(f.prompter.fileRequests().first().fileName, QStringLiteral("老年食谱[男60岁]1.pdf"));

    const QString cliPdf = f.user.filePath(QStringLiteral("cli.pdf"));
    QProcess cli;
    cli.start(QStringLiteral(NUCA_CLI_PATH),
              {QStringLiteral("report"), kSample, QStringLiteral("--pdf"), cliPdf,
               QStringLiteral("--date"), QStringLiteral("2026年1月5日"),
               QStringLiteral("--signature"), QStringLiteral("营养科 王医生"),
               QStringLiteral("--program"), QStringLiteral(NUCA_PROGRAM_DIR)});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QString text = test::pdfText(pdf, true);
    EXPECT_TRUE(text.contains(QStringLiteral("营养科 王医生")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026年1月5日")));
    EXPECT_EQ(text, test::pdfText(cliPdf, true));
}

// Choices 2 to 4 print their chart reports: the title of the day, the document's name, the
// date, the chart drawn from the evaluation and the table of its figures.
TEST_F(PrintDialogTest, TheChartChoicesPrintTheirChartReports) {
    openSample();
    trigger("N_Pring1");
    ASSERT_NE(dialog(), nullptr);
    const struct {
        const char* radio;
        const char* title;
        int page;
    } choices[] = {
        {"RadioButton2", "周一营养素摄入量占参考摄入量的百分比(％)", 1},
        {"RadioButton3", "周一营养素的食物来源", 4},
        {"RadioButton4", "周一各类食物摄入量与膳食指南建议量的比较", 5},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.radio);
        control<QRadioButton>(c.radio)->click();
        EXPECT_EQ(w().results()->tabs()->currentIndex(), c.page);
        const qsizetype before = f.printOutput.printed.size();
        click("RxSpeedButton2");
        ASSERT_EQ(f.printOutput.printed.size(), before + 1);
        const reports::Report& printed = f.printOutput.printed.last();
        EXPECT_EQ(printed.orientation, QPageLayout::Landscape);
        const QStringList title = texts(*printed.title);
        ASSERT_GE(title.size(), 3);
        EXPECT_EQ(title.mid(0, 3), (QStringList{QString::fromUtf8(c.title),
                                                QStringLiteral("老年食谱[男60岁]1"), today()}));
        ASSERT_EQ(printed.details.size(), 1);
        EXPECT_TRUE(std::holds_alternative<reports::Drawing>(printed.details.first().items.first()))
            << "the chart";
        EXPECT_FALSE(texts(*printed.summary).isEmpty()) << "the table of figures";
    }
}

// The fifth choice prints the menu of the days with dishes; the result page stays as it was.
TEST_F(PrintDialogTest, TheMenuChoicePrintsTheMenuOfTheDays) {
    openSample();
    trigger("N_Pring1");
    ASSERT_NE(dialog(), nullptr);
    const int page = w().results()->tabs()->currentIndex();
    control<QRadioButton>("RadioButton5")->click();
    EXPECT_EQ(w().results()->tabs()->currentIndex(), page);
    click("RxSpeedButton2");
    ASSERT_EQ(f.printOutput.printed.size(), 1);
    const reports::Report& printed = f.printOutput.printed.first();
    EXPECT_EQ(printed.orientation, QPageLayout::Landscape);
    const QStringList title = texts(*printed.title);
    ASSERT_GE(title.size(), 2);
    EXPECT_EQ(title.mid(0, 2),
              (QStringList{QStringLiteral("食谱"), QStringLiteral("老年食谱[男60岁]1")}));
    EXPECT_EQ(texts(*printed.columnHeader),
              (QStringList{QStringLiteral("餐别"), QStringLiteral("周一")}));
}

// Label mode offers the first two choices only.
class LabelModePrintTest : public PrintDialogTest {
  protected:
    void beforeStart() override { f.session->options().setReferenceMethod(3); }
};

TEST_F(LabelModePrintTest, OnlyTheFirstTwoChoicesAreOffered) {
    ASSERT_TRUE(w().labelMode());
    f.enterDay({{"全日", "酸奶", "纯牛奶（代表值，全脂）", "100"}}, record::kWholeDay);

    trigger("N_Pring1");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("打印产品名称计算结果"));
    EXPECT_TRUE(control<QRadioButton>("RadioButton1")->isVisible());
    EXPECT_TRUE(control<QRadioButton>("RadioButton2")->isVisible());
    EXPECT_FALSE(control<QRadioButton>("RadioButton3")->isVisible());
    EXPECT_FALSE(control<QRadioButton>("RadioButton4")->isVisible());
    EXPECT_FALSE(control<QRadioButton>("RadioButton5")->isVisible());
    click("RxSpeedButton2");
    ASSERT_EQ(f.printOutput.printed.size(), 1);
    EXPECT_EQ(texts(*f.printOutput.printed.first().title).first(),
              QStringLiteral("产品名称营养素摄入量"));
}

}  // namespace
