#pragma once

#include "archive/Archive.h"
#include "base/Prompter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sodium.h>

#include <utility>

// What a publisher of builds does, for the updater tests: a key pair of its own, announcements
// signed with it, and packages of our archive format.
namespace test {

struct Keys {
    Keys() {
        EXPECT_GE(sodium_init(), 0);
        publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    QByteArray sign(const QByteArray& text) const {
        QByteArray s(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(s.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(text.constData()),
                             static_cast<unsigned long long>(text.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return s;
    }
    // The PublicKey setting.
    QString publicKeyHex() const { return QString::fromLatin1(publicKey.toHex()); }

    QByteArray publicKey;
    QByteArray secretKey;
};

// The announcement of `package` as a publisher writes it, signed with `keys`.
inline QByteArray announce(const Keys& keys, const QByteArray& package, const QString& name,
                           const char* lineEnd = "\n") {
    const QByteArray body =
        "package=" + name.toUtf8() + "\nsize=" + QByteArray::number(package.size()) +
        "\nsha256=" + QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex() + "\n";
    QByteArray text = body + "signature=" + keys.sign(body).toHex() + "\n";
    return text.replace("\n", lineEnd);
}

// A package of (stored name, content) members.
inline QByteArray makePackage(const QList<std::pair<QString, QByteArray>>& members) {
    QTemporaryDir dir;
    QList<archive::Source> sources;
    int n = 0;
    for (const auto& [name, content] : members) {
        const QString file = dir.filePath(QStringLiteral("src%1").arg(n++));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        sources.append({file, name});
    }
    const QString target = dir.filePath(QStringLiteral("update.pkg"));
    base::NonInteractivePrompter quiet;
    archive::PackOptions options;
    options.title = QStringLiteral("update");
    EXPECT_TRUE(archive::pack(sources, target, options, quiet));
    QFile packed(target);
    return packed.open(QIODevice::ReadOnly) ? packed.readAll() : QByteArray();
}

}  // namespace test
