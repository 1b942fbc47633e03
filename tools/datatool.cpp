// Builds the shipped files of the program folder from the sources in data/.
//
//   nuca-datatool stage DATA_DIR PROGRAM_DIR
//       folders, Options.ini and the tables of SdbFile/ of a program folder
//   nuca-datatool archive DATA_DIR ARCHIVE SCRATCH_DIR
//       the standard data archive (standard foods and reference intakes), built via SCRATCH_DIR
//   nuca-datatool check DATA_DIR
//       imports and checks the sources, writes nothing
//
// Texts in data/ are UTF-8 under version control; the program reads GBK with CR LF lines.
// A fault in the data ends the tool with exit code 1 and a message naming file and line, so
// the build stops there.

#include "FoodImport.h"
#include "ReferenceImport.h"
#include "Staging.h"
#include "StandardDataBuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {

void print(FILE* stream, const QString& text) {
    std::fprintf(stream, "%s\n", text.toUtf8().constData());
}

int fail(const QString& text) {
    print(stderr, QStringLiteral("nuca-datatool: ") + text);
    return 1;
}

void tellError(base::Prompter::Icon, const QString&, const QString& text) {
    print(stderr, QStringLiteral("nuca-datatool: ") + text);
}

int check(const QString& dataDir) {
    const QDir data(dataDir);
    auto foods = datatool::importFoods(data.filePath(datatool::kStandardFoodsSource));
    if (!foods)
        return fail(foods.message());
    auto intakes =
        datatool::importReferenceIntakes(data.filePath(datatool::kReferenceIntakesSource));
    if (!intakes)
        return fail(intakes.message());
    print(stdout, QStringLiteral("%1 foods, %2 reference intake records")
                      .arg(foods->rows.size())
                      .arg(intakes->rows.size()));
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: nuca-datatool stage DATA_DIR PROGRAM_DIR\n"
                 "       nuca-datatool archive DATA_DIR ARCHIVE SCRATCH_DIR\n"
                 "       nuca-datatool check DATA_DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString command = args.value(1);
    if (command == QLatin1String("stage") && args.size() == 4) {
        const store::Status s = datatool::stageProgramFolder(args.at(2), args.at(3));
        return s ? 0 : fail(s.message());
    }
    if (command == QLatin1String("archive") && args.size() == 5) {
        base::NonInteractivePrompter prompter(tellError);
        const store::Status s =
            datatool::buildStandardData(args.at(2), args.at(3), args.at(4), prompter);
        return s ? 0 : fail(s.message());
    }
    if (command == QLatin1String("check") && args.size() == 3)
        return check(args.at(2));
    return usage();
}
