/*
 * Guards one instance per name with a lock file in the temp folder and a local socket server of
 * the same name. claim takes the lock without waiting, and the holder listens. answer() takes one
 * newline-ended line per connection, acknowledges it with "ok\n" and emits closeRequested or
 * requested. A process that finds the lock held connects as a client through handOver, and
 * requestClose does the same from another program with the close marker. release drops the server
 * before the lock, and the destructor calls it.
 */
#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <utility>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace platform {

namespace {

const QByteArray kAcknowledged = QByteArrayLiteral("ok\n");
// A request line that is no document path: a path never holds a NUL character.
const QByteArray kCloseRequest("\0close", 6);

QString lockPath(const QString& name) {
    return QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral(".lock");
}

// Sends one request line and waits for the acknowledgement.
bool sendLine(QLocalSocket& socket, const QByteArray& line, const QDeadlineTimer& deadline) {
    // The reply is read until a newline or the deadline. The waits use at least 1 ms, so an
    // expired deadline never becomes a zero or negative timeout. Only an exact "ok\n" counts.
    socket.write(line + '\n');
    if (!socket.waitForBytesWritten(qMax<qint64>(1, deadline.remainingTime())))
        return false;
    QByteArray reply;
    while (!reply.endsWith('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(qMax<qint64>(1, deadline.remainingTime())))
            break;
        reply += socket.readAll();
    }
    return reply == kAcknowledged;
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
    release();
}

void SingleInstance::release() {
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}

QString SingleInstance::defaultName() {
    const QString overridden = qEnvironmentVariable(kNameVariable);
    if (!overridden.isEmpty())
        return overridden;
#if defined(Q_OS_UNIX)
    // The user id keeps the lock and socket names of different users apart.
    return QStringLiteral("nuvora-nuca-") + QString::number(::getuid());
#else
    return QStringLiteral("nuvora-nuca-") + qEnvironmentVariable("USERNAME");
#endif
}

SingleInstance::Role SingleInstance::claim(const QString& documentPath, int timeoutMs) {
    lock_ = std::make_unique<QLockFile>(lockPath(name_));
    // Held for the whole run: only a dead owner makes the lock stale, never its age.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        // A socket file left by a killed instance would make listen() fail.
        QLocalServer::removeServer(name_);
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        // If listening fails the lock stays held, so later starts still see the guard but cannot
        // hand over.
        if (!server_->listen(name_))
            return Role::Unguarded;
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
        return Role::First;
    }
    lock_.reset();
    // The lock object is dropped because another process owns the lock.
    return handOver(documentPath, timeoutMs) ? Role::Second : Role::Unguarded;
}

bool SingleInstance::handOver(const QString& documentPath, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // The first instance may hold the lock and not listen yet: try again until the deadline.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name_);
        // Each attempt waits at most 500 ms and is followed by a 100 ms sleep. Once connected, the
        // single send decides the result, with no further retry.
        if (socket.waitForConnected(qMin<qint64>(500, qMax<qint64>(1, deadline.remainingTime()))))
            return sendLine(socket, documentPath.toUtf8(), deadline);
        QThread::msleep(100);
    }
    return false;
}

bool SingleInstance::requestClose(const QString& name, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(qMax<qint64>(1, deadline.remainingTime())))
        return false;
    return sendLine(socket, kCloseRequest, deadline);
}

bool SingleInstance::isHeld(const QString& name) {
    // Getting the lock means no one holds it, so it is given back at once.
    QLockFile lock(lockPath(name));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return true;
    lock.unlock();
    return false;
}

void SingleInstance::answer() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Reads only once a whole line is there; a partial line waits for the next readyRead.
        auto take = [this, socket] {
            if (!socket->canReadLine())
                return;
            // chopped(1) drops the newline. The acknowledgement is sent and the socket closed
            // before the signal, so the sender gets its answer even if the slot runs long.
            const QByteArray line = socket->readLine().chopped(1);
            socket->write(kAcknowledged);
            socket->flush();
            socket->disconnectFromServer();
            if (line == kCloseRequest)
                Q_EMIT closeRequested();
            else
                Q_EMIT requested(QString::fromUtf8(line));
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        // The line may have come with the connection already.
        take();
    }
}

}  // namespace platform
