// The working food table is built after the window's first frame. Keys typed before it is there
// wait for it: none is lost, and none is read against a table that is still empty.

#include "FrameFixture.h"

#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/ResultBook.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using nutrition::IntakePageView;
using record::FoodRowsModel;

constexpr int kEnergy = 2;  // record column of energy

const QString kNoSettings = QStringLiteral(
    "尚未进行计算设置，点击[Yes]按钮打开设置窗口；点击[No]按钮沿用上次设置。\n\n"
    "点击[Yes]按钮：打开设置窗口；点击[No]按钮：采用默认设置\n");

// Key presses that type the text, Chinese characters included, each into the window's focus
// widget (the first key opens the cell's editor). The window is not active yet: it has not
// run an event.
void typeText(QWidget* window, const QString& text) {
    for (const QChar c : text) {
        QWidget* target = window->focusWidget();
        if (c.unicode() < 128)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Records whether the foods were there when the window's first frame was painted.
class FirstFrame : public QObject {
  public:
    explicit FirstFrame(const record::Session& session) : session_(session) {}
    bool painted = false;
    bool foodsLoaded = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            foodsLoaded = session_.foodsLoaded();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const record::Session& session_;
};

TEST(DeferredStart, TheFoodsFollowTheFirstFrame) {
    test::FrameFixture f;
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();
    EXPECT_FALSE(f.session->foodsLoaded());
    FirstFrame frame(*f.session);
    w.installEventFilter(&frame);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.session->foodsLoaded(); }, 5000));
    EXPECT_TRUE(frame.painted);
    EXPECT_FALSE(frame.foodsLoaded) << "the foods were loaded before the first frame";
    EXPECT_TRUE(w.startFinished());
    EXPECT_GT(f.session->foods().size(), 1000);
}

TEST(DeferredStart, KeysTypedBeforeTheFoodsAreThereWaitForThem) {
    test::FrameFixture f;
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();
    w.show();
    // Not one event has run: no frame, no foods.
    ASSERT_FALSE(f.session->foodsLoaded());

    QTableView* grid = w.foodGrid();
    const FoodRowsModel* model = w.recordEntry().foodModel();
    grid->setFocus();
    grid->setCurrentIndex(model->index(0, FoodRowsModel::kNameColumn));
    // A name with one match fills the row and goes on to its amount.
    typeText(&w, QStringLiteral("纯牛奶（代表值，全脂）"));
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(f.session->foodsLoaded());
    ASSERT_TRUE(qobject_cast<QLineEdit*>(w.focusWidget())) << "no amount editor";
    f.prompter.expectAsk(kNoSettings, base::Prompter::No);
    typeText(&w, QStringLiteral("250"));
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);

    ASSERT_EQ(model->rows().size(), 1);
    const record::DetailRow& row = model->rows().first();
    EXPECT_EQ(row.name, QStringLiteral("纯牛奶（代表值，全脂）"));
    EXPECT_EQ(row.amount, 250.0);
    const foods::Food* milk = f.session->foods().find(row.name);
    ASSERT_NE(milk, nullptr);
    // The row was computed from the food, and the intake page shows it.
    const QString energy =
        w.results()->intakePage()->cell(kEnergy, IntakePageView::kIntake)->text();
    EXPECT_EQ(energy, model->index(0, 2).data().toString());
    EXPECT_GT(energy.toDouble(), 100);
}

}  // namespace
