/*
 * Parses a nuca-cli command line and runs the matching command. The command is chosen by the
 * longest word list that starts the arguments. The remaining arguments are split into options,
 * checked against the global and command specs, and positionals, checked against the command's
 * bounds. Output writes UTF-8 bytes straight to stdout and stderr with fwrite. Helpers build
 * commands, report failures and make the private temporary folder that commands work in.
 */
#include "cli/Cli.h"

#include "base/Numbers.h"
#include "cli/Messages.h"
#include "nutrition/Messages.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace cli {

QString Args::value(const QString& option, const QString& fallback) const {
    const QStringList v = options.value(option);
    // Returns the last value given. A non-repeatable option holds only one value anyway, because
    // run() clears it before storing each new one.
    return v.isEmpty() ? fallback : v.last();
}

QString Args::path(qsizetype i) const {
    // Callers index within the bounds that run() already checked against minArgs, so at(i) exists.
    return QDir::current().absoluteFilePath(positional.at(i));
}

QString Args::programDir() const {
    const QString dir = value(QStringLiteral("--program"));
    if (!dir.isEmpty())
        return QDir(dir).absolutePath();
    return QCoreApplication::applicationDirPath();
}

void Output::line(const QString& text) {
    raw(text.toUtf8() + '\n');
}

void Output::raw(const QByteArray& bytes) {
    // Writes the bytes as they are, without conversion, so the output stays UTF-8 whatever the
    // console's locale.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void Output::row(const QStringList& cells) {
    line(cells.join(QLatin1Char('\t')));
}

void Output::json(const QJsonDocument& document) {
    raw(document.toJson(QJsonDocument::Indented));
}

