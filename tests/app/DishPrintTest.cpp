// The dish library's reports through the real editor on a fresh installation with the shipped
// dish library: the recipe sheet of its print menu and the label window, printed into a test
// printer; the labels of marked dishes read the same from nuca-cli.

#include "../cli/CliRunner.h"
#include "../reports/PdfText.h"
#include "FrameFixture.h"
#include "base/ui/ProgramFont.h"

#include "dishes/DishLibrary.h"
#include "dishes/LibraryFiles.h"
#include "dishes/ui/DishLabelWindow.h"
#include "dishes/ui/DishLibraryEditor.h"
#include "reports/Messages.h"
#include "reports/Report.h"
#include "reports/Signature.h"
#include "reports/ui/PrintOutput.h"
#include "reports/ui/ReportActions.h"
#include "settings/Options.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using dishes::DishLabelWindow;
using Editor = dishes::DishLibraryEditor;
namespace messages = reports::messages;

QStringList texts(const reports::Band& band) {
    QStringList out;
    for (const reports::Item& item : band.items) {
        if (const auto* t = std::get_if<reports::Text>(&item))
            out << t->text;
    }
    return out;
}

QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QStringList checked(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    }
    return out;
}

void click(QWidget* parent, const QString& name) {
    auto* b = parent->findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    // A check box or radio button takes clicks on its indicator and text only, at its left.
    const bool indicator = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {},
                      indicator ? QPoint(8, b->height() / 2) : b->rect().center());
}

class DishPrintTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        f.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window()));
        f.window().findChild<QAction*>(QStringLiteral("N_DishLibrary"))->trigger();
        editor = f.window().dishLibraryEditor();
        ASSERT_NE(editor, nullptr);
        editor->setPrintOutput(&printer);
    }
    void TearDown() override {
        if (Editor* e = f.window().dishLibraryEditor()) {
            e->library().setChanged(false);
            e->close();
        }
    }

    // The names of the dishes of category n, as the library lists them.
    QStringList namesOf(int category) const {
        QStringList out;
        for (const dishes::DishEntry& e : editor->library().dishList(category)) {
            if (!e.name.isEmpty())
                out << e.name;
        }
        return out;
    }
    QStringList marked() const {
        QStringList out;
        for (const dishes::Dish& d : editor->library().markedDishes()) out << d.name;
        return out;
    }
    void trigger(const char* action) {
        QAction* a = editor->action(action);
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
        QApplication::processEvents();
    }

    test::FrameFixture f;
    test::RecordingPrintOutput printer;
    Editor* editor = nullptr;
};

// "打印当前菜肴" and "打印预览" send the current dish's sheet; a dish without ingredients sends
// nothing; without a printer the printer message; "打印营养菜单" is not offered.
TEST_F(DishPrintTest, ThePrintMenuPrintsAndPreviewsTheCurrentDishsRecipeSheet) {
    const std::optional<dishes::Dish> dish = editor->currentDish();
    ASSERT_TRUE(dish);
    const QList<dishes::Ingredient> ingredients = editor->library().ingredients(*dish);
    ASSERT_FALSE(ingredients.isEmpty());

    trigger("N_PrintDish");
    trigger("N_PrintPreview");
    ASSERT_EQ(printer.printed.size(), 1);
    ASSERT_EQ(printer.previewed.size(), 1);
    for (const reports::Report& sheet : {printer.printed.first(), printer.previewed.first()}) {
        EXPECT_EQ(texts(*sheet.title), QStringList{QStringLiteral("菜名：") + dish->name});
        ASSERT_EQ(sheet.details.size(), ingredients.size());
        EXPECT_EQ(texts(sheet.details.first()).first(), ingredients.first().food);
    }
    EXPECT_FALSE(editor->action("N2")->isVisible());

    // Without a printer: the message, for printing and for the setup; the preview still shows.
    printer.printerInstalled = false;
    f.prompter.expectTell(messages::kNoPrinter).expectTell(messages::kNoPrinter);
    trigger("N_PrintDish");
    trigger("N_PrintSetup");
    trigger("N_PrintPreview");
    EXPECT_EQ(printer.setups, 1);
    EXPECT_EQ(printer.printed.size(), 1);
    EXPECT_EQ(printer.previewed.size(), 2);
    EXPECT_TRUE(f.prompter.done());

    // A new dish has no ingredients: nothing is printed, nothing said.
    printer.printed.clear();
    ASSERT_TRUE(editor->library().addDish(1, QStringLiteral("空盘"), f.prompter).ok);
    editor->showCategory(1);
    editor->selectDish(editor->library().findDish(QStringLiteral("空盘"))->rowid);
    printer.printerInstalled = true;
    trigger("N_PrintDish");
    trigger("N_PrintPreview");
    EXPECT_TRUE(printer.printed.isEmpty());
    EXPECT_EQ(printer.previewed.size(), 2);
}

