#pragma once

#include "base/Prompter.h"
#include "store/Result.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// nuca-cli: commands on the same core as the program. Output is UTF-8, TAB-separated plain text
// or one JSON document with --json; exit 0 on success, 1 on failure (message on standard error),
// 2 on a usage error.
namespace foods {
class FoodTable;
}
namespace nutrition {
class ReferenceTable;
}
namespace record {
class Session;
}
namespace store {
class Layout;
class Row;
}  // namespace store

namespace cli {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct OptionSpec {
    QString name;  // "--title"
    bool takesValue = false;
    bool repeatable = false;
};

// The parsed command line after the command words.
class Args {
  public:
    QString command;  // the command words as run: "doc import"
    QStringList positional;
    QMap<QString, QStringList> options;

    bool has(const QString& option) const { return options.contains(option); }
    QString value(const QString& option, const QString& fallback = QString()) const;
    QStringList values(const QString& option) const { return options.value(option); }
    bool json() const { return has(QStringLiteral("--json")); }
    // Positional argument `i` as an absolute path; a relative one is taken from the current
    // folder.
    QString path(qsizetype i) const;
    // --program DIR, default the folder of nuca-cli itself.
    QString programDir() const;
};

// Writes to standard output and standard error, UTF-8.
class Output {
  public:
    void line(const QString& text);            // text + "\n" on stdout
    void raw(const QByteArray& bytes);         // bytes as they are on stdout
    void row(const QStringList& cells);        // cells joined by TAB
    void json(const QJsonDocument& document);  // the document, indented, on stdout
    void error(const QString& text);           // text + "\n" on stderr
};

using Runner = std::function<int(const Args&, Output&)>;

struct Command {
    QStringList words;  // {"archive", "list"}
    QString usage;      // "ARCHIVE"
    QString summary;    // one line for the help text
    QList<OptionSpec> options;
    int minArgs = 0;
    int maxArgs = 0;  // -1: no limit
    Runner run;
};

// The command run by the words `words` ("archive list"), taking `minArgs` ... `maxArgs` (-1: any
// number of) positional arguments.
Command command(const QString& words, const QString& usage, int minArgs, int maxArgs, Runner run,
                const QString& summary, const QList<OptionSpec>& options = {});

// Commands per module; each lives in its own source file.
QList<Command> archiveCommands();
QList<Command> tableCommands();
QList<Command> foodsCommands();
QList<Command> nutritionCommands();
QList<Command> documentCommands();
QList<Command> dishCommands();
QList<Command> queryCommands();
QList<Command> updateCommands();
QList<Command> exchangeCommands();

// The global option that names a user food file to use instead of the one of Options.ini.
inline const QString kUserFoodsOption = QStringLiteral("--user-foods");
// Its file as an absolute path; empty when the option is not given.
QString userFoodsOption(const Args& args);
// Merges that file into a working table of the standard foods; kExitFailure after the message
// when it is missing or cannot be read.
int mergeUserFoodsOption(foods::FoodTable& table, const QString& file, Output& out,
                         base::Prompter& prompter);

// Builds the working food table of the program folder (--program; --standard ARCHIVE for another
// standard data archive; --user-foods FILE for another user food file) in a private temporary
// folder, and runs `use` on it.
int withFoodTable(const Args& args, Output& out, const std::function<int(foods::FoodTable&)>& use);

// Starts the program's data (food table, reference data, workspaces) on a private temporary copy
// of what it needs from the program folder (--program; --user-foods FILE for another user food
// file), so the folder is only read, and runs
// `use` on the session. Messages go to standard error; nobody answers questions.
int withSession(const Args& args, Output& out,
                const std::function<int(record::Session&, base::Prompter&)>& use);

// The reference intake table of the standard data carried in the program, restored into
// `scratch`.
store::Result<nutrition::ReferenceTable> referenceTable(QTemporaryDir& scratch);

// A table as `table dump` prints it: the field names, then one TAB-separated line per row.
void printRows(const store::Layout& layout, const QList<store::Row>& rows, Output& out);
// ... and as its --json object {"layout", "fields", "rows"}.
QJsonObject tableJson(const store::Layout& layout, const QList<store::Row>& rows);

// A usage error of the command run: "nuca-cli row: " + text, and where its usage is described,
// on standard error. Returns kExitUsage.
int usageError(const Args& args, Output& out, const QString& text);

// A failure: the text on standard error as the core words it ("没有这个食物"). Returns
// kExitFailure.
int failure(Output& out, const QString& text);
// A failure of nuca-cli itself: "nuca-cli: " + text on standard error. Returns kExitFailure.
int ownFailure(Output& out, const QString& text);

// The private temporary folder a command works in, so that the program folder is only read;
// nullopt after the message when it cannot be made.
std::optional<QTemporaryDir> privateFolder(Output& out);

// A cell of plain output on one line: tabs and line breaks become blanks.
QString oneLine(QString text);

// The messages of core operations become lines on standard error (their questions are answered
// as if the box were closed: base::NonInteractivePrompter).
void printMessage(base::Prompter::Icon icon, const QString& title, const QString& text);

// Runs nuca-cli with the given arguments (without the program name).
int run(const QStringList& arguments);

// Whether the command of these arguments paints (reports, sheets, labels): it needs a
// QGuiApplication, the others a QCoreApplication.
bool paints(const QStringList& arguments);

// Text of a number in program form.
QString numberCell(double value);

}  // namespace cli
