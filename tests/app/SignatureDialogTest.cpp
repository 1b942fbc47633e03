/*
 * Tests the signature dialog behind the N_QM menu item. Each test first queues the prompter's
 * messages and the dialog's answer. open() then triggers the item, so the answer runs inside that
 * call. Afterwards the test checks the signature read back from the options.
 */
#include "FrameFixture.h"
#include "reports/Messages.h"
#include "reports/Signature.h"
#include "settings/Options.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace messages = reports::messages;

class SignatureDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        f.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window()));
    }

    // An ASSERT in a void helper ends only the helper. A missing or disabled item therefore skips
    // the trigger, and the queued dialog step then fails in the ScriptedDialogs destructor.
    void open() {
        QAction* item = f.window().findChild<QAction*>(QStringLiteral("N_QM"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
    static QLineEdit* edit(QDialog& d, const char* name) {
        return d.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static void click(QDialog& d, const char* name) {
        auto* b = d.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Reads back through the same session options that storeSignature writes to.
    QString stored() { return reports::signature(f.session->options()); }

    test::FrameFixture f;
};

TEST_F(SignatureDialogTest, TypedTooLongIsRefusedThenAGoodOneIsStored) {
    // 23 Chinese characters (as an input method commits them): the warning when they arrive,
    // again on 确定, and the dialog stays open until 放弃.
    f.prompter.expectTell(messages::kSignatureTooLong).expectTell(messages::kSignatureTooLong);
    f.dialogs.expect(QStringLiteral("TForm_RJQM"), [](QDialog& d) {
        EXPECT_EQ(edit(d, "Edit_QM1")->text(), QString());
        // All 23 characters go in with one insert, as an input method commits them, so the length
        // check sees the whole text at once.
        edit(d, "Edit_QM2")->insert(QString(23, QChar(u'营')));
        click(d, "BitBtn_OK");
        EXPECT_TRUE(d.isVisible());
        // Only 放弃 closes the dialog here, so nothing is stored and the footer stays empty.
        click(d, "BitBtn_Cancel");
    });
    open();
    EXPECT_EQ(stored(), QString());
    EXPECT_EQ(f.session->options().footer(), QString());

    // 22 characters are 44 bytes: accepted.
    const QString full(22, QChar(u'营'));
    f.prompter.expectTell(messages::kSignatureStored);
    f.dialogs.expect(QStringLiteral("TForm_RJQM"), [&](QDialog& d) {
        edit(d, "Edit_QM2")->insert(full);
        click(d, "BitBtn_OK");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    open();
    EXPECT_EQ(stored(), full);
    EXPECT_FALSE(f.session->options().footer().contains(QChar(u'营')));
}

TEST_F(SignatureDialogTest, AnEmptySignatureIsStoredOnlyWhenConfirmed) {
    ASSERT_TRUE(reports::storeSignature(f.session->options(), QStringLiteral("某某医院营养科")));
    // The answers are taken in the order the prompts come: choice 1 keeps the dialog open, and
    // choice 0 goes on so the empty signature is stored.
    f.prompter.expectChoose(messages::kEmptySignature, 1)
        .expectChoose(messages::kEmptySignature, 0)
        .expectTell(messages::kSignatureStored);
    f.dialogs.expect(QStringLiteral("TForm_RJQM"), [](QDialog& d) {
        EXPECT_EQ(edit(d, "Edit_QM1")->text(), QStringLiteral("某某医院营养科"));
        EXPECT_TRUE(edit(d, "Edit_QM1")->isReadOnly());
        click(d, "BitBtn_OK");  // 放弃: back in the dialog
        EXPECT_NE(d.result(), QDialog::Accepted);
        click(d, "BitBtn_OK");  // 继续
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    open();
    // The confirmed empty text replaces the signature stored before the dialog opened.
    EXPECT_EQ(stored(), QString());
}

}  // namespace
