#pragma once

#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "store/Result.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace record {

class Session;

// A session of its own on a private temporary copy of what a session reads from a program
// folder: Options.ini, SdbFile/ and the user food file when it lives in the program folder. Its
// Working/, Temp_/ and settings are the copy's, so the program folder, and the workspaces of a
// program running on it, are only read. Used where documents are read without touching the
// user's work (nuca-cli, the export to the meal-planning database). The copy is removed with
// the object; the session lives on the thread that made it.
class PrivateSession {
  public:
    // `name` starts the name of the temporary folder ("nuca-cli" gives nuca-cli-XXXXXX).
    PrivateSession(const base::ProgramFolder& program, const QString& name);
    ~PrivateSession();
    PrivateSession(const PrivateSession&) = delete;
    PrivateSession& operator=(const PrivateSession&) = delete;

    // Makes the private folder and copies into it what the session reads at start. The failure
    // names what could not be made or copied.
    store::Status prepare();
    // The private copy (valid after prepare()).
    const base::ProgramFolder& folder() const { return *copy_; }
    const base::ProgramFolder& program() const { return program_; }

    // Starts the session on the copy (see Session::start); false after its message.
    bool start(const QByteArray& standardArchive, base::Prompter& prompter);
    bool started() const { return started_; }
    // The session (after start()).
    Session& session() { return *session_; }

  private:
    base::ProgramFolder program_;
    QString name_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::optional<base::ProgramFolder> copy_;
    std::unique_ptr<Session> session_;
    bool started_ = false;
};

}  // namespace record
