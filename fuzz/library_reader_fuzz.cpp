// Dish library files from outside (.Cys, traded between colleagues): the input names the members
// of a library file (its three tables, the category file and the print table), which is packed
// as the program packs library files and read with the editor's open or merge-open. A file that
// cannot be read must leave the working library as it was; one that can is read whole.
//
// Input: a byte of options (bit 0: merge-open instead of open; bit 1: answer Yes to questions),
// then the members, each introduced by fuzz::kMemberSeparator and a byte that picks its name from
// fuzz::libraryMemberNames().

#include "FuzzSupport.h"
#include "archive/Archive.h"
#include "base/FileNames.h"
#include "dishes/DishLibrary.h"
#include "dishes/LibraryFiles.h"
#include "dishes/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Fixture {
    std::unique_ptr<record::Session> session = fuzz::startSession(QStringLiteral("program"));
    dishes::DishLibrary library{session->folder(), session->foods(), session->options()};
    dishes::LibraryFiles files{library};
    QString input = fuzz::workPath(QStringLiteral("input.Cys"));
    std::optional<dishes::LibraryRows> baseline;

    Fixture() {
        fuzz::AnsweringPrompter quiet;
        fuzz::check(library.open(quiet), "cannot open the working library");
        reset();
    }

    // An empty working library with the default categories, and no second library.
    void reset() {
        fuzz::AnsweringPrompter yes(true);
        files.closeSecond();
        fuzz::check(files.newLibrary(yes).done, "cannot start a new library");
        baseline = library.rows();
        fuzz::check(baseline.has_value(), "cannot read the working library");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    if (size < 1)
        return 0;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool merge = (data[0] & 1) != 0;
    fuzz::AnsweringPrompter prompter((data[0] & 2) != 0);

    archive::PackOptions options;
    options.title = dishes::messages::kArchiveTitle;
    if (!fuzz::packMembers(bytes, fuzz::libraryMemberNames(), QStringLiteral("Working\\"), f.input,
                           options, prompter))
        return 0;

    const dishes::FileOutcome r =
        merge ? f.files.mergeOpenFile(f.input, prompter) : f.files.openFile(f.input, prompter);
    fuzz::check(!(r.done && r.cancelled), "a read both finished and was cancelled");
    if (r.done) {
        // What was read can be read again: every dish of the second library or the working one.
        if (merge) {
            fuzz::check(f.files.second().isOpen(), "a merge-open finished without a library");
            (void)f.files.second().dishList(16);
        } else {
            fuzz::check(f.library.rows().has_value(), "an opened library cannot be read");
        }
        f.reset();
        return 0;
    }
    fuzz::check(f.library.rows() == f.baseline, "a read that failed changed the working library");
    return 0;
}