void Output::error(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

QString numberCell(double value) {
    return base::numberText(value);
}

QString oneLine(QString text) {
    // For example, "a\tb\nc" becomes "a b c", so a cell can neither split a row nor add a column.
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

Command command(const QString& words, const QString& usage, int minArgs, int maxArgs, Runner run,
                const QString& summary, const QList<OptionSpec>& options) {
    Command c;
    // Split on single spaces: "archive list" gives {"archive", "list"}, which run() compares word
    // by word with the arguments.
    c.words = words.split(QLatin1Char(' '));
    c.usage = usage;
    c.summary = summary;
    c.options = options;
    c.minArgs = minArgs;
    c.maxArgs = maxArgs;
    c.run = std::move(run);
    return c;
}

int failure(Output& out, const QString& text) {
    out.error(text);
    return kExitFailure;
}

int ownFailure(Output& out, const QString& text) {
    return failure(out, messages::kPrefix + text);
}

std::optional<QTemporaryDir> privateFolder(Output& out) {
    // QTemporaryDir replaces the X's with a unique name and, by default, removes the folder with
    // its contents when the object is destroyed.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/nuca-cli-XXXXXX"));
    if (!folder.isValid()) {
        ownFailure(out, nutrition::messages::kScratchFolderNotCreated);
        return std::nullopt;
    }
    return folder;
}

void printMessage(base::Prompter::Icon, const QString&, const QString& text) {
    // The icon and title are dropped; only the message text reaches standard error.
    Output().error(text);
}

namespace {

const QList<OptionSpec>& globalOptions() {
    static const QList<OptionSpec> kGlobal = {
        {QStringLiteral("--program"), true},
        {QStringLiteral("--json"), false},
        {QStringLiteral("--help"), false},
        {kUserFoodsOption, true},
    };
    return kGlobal;
}

QList<Command> allCommands() {
    // This order is the order of the help listing.
    QList<Command> all;
    all += archiveCommands();
    all += tableCommands();
    all += foodsCommands();
    all += nutritionCommands();
    all += documentCommands();
    all += dishCommands();
    all += queryCommands();
    all += updateCommands();
    all += exchangeCommands();
    return all;
}

void printHelp(Output& out, const QList<Command>& commands) {
    out.line(
        QStringLiteral("usage: nuca-cli COMMAND [ARGS] [--program DIR] [--json] "
                       "[--user-foods FILE.Cfk]"));
    out.line(
        QStringLiteral("      --user-foods: the working food table of every command that "
                       "reads foods is the standard"));
    out.line(
        QStringLiteral("      foods plus this user food file instead of the one of "
                       "Options.ini; a bad file is an error."));
    out.line(QString());
    for (const Command& c : commands) {
        QString optionText;
        for (const OptionSpec& o : c.options) {
            // An option that takes a value is listed as "[--title VALUE]", and a flag as
            // "[--no-list]".
            optionText += QStringLiteral(" [") + o.name +
                          (o.takesValue ? QStringLiteral(" VALUE]") : QStringLiteral("]"));
        }
        out.line(QStringLiteral("  nuca-cli ") + c.words.join(QLatin1Char(' ')) + QLatin1Char(' ') +
                 c.usage + optionText);
        if (!c.summary.isEmpty())
            out.line(QStringLiteral("      ") + c.summary);
    }
}

// A command line that names no command.
int commandError(Output& out, const QString& text) {
    out.error(messages::kPrefix + text);
    out.error(messages::kSeeHelp);
    return kExitUsage;
}

}  // namespace

bool paints(const QStringList& arguments) {
    const QString first = arguments.value(0);
    const QString second = arguments.value(1);
    // Only the first two arguments are inspected; options placed before them would hide a painting
    // command.
    return first == QStringLiteral("report") || first == QStringLiteral("label") ||
           (first == QStringLiteral("dishes") &&
            (second == QStringLiteral("sheet") || second == QStringLiteral("labels")));
}

int usageError(const Args& args, Output& out, const QString& text) {
    out.error(messages::commandPrefix(args.command) + text);
    out.error(messages::seeCommandHelp(args.command));
    return kExitUsage;
}

int run(const QStringList& arguments) {
    Output out;
    const QList<Command> commands = allCommands();
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") ||
        arguments.first() == QLatin1String("help")) {
        printHelp(out, commands);
        // A bare nuca-cli prints the help text but exits with the usage code. An explicit help
        // request exits 0.
        return arguments.isEmpty() ? kExitUsage : kExitOk;
    }

    // The longest command whose words start the argument list.
    const Command* command = nullptr;
    for (const Command& c : commands) {
        if (arguments.size() < c.words.size())
            continue;
        if (arguments.mid(0, c.words.size()) != c.words)
            continue;
        // The more words a command has, the more it wins. If both "x" and "x y" were commands, "x
        // y z" runs "x y" with "z" as its argument.
        if (!command || c.words.size() > command->words.size())
            command = &c;
    }
    if (!command)
        return commandError(out, messages::noCommand(arguments.join(QLatin1Char(' '))));

    QList<OptionSpec> known = globalOptions();
    known += command->options;
    Args args;
    args.command = command->words.join(QLatin1Char(' '));
    bool optionsEnded = false;
    for (qsizetype i = command->words.size(); i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // After "--", every argument is positional, even one that starts with "--".
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && a.startsWith(QLatin1String("--"))) {
            QString name = a;
            QString inlineValue;
            bool hasInline = false;
            const qsizetype eq = a.indexOf(QLatin1Char('='));
            // "--title=Week" splits into the name "--title" and the value "Week". The value may be
            // empty, as in "--title=".
            if (eq > 0) {
                name = a.left(eq);
                inlineValue = a.mid(eq + 1);
                hasInline = true;
            }
            const OptionSpec* option = nullptr;
            // The last spec with this name wins, so a command option listed after the globals
            // overrides a global one of the same name.
            for (const OptionSpec& s : known) {
                if (s.name == name)
                    option = &s;
            }
            if (!option)
                return usageError(args, out, messages::noOption(name));
            if (option->takesValue) {
                QString v;
                if (hasInline) {
                    v = inlineValue;
                } else {
                    if (i + 1 >= arguments.size())
                        return usageError(args, out, messages::optionNeedsValue(name));
                    // The next argument is taken as the value even if it starts with "--".
                    v = arguments.at(++i);
                }
                if (!option->repeatable)
                    args.options[name].clear();
                args.options[name] << v;
            } else {
                if (hasInline)
                    return usageError(args, out, messages::optionTakesNoValue(name));
                // operator[] creates an empty entry, which is enough for has() to report the flag.
                args.options[name];
            }
            continue;
        }
        args.positional << a;
    }
    // --help is checked only after every argument has been parsed, so an unknown option still
    // fails first, but the argument-count check is skipped.
    if (args.has(QStringLiteral("--help"))) {
        printHelp(out, {*command});
        return kExitOk;
    }
    if (args.positional.size() < command->minArgs ||
        (command->maxArgs >= 0 && args.positional.size() > command->maxArgs)) {
        return usageError(args, out, messages::usage(args.command, command->usage));
    }
    return command->run(args, out);
}

}  // namespace cli
