#pragma once

// What the harnesses share: a work folder for the run, the checks that end a run, a small food
// table and a started session on a program folder of their own.

#include "archive/Archive.h"
#include "base/Prompter.h"
#include "foods/Food.h"
#include "record/Session.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>

namespace fuzz {

// A folder of this process, removed when it ends.
const QString& workFolder();
// workFolder() + "/" + name.
QString workPath(const QString& name);

// Writes the bytes as the whole file (its folder made when missing); false when it cannot.
bool writeFile(const QString& path, QByteArrayView bytes);
QByteArray readFile(const QString& path);

// Ends the run with a finding: the message on stderr, then abort().
[[noreturn]] void fail(const char* what);
inline void check(bool ok, const char* what) {
    if (!ok)
        fail(what);
}

// Ten foods of the standard food table the harnesses start with; the menus of the seed
// corpus use their names.
QList<foods::Food> standardFoods();

// The standard data archive of these foods, built in `folder`, as the program carries it.
QByteArray standardArchive(const QString& folder);

// Answers every question with Yes (when offered) or No, and keeps nothing it is told.
class AnsweringPrompter : public base::Prompter {
  public:
    explicit AnsweringPrompter(bool yes = false) : yes_(yes) {}

    void tell(Icon, const QString&, const QString&) override {}
    Button ask(Icon, const QString&, const QString&, Buttons buttons, Button) override;
    int choose(Icon, const QString&, const QString&, const QStringList&) override { return -1; }
    std::optional<QString> openFileName(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> folderName(const FileRequest&) override { return std::nullopt; }

  private:
    bool yes_;
};

// The input of the document harness: a byte of options, then members, each introduced by
// kMemberSeparator and a byte that picks its name from documentMemberNames(); the rest up to the
// next separator is the member's file. A name picked again replaces the member before.
inline constexpr char kMemberSeparator[] = "\n=member=";
// The member names of calculation-mode documents: a day (Nuca.ini, Nuca_M.Dat, Nuca_S.Dat, and
// Nuca.Dat of the oldest layout), then the same of the eight workspaces of a week (Nuca0.ini ...).
const QStringList& documentMemberNames();

// Reads the members of such an input (the options byte skipped), writes them into a staging
// folder and packs them into `archivePath` under `prefix` + name, as the program packs its files.
// False when the input names no member or the archive cannot be written.
bool packMembers(const QByteArray& input, const QStringList& names, const QString& prefix,
                 const QString& archivePath, const archive::PackOptions& options,
                 base::Prompter& prompter);

// A session started on a fresh program folder below the work folder, with the standard foods.
// Ends the run when it cannot start.
std::unique_ptr<record::Session> startSession(const QString& name);

// The members of a dish library file the library harness picks from: the three tables, the
// category file and the print table.
const QStringList& libraryMemberNames();

}  // namespace fuzz
