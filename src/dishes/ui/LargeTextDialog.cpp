/*
 * Shows one text of the dish editor in a large box, plain or rich, with tool buttons to load a
 * file, copy, cut, paste and save, and with "返回" and "放弃" to close. The enabled state of "保存"
 * stands for unsaved changes: user edits and a loaded file set it, a successful save() clears it,
 * and finish() reads it to decide whether to ask before closing. Saving goes through the Save
 * callback. If the callback refuses, both that state and the dialog stay as they are. text() gives
 * HTML for a rich box and plain text otherwise.
 */
#include "dishes/ui/LargeTextDialog.h"

#include "base/Gbk.h"
#include "base/Prompter.h"
#include "dishes/ui/EditorMessages.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace dishes {

namespace {

// A text file as the user wrote it: UTF-8 when it is valid UTF-8, else GBK.
QString decodeText(const QByteArray& bytes) {
    // A decoder object is used so that hasError can tell whether any byte sequence was invalid;
    // valid UTF-8 is returned as decoded.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Bytes that fail as UTF-8 are read as GBK through base::fromGbk.
    return base::fromGbk(bytes);
}

}  // namespace

LargeTextDialog::LargeTextDialog(const QString& title, const QString& text, bool rich, Save save,
                                 base::Prompter& prompter, QWidget* parent)
    : QDialog(parent), rich_(rich), save_(std::move(save)), prompter_(prompter) {
    setObjectName(QStringLiteral("TForm_ShowTXT"));
    setWindowTitle(title);
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto* open = tool(QStringLiteral("Button_OpenText"), QStringLiteral("打开外部文本"));
    auto* copy = tool(QStringLiteral("Button_Copy"), QStringLiteral("复制"));
    pasteButton_ = tool(QStringLiteral("Button_Paste"), QStringLiteral("粘贴"));
    saveButton_ = tool(QStringLiteral("Button_Save"), QStringLiteral("保存"));
    auto* cut = tool(QStringLiteral("Button_Cut"), QStringLiteral("剪切"));
    for (QToolButton* b : {open, copy, pasteButton_, saveButton_, cut}) tools->addWidget(b);
    tools->addStretch();
    layout->addLayout(tools);
    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("Label_Title"));
    layout->addWidget(caption);
    box_ = new QTextEdit(this);
    box_->setObjectName(QStringLiteral("RichEdit1"));
    box_->setAcceptRichText(rich);
    box_->document()->setDocumentMargin(5);
    // Even in a rich box, the text is parsed as HTML only when it looks like markup, so plain text
    // passed in is shown as it was written.
    if (rich && Qt::mightBeRichText(text))
        box_->setHtml(text);
    else
        box_->setPlainText(text);
    // Starts the view at the top of a long text.
    box_->moveCursor(QTextCursor::Start);
    layout->addWidget(box_);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("Button_Return"));
    auto* discard = new QPushButton(QStringLiteral("放弃"), this);
    discard->setObjectName(QStringLiteral("Button_Discard"));
    for (QPushButton* b : {back, discard}) b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(discard);
    layout->addLayout(buttons);

    saveButton_->setEnabled(false);
    // "粘贴" is enabled only when the clipboard changes while the window is open, and a save
    // disables it again.
    pasteButton_->setEnabled(false);
    // Connected after the text went in, so that only the user's changes enable "保存".
    connect(box_, &QTextEdit::textChanged, this, [this] { saveButton_->setEnabled(true); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { pasteButton_->setEnabled(true); });
    connect(open, &QToolButton::clicked, this, &LargeTextDialog::openExternalText);
    connect(copy, &QToolButton::clicked, box_, &QTextEdit::copy);
    connect(cut, &QToolButton::clicked, box_, &QTextEdit::cut);
    connect(pasteButton_, &QToolButton::clicked, box_, &QTextEdit::paste);
    connect(saveButton_, &QToolButton::clicked, this, &LargeTextDialog::save);
    connect(back, &QPushButton::clicked, this, &LargeTextDialog::finish);
    connect(discard, &QPushButton::clicked, this, &QDialog::reject);
}

QToolButton* LargeTextDialog::tool(const QString& name, const QString& hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(hint);
    b->setToolTip(hint);
    return b;
}

QString LargeTextDialog::text() const {
    return rich_ ? box_->toHtml() : box_->toPlainText();
}

bool LargeTextDialog::save() {
    // Without a callback the save counts as done. With one, a false result leaves "保存" enabled, so
    // the change still counts as unsaved.
    if (save_ && !save_(text()))
        return false;
    saveButton_->setEnabled(false);
    pasteButton_->setEnabled(false);
    return true;
}

void LargeTextDialog::openExternalText() {
    const std::optional<QString> file = prompter_.openFileName(
        {editor::kOpenTextCaption, QString(), editor::kTextFilter, QString(), QString()});
    if (!file)
        return;
    QFile f(*file);
    // A file that exists but cannot be opened gets the same message as a missing one.
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        prompter_.error(editor::kFileMissing);
        return;
    }
    // The loaded text replaces the whole box as plain text, even in a rich box.
    box_->setPlainText(decodeText(f.readAll()));
    saveButton_->setEnabled(true);
}

void LargeTextDialog::finish() {
    // There are three outcomes. With no unsaved change, or with the answer No, the dialog closes
    // as accepted without saving. Yes with a successful save closes it. Yes with a refused save
    // keeps the window open.
    if (saveButton_->isEnabled() &&
        prompter_.ask(base::Prompter::Icon::Question, windowTitle(), editor::kTextChanged,
                      base::Prompter::Yes | base::Prompter::No,
                      base::Prompter::Yes) == base::Prompter::Yes &&
        !save())
        return;
    accept();
}

}  // namespace dishes
