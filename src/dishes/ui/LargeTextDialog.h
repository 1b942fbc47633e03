#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QTextEdit;
class QToolButton;

namespace base {
class Prompter;
}

namespace dishes {

// The large text window ("TForm_ShowTXT") of one text box of the dish editor: its title above a
// text box ("RichEdit1"), the tool buttons "打开外部文本" ("Button_OpenText"), "复制"
// ("Button_Copy"), "粘贴" ("Button_Paste"), "保存" ("Button_Save"), "剪切" ("Button_Cut") and
// the buttons "返回" ("Button_Return") and "放弃" ("Button_Discard"). "保存" is enabled by the
// user's changes only, not by the text the window starts with; "返回" asks about unsaved changes,
// Esc and "放弃" close without saving.
class LargeTextDialog : public QDialog {
    Q_OBJECT
  public:
    // Writes the text into the dish; false when it was refused (after the message).
    using Save = std::function<bool(const QString& text)>;

    // `rich`: the box holds rich text (the preparation method) rather than plain text.
    LargeTextDialog(const QString& title, const QString& text, bool rich, Save save,
                    base::Prompter& prompter, QWidget* parent = nullptr);

    QTextEdit* textBox() const { return box_; }
    QToolButton* saveButton() const { return saveButton_; }
    // The box's text as the field takes it (HTML of a rich box).
    QString text() const;

    bool save();
    void openExternalText();
    // "返回".
    void finish();

  private:
    QToolButton* tool(const QString& name, const QString& hint);

    bool rich_;
    Save save_;
    base::Prompter& prompter_;
    QTextEdit* box_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QToolButton* pasteButton_ = nullptr;
};

}  // namespace dishes
