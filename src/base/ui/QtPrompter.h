/*
 * Declares a Prompter that shows its messages and dialogs as modal Qt boxes. Every box and dialog
 * is parented to one widget given at construction.
 */
#pragma once

#include "base/Prompter.h"

class QWidget;

namespace base {

// Message boxes and file dialogs over a parent window.
class QtPrompter : public Prompter {
  public:
    // The parent may be null, and the boxes then open as top-level windows.
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}

    void tell(Icon icon, const QString& title, const QString& text) override;
    Button ask(Icon icon, const QString& title, const QString& text, Buttons buttons,
               Button defaultButton) override;
    int choose(Icon icon, const QString& title, const QString& text,
               const QStringList& captions) override;
    std::optional<QString> openFileName(const FileRequest& request) override;
    std::optional<QString> saveFileName(const FileRequest& request) override;
    std::optional<QString> folderName(const FileRequest& request) override;

  private:
    // Passed as the parent to each box and dialog; this class never deletes it.
    QWidget* parent_;
};

}  // namespace base