// "保存为PDF...": the save dialog starts in UserFile/ with the dish's name; the PDF holds the
// sheet.
TEST_F(DishPrintTest, TheRecipeSheetSavesAsPdf) {
    const std::optional<dishes::Dish> dish = editor->currentDish();
    ASSERT_TRUE(dish);
    const QString pdf = f.folder.path(QStringLiteral("UserFile/菜谱.pdf"));
    f.prompter.expectFile(pdf);
    trigger("N_PrintPdf");
    ASSERT_EQ(f.prompter.fileRequests().size(), 1);
    EXPECT_EQ(QFileInfo(f.prompter.fileRequests().first().folder).fileName(),
              QStringLiteral("UserFile"));
    EXPECT_EQ(f.prompter.fileRequests().first().fileName, dish->name + QStringLiteral(".pdf"));
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("菜名：") + dish->name)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("主要营养素含量表")));
}

// The label window: category lists with their marks, marks that stay when another category is
// listed, "全部选择", the chosen dish's name and category, the search and its messages, the
// choices stored at once, the fonts, printing the marked dishes two to a row, "重新选择".
TEST_F(DishPrintTest, TheLabelWindowMarksDishesAndPrintsTheirLabels) {
    settings::Options& options = editor->library().options();
    ASSERT_TRUE(reports::storeSignature(options, QStringLiteral("营养室")));
    ASSERT_TRUE(options.cardFont1().isEmpty()) << "an installation starts without fonts";
    const QStringList staples = namesOf(0);
    const QStringList meats = namesOf(1);
    ASSERT_GE(staples.size(), 2);
    ASSERT_GE(meats.size(), 2);

    f.dialogs.expect(QStringLiteral("TForm_CYBQ"), [&](QDialog& dialog) {
        auto& w = static_cast<DishLabelWindow&>(dialog);
        EXPECT_EQ(w.windowTitle(), QStringLiteral(" 食品营养标签制作窗口"));
        // A window of its own, in the main window's face (not the system's first CJK face).
        EXPECT_EQ(w.font().families(), base::programFont().families());
        EXPECT_EQ(f.window().font().families(), base::programFont().families());
        // Fonts never chosen are stored as the defaults on opening.
        EXPECT_EQ(options.cardFont1(), QStringLiteral("楷体"));
        EXPECT_EQ(options.cardFontSize1(), 36);
        EXPECT_EQ(options.cardFont2(), QStringLiteral("宋体"));
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Edit_Font1"))->text(),
                  QStringLiteral("36,楷体"));
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Edit_QM"))->text(),
                  QStringLiteral("营养室"));
        EXPECT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("Edit_QM"))->isEnabled());
        EXPECT_EQ(w.categoryButtons().first()->text(), editor->library().categoryName(0));

        // Category 0 is listed first; a check marks the dish.
        EXPECT_EQ(items(w.dishList()), staples);
        EXPECT_TRUE(checked(w.dishList()).isEmpty());
        w.dishList()->item(1)->setCheckState(Qt::Checked);
        EXPECT_EQ(items(w.chosenList()), QStringList{staples.at(1)});

        // Another category: its dishes, and the first mark still under "已选择".
        click(&w, QStringLiteral("SButton_1"));
        EXPECT_EQ(items(w.dishList()), meats);
        click(&w, QStringLiteral("FlatButton1"));
        EXPECT_EQ(checked(w.dishList()), meats);
        EXPECT_EQ(items(w.chosenList()), QStringList{staples.at(1)} + meats);
        click(&w, QStringLiteral("SButton_0"));
        EXPECT_EQ(checked(w.dishList()), QStringList{staples.at(1)});
        w.dishList()->item(0)->setCheckState(Qt::Checked);
        EXPECT_EQ(items(w.chosenList()), (QStringList{staples.at(0), staples.at(1)} + meats))
            << "in table order";

        // A click in "已选择" shows the name and its category.
        QListWidgetItem* meat = w.chosenList()->item(2);
        w.chosenList()->setCurrentItem(meat);
        QTest::mouseClick(w.chosenList()->viewport(), Qt::LeftButton, {},
                          w.chosenList()->visualItemRect(meat).center());
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label_CName"))->text(), meats.first());
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label_LB"))->text(),
                  editor->library().categoryName(1));

        // The search: no text, no dish, dishes of any category.
        auto* search = w.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        f.prompter.expectTell(messages::kNoSearchText).expectTell(messages::kNoDishFound);
        click(&w, QStringLiteral("SpeedButton_CZ"));
        search->setText(QStringLiteral("龙肝凤髓"));
        click(&w, QStringLiteral("SpeedButton_CZ"));
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(items(w.dishList()), staples) << "the list stays";
        search->setText(meats.first());
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_TRUE(items(w.dishList()).contains(meats.first()));
        EXPECT_TRUE(checked(w.dishList()).contains(meats.first()));

        // The choices are stored at once.
        click(&w, QStringLiteral("RadioButton2"));
        EXPECT_EQ(options.footerMode(), 2);
        EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("Edit_QM"))->isEnabled());
        click(&w, QStringLiteral("CheckBox2"));
        EXPECT_EQ(options.dishEntryOption(), 2);
        EXPECT_FALSE(w.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
        QList<QFont> offered;
        w.setFontChooser([&](const QFont& initial, QWidget*) -> std::optional<QFont> {
            offered << initial;
            if (offered.size() == 1) {
                QFont kai(QStringLiteral("楷体"));
                kai.setPointSize(28);
                return kai;
            }
            return std::nullopt;  // the second dialog is cancelled
        });
        click(&w, QStringLiteral("BitBtn1"));
        click(&w, QStringLiteral("BitBtn2"));
        ASSERT_EQ(offered.size(), 2);
        EXPECT_EQ(offered[0].family(), QStringLiteral("楷体"));
        EXPECT_EQ(offered[0].pointSize(), 36);
        EXPECT_TRUE(offered[0].bold());
        EXPECT_EQ(offered[1].family(), QStringLiteral("宋体"));
        EXPECT_EQ(offered[1].pointSize(), 14);
        EXPECT_EQ(options.cardFontSize1(), 28);
        EXPECT_EQ(options.cardFont2(), QStringLiteral("宋体"));
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Edit_Font1"))->text(),
                  QStringLiteral("28,楷体"));

        // Print: one card per marked dish, two to a row, with the choices made.
        click(&w, QStringLiteral("ImageBtn_Print"));
        ASSERT_EQ(printer.printed.size(), 1);
        const reports::Report& labels = printer.printed.first();
        EXPECT_EQ(labels.detailColumns, 2);
        EXPECT_EQ(labels.orientation, QPageLayout::Landscape);
        ASSERT_EQ(labels.details.size(), 2 + meats.size());
        const QStringList card = texts(labels.details.first());
        EXPECT_EQ(card.first(), staples.at(0));
        EXPECT_EQ(card.last(), QStringLiteral("营养室"));

        // "重新选择": no marks, category 0 again; printing then says what to do first.
        click(&w, QStringLiteral("FlatButton2"));
        EXPECT_EQ(w.chosenList()->count(), 0);
        EXPECT_EQ(items(w.dishList()), staples);
        EXPECT_TRUE(checked(w.dishList()).isEmpty());
        f.prompter.expectTell(messages::kNoLabelDishes);
        click(&w, QStringLiteral("ImageBtn_Preview"));
        EXPECT_TRUE(f.prompter.done());
        EXPECT_TRUE(printer.previewed.isEmpty());
        click(&w, QStringLiteral("ImageBtn_Canel"));
    });
    trigger("N_Label");
    EXPECT_EQ(f.dialogs.shown(), QStringList{QStringLiteral("TForm_CYBQ")});
    EXPECT_TRUE(marked().isEmpty());
}

