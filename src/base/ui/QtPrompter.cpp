/*
 * Shows the Prompter's messages, questions, choices and file dialogs as modal Qt boxes over the
 * parent window. A single table pairs each Prompter button with a QMessageBox button; it turns the
 * requested set into Qt's, marks the default button and maps the clicked button back. Icons map
 * one to one, and None becomes no icon. An empty title becomes the program's fixed name. Open and
 * save both go through one QFileDialog setup; folders use Qt's static folder dialog.
 */
#include "base/ui/QtPrompter.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace base {

namespace {

QMessageBox::Icon boxIcon(Prompter::Icon icon) {
    switch (icon) {
        case Prompter::Icon::Information:
            return QMessageBox::Information;
        case Prompter::Icon::Warning:
            return QMessageBox::Warning;
        case Prompter::Icon::Error:
            return QMessageBox::Critical;
        case Prompter::Icon::Question:
            return QMessageBox::Question;
        case Prompter::Icon::None:
            // None falls out of the switch to NoIcon below, as does any value the switch does not
            // name.
            break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonMap {
    Prompter::Button ours;
    QMessageBox::StandardButton qt;
};

// Prompter buttons without a row here are neither shown nor returned by ask().
constexpr ButtonMap kButtons[] = {
    {Prompter::Ok, QMessageBox::Ok},         {Prompter::Cancel, QMessageBox::Cancel},
    {Prompter::Yes, QMessageBox::Yes},       {Prompter::No, QMessageBox::No},
    {Prompter::Abort, QMessageBox::Abort},   {Prompter::Retry, QMessageBox::Retry},
    {Prompter::Ignore, QMessageBox::Ignore},
};

QString boxTitle(const QString& title) {
    // An empty title gets the program's name in place of a blank window caption.
    return title.isEmpty() ? QStringLiteral("Nuvora") : title;
}

}  // namespace

void QtPrompter::tell(Icon icon, const QString& title, const QString& text) {
    QMessageBox box(boxIcon(icon), boxTitle(title), text, QMessageBox::Ok, parent_);
    box.exec();
}

Prompter::Button QtPrompter::ask(Icon icon, const QString& title, const QString& text,
                                 Buttons buttons, Button defaultButton) {
    QMessageBox::StandardButtons qtButtons;
    for (const auto& b : kButtons) {
        if (buttons & b.ours)
            qtButtons |= b.qt;
    }
    QMessageBox box(boxIcon(icon), boxTitle(title), text, qtButtons, parent_);
    for (const auto& b : kButtons) {
        if (b.ours == defaultButton)
            box.setDefaultButton(b.qt);
    }
    const int result = box.exec();
    // exec() returns the StandardButton that was clicked, or the escape button's value when the
    // box is closed.
    for (const auto& b : kButtons) {
        if (result == b.qt)
            return b.ours;
    }
    // Reached when the result matches no row. The answer is then Cancel if Cancel was offered, and
    // No otherwise.
    return (buttons & Cancel) ? Cancel : No;
}

int QtPrompter::choose(Icon icon, const QString& title, const QString& text,
                       const QStringList& captions) {
    QMessageBox box(boxIcon(icon), boxTitle(title), text, QMessageBox::NoButton, parent_);
    QList<QAbstractButton*> added;
    // Buttons are kept in caption order, so the returned index counts captions from 0.
    for (const QString& caption : captions)
        added << box.addButton(caption, QMessageBox::ActionRole);
    box.exec();
    // indexOf gives -1 when the box was closed without one of these buttons being clicked.
    return static_cast<int>(added.indexOf(box.clickedButton()));
}

namespace {

// A file dialog whose filters list files of any case ("周一.UCA" under "*.Uca") while showing
// their labels as written.
std::optional<QString> runFileDialog(QWidget* parent, const Prompter::FileRequest& r,
                                     QFileDialog::AcceptMode mode) {
    // A file name is appended to the folder so the dialog opens on that file. With no file name it
    // opens on the folder alone.
    const QString start =
        r.fileName.isEmpty() ? r.folder : r.folder + QLatin1Char('/') + r.fileName;
    QFileDialog dialog(parent, r.caption, start);
    dialog.setAcceptMode(mode);
    // Opening accepts only an existing file. Saving accepts any name, including one that does not
    // exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!r.filter.isEmpty()) {
        // Hides the pattern list after each filter label, so the labels show as written.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilter(caseInsensitiveFilter(r.filter));
    }
    if (!r.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(r.defaultSuffix);
    // The option is the inverse of the request: confirmOverwrite true leaves Qt's overwrite
    // question on.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    // A cancelled dialog, or one with no selection, yields nullopt. Only the first selected file
    // is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

}  // namespace

std::optional<QString> QtPrompter::openFileName(const FileRequest& r) {
    return runFileDialog(parent_, r, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompter::saveFileName(const FileRequest& r) {
    return runFileDialog(parent_, r, QFileDialog::AcceptSave);
}

std::optional<QString> QtPrompter::folderName(const FileRequest& r) {
    // Qt returns an empty string when the user cancels, and that becomes nullopt.
    const QString name = QFileDialog::getExistingDirectory(parent_, r.caption, r.folder);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

}  // namespace base
