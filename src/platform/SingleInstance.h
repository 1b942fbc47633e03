#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

// One running program per user. The first start holds a lock file and answers on a local
// socket; a later start hands its document path to the first over that socket and ends. The
// lock file names its owner's process, so a lock left by a killed instance is taken over by
// the next start instead of locking the program out.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    enum class Role {
        First,      // this process runs the program and answers later starts
        Second,     // another instance runs and has the document path now; end this one
        Unguarded,  // neither the lock nor the other instance answered: run without the guard
    };

    // Environment variable that replaces the per-user name (tests run their own instances).
    static constexpr const char* kNameVariable = "NUCA_INSTANCE_NAME";

    explicit SingleInstance(QString name = defaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // $NUCA_INSTANCE_NAME, or a name of the current user.
    static QString defaultName();
    const QString& name() const { return name_; }

    // Decides this process's role. A second start waits up to `timeoutMs` for the first
    // instance to take its document path (empty: just come to the front). The first answers
    // only once its event loop runs, after loading its data, which on a busy machine takes
    // seconds: the wait is generous.
    Role claim(const QString& documentPath, int timeoutMs = 30000);
    // Stops answering and gives up the lock, so that a program started now becomes the first
    // instance (a restart).
    void release();

    // Asks the instance running under `name` to end through its own close sequence (which may
    // ask the user to save). True when it took the request; false when none answered.
    static bool requestClose(const QString& name, int timeoutMs = 5000);
    // True while an instance holds the guard of `name` (also one still starting).
    static bool isHeld(const QString& name);

  Q_SIGNALS:
    // A later start asked this instance to come to the front and open `documentPath`, if any.
    void requested(const QString& documentPath);
    // Another program (the installer) asked this instance to end.
    void closeRequested();

  private:
    void answer();
    bool handOver(const QString& documentPath, int timeoutMs);

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace platform