// Marks are saved with the library: nuca-cli prints the labels of the marked dishes of the file,
// and its PDF reads as the one the label window saves.
TEST_F(DishPrintTest, MarkedDishesPrintTheSameFromTheWindowAndFromNucaCli) {
    const QStringList chosen = {namesOf(1).at(1), namesOf(0).at(0)};
    const QString windowPdf = f.folder.path(QStringLiteral("UserFile/标签.pdf"));
    f.dialogs.expect(QStringLiteral("TForm_CYBQ"), [&](QDialog& dialog) {
        auto& w = static_cast<DishLabelWindow&>(dialog);
        w.dishList()->item(0)->setCheckState(Qt::Checked);
        click(&w, QStringLiteral("SButton_1"));
        w.dishList()->item(1)->setCheckState(Qt::Checked);
        f.prompter.expectFile(windowPdf);
        click(&w, QStringLiteral("ImageBtn_Pdf"));
        EXPECT_EQ(f.prompter.fileRequests().last().fileName, QStringLiteral("食品标签.pdf"));
    });
    trigger("N_Label");
    EXPECT_EQ(marked(), (QStringList{chosen.at(1), chosen.at(0)}));
    EXPECT_TRUE(editor->library().isChanged()) << "the marks are the library's";

    const QString file = f.folder.path(QStringLiteral("UserFile/标签.Cys"));
    ASSERT_TRUE(editor->files().saveTo(file, f.prompter).done);
    QTemporaryDir out;
    const QString cliPdf = out.filePath(QStringLiteral("labels.pdf"));
    const test::CliResult r = test::runCli({QStringLiteral("dishes"), QStringLiteral("labels"),
                                            file, QStringLiteral("--pdf"), cliPdf,
                                            QStringLiteral("--program"), f.folder.root()});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const QString text = test::pdfText(windowPdf, true);
    for (const QString& name : chosen) EXPECT_TRUE(text.contains(name)) << name.toStdString();
    EXPECT_EQ(test::pdfText(cliPdf, true), text);
}

}  // namespace
