#pragma once

#include <QDialog>

class QTextBrowser;

namespace app {

// The built-in viewer of the program's HTML help page; one window, shown beside the main
// window, that jumps to a topic (an anchor of the page).
class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    // The help page in the program folder.
    static constexpr const char* kFileName = "YyHelp.html";
    // Topics: the introduction (F1) and the operating guide (帮助 → 操作指南).
    static constexpr const char* kIntroduction = "软件介绍1";
    static constexpr const char* kOperation = "操作概要1";
    static constexpr const char* kQuickStart = "快速入门";

    explicit HelpWindow(QWidget* parent = nullptr);

    // Loads `file` and shows `topic`; false when the file is missing or not a help page.
    bool showTopic(const QString& file, const QString& topic);
    QString source() const;

  private:
    QTextBrowser* browser_;
};

}  // namespace app
