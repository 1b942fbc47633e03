/*
 * Opens an install source (a payload or an installed folder), checks it, and takes out its map,
 * settings and licence. It then installs: it creates and probes the program folder and streams
 * each mapped member to its target while hashing it. After that it writes the packaged marker,
 * registry values, desktop and menu entries, the file type, and last the checksum file. Every
 * change goes through one Journal, so an early return undoes the run through the journal's
 * destructor, and only the commit() at the very end keeps it. Progress goes 1, then 5 to 86 over
 * the files, then 87, 90, 95 and 100.
 */
#include "installer/InstallEngine.h"

#include "installer/FolderSource.h"
#include "installer/Journal.h"
#include "installer/Messages.h"
#include "installer/UserData.h"

#include "base/Prompter.h"
#include "platform/DesktopEntryAssociation.h"
#include "platform/Registry.h"
#include "settings/Ini.h"
#include "settings/IniDocument.h"
#include "settings/Keys.h"
#include "update/HandOver.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <utility>

namespace installer {

namespace {

// Whether a file that could not be written failed for want of room: the system said so, or the
// folder's file system has (almost) nothing left.
bool diskFull(const QFileDevice& file, const QString& folder) {
    // The device's own error code is trusted first; failing that, a valid and ready disk with less
    // than 64 KiB (65536 bytes) free also counts as full.
    if (file.error() == QFileDevice::ResourceError)
        return true;
    const QStorageInfo disk(folder);
    return disk.isValid() && disk.isReady() && disk.bytesAvailable() < 64 * 1024;
}

namespace msg = messages;

// File progress is the line's index plus 5, capped at 86, so the registration steps own 87 to 100;
// for example, index 0 shows 5 and index 81 or later shows 86.
constexpr int kFirstFileProgress = 5;
constexpr int kLastFileProgress = 86;

QString text(QStringView v) {
    return v.toString();
}

// Entries go out in map order, keyed by target; map lines without a checksum are left out, and
// checksums of targets no longer in the map are dropped.
QByteArray checksumBytes(const PayloadMap& map, const QHash<QString, QString>& sums) {
    settings::IniDocument doc;
    for (const MapLine& line : map.lines()) {
        if (sums.contains(line.target))
            doc.writeString(kChecksumSection, line.target, sums.value(line.target));
    }
    return doc.bytes();
}

QString hex(const QByteArray& digest) {
    return QString::fromLatin1(digest.toHex());
}

// The user's settings with every key of the shipped ones they lack; nullopt when the user's
// file cannot be read.
std::optional<QByteArray> completedSettings(const QString& path, const QByteArray& shipped) {
    QFile f(path);
    // An unreadable user file gives nullopt, and writeFiles then reports the file as unwritten
    // instead of replacing the user's settings.
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    settings::IniDocument user(f.readAll());
    const settings::IniDocument defaults(shipped);
    for (const QString& section : defaults.sectionNames()) {
        for (const QString& key : defaults.keyNames(section)) {
            // Only absent keys are added, so a key the user already has keeps the user's value; a
            // shipped key without a value is written as an empty string.
            if (!user.hasKey(section, key))
                user.writeString(section, key, defaults.value(section, key).value_or(QString()));
        }
    }
    return user.bytes();
}

// "Options.ini.20261213-214512.bak"; an earlier backup of the same second is never replaced.
QString datedBackupPath(const QString& path) {
    const QString stem = path + QLatin1Char('.') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString backup = stem + QStringLiteral(".bak");
    // When the name for this second is taken, stem-2.bak is tried, then stem-3.bak, and so on
    // until one is free.
    for (int n = 2; QFileInfo::exists(backup); ++n)
        backup = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".bak");
    return backup;
}

}  // namespace

InstallEngine::InstallEngine(base::Prompter& prompter, platform::Registry& registry,
                             DesktopPlaces places, QObject* parent)
    : QObject(parent), prompter_(prompter), registry_(registry), places_(std::move(places)) {}

InstallEngine::~InstallEngine() = default;

bool InstallEngine::open(const QString& payloadPath) {
    std::optional<Payload> payload = Payload::open(payloadPath);
    // Reset so that a payload never inherits the packaged state of an earlier openFolder().
    packagedSource_ = false;
    return openSource(payload ? std::make_unique<Payload>(std::move(*payload)) : nullptr,
                      text(msg::kPayloadDamaged));
}

bool InstallEngine::openFolder(const QString& folder) {
    std::optional<FolderSource> source = FolderSource::open(folder);
    packagedSource_ = update::isPackaged(folder);
    if (packagedSource_) {
        QFile marker(folder + QLatin1Char('/') + update::kPackagedMarker);
        // The marker's bytes are kept so that install() can write the same marker into the copy;
        // an unreadable marker is written as an empty file.
        packagedMarker_ = marker.open(QIODevice::ReadOnly) ? marker.readAll() : QByteArray();
    }
    return openSource(source ? std::make_unique<FolderSource>(std::move(*source)) : nullptr,
                      text(msg::kFolderIncomplete).arg(folder));
}

bool InstallEngine::openSource(std::unique_ptr<InstallSource> source, const QString& damaged) {
    // The old source is dropped first, so after a failed open install() has no source and returns
    // false.
    source_.reset();
    if (!source || !source->verify()) {
        prompter_.error(damaged);
        return false;
    }
    // The three small resources are matched case-insensitively and stored under their canonical
    // names; no other member is read here.
    QHash<QString, QByteArray> small;
    const QStringList wanted = {QString::fromUtf16(kMapResource),
                                QString::fromUtf16(kSettingsResource),
                                QString::fromUtf16(kLicenceResource)};
    const bool read = source->forEach([&](const QString& name, const auto& readData) {
        for (const QString& w : wanted) {
            if (name.compare(w, Qt::CaseInsensitive) != 0)
                continue;
            QByteArray bytes;
            if (!readData([&bytes](const char* data, qsizetype size) {
                    bytes.append(data, size);
                    return true;
                }))
                return false;
            small.insert(w, bytes);
        }
        return true;
    });
    std::optional<PayloadMap> map;
    if (read)
        map = PayloadMap::parse(small.value(wanted.at(0)));
    // The map and the settings are required; a missing licence only yields an empty SQXY.txt.
    if (!read || !map || map->lines().isEmpty() || !small.contains(wanted.at(1))) {
        prompter_.error(damaged);
        return false;
    }
    source_ = std::move(source);
    map_ = *map;
    settings_ = SetupSettings::fromBytes(small.value(wanted.at(1)));

    // The work folder is best effort: if it cannot be created, or a file in it cannot be written,
    // the open still succeeds.
    work_ =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/nucaqSetup-XXXXXX"));
    if (work_->isValid()) {
        const QList<std::pair<QString, QByteArray>> files = {
            {QStringLiteral("ucaqSetup.log"), small.value(wanted.at(0))},
            {QStringLiteral("ucaqSetup.ini"), small.value(wanted.at(1))},
            {QStringLiteral("SQXY.txt"), small.value(wanted.at(2))},
        };
        for (const auto& [name, bytes] : files) {
            QFile f(work_->filePath(name));
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        }
    }
    return true;
}

QString InstallEngine::workFolder() const {
    return work_ ? work_->path() : QString();
}

QString InstallEngine::licenceText() const {
    QFile f(workFolder() + QStringLiteral("/SQXY.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString InstallEngine::installedSerial() const {
    return registry_
        .value(settings::keys::kShellKey.toString() + QStringLiteral("\\Serial"),
               QStringLiteral("Serial"))
        .value_or(QString());
}

InstalledBuild InstallEngine::installedBuild() const {
    const QString serial = installedSerial();
    QString folder = registry_
                         .value(settings::keys::kShellKey.toString() + QLatin1Char('\\') +
                                    settings::keys::kProgramPathKey.toString(),
                                settings::keys::kProgramPathValue.toString())
                         .value_or(QString());
    // None unless a serial and a folder are both recorded and the folder holds this setup's
    // program file.
    if (serial.isEmpty() || folder.isEmpty() ||
        !QFileInfo::exists(folder + QLatin1Char('/') + settings_.programFile))
        return InstalledBuild::None;
    bool ok = false;
    // The installed serial is read as a double and this setup's as an int: installed "12.5"
    // against setup "12" gives Newer, and "12.0" gives Same. A non-numeric installed serial gives
    // None, while a non-numeric setup serial counts as 0.
    const double installed = serial.toDouble(&ok);
    const int mine = settings_.serial.toInt();
    if (!ok)
        return InstalledBuild::None;
    if (installed == mine)
        return InstalledBuild::Same;
    return installed > mine ? InstalledBuild::Newer : InstalledBuild::Older;
}

QString InstallEngine::displayPath(const QString& folder, const QString& relative) {
    const QString whole = folder + QLatin1Char('/') + relative;
    // Only the folder is cut; the relative part is never shortened, so a long relative path can
    // still make the label 46 characters or more.
    if (whole.size() < 46)
        return whole;
    return folder.left(17) + QStringLiteral(".../") + relative;
}

bool InstallEngine::markFirstStart(const QString& programFolder) {
    return settings::Ini(programFolder + QStringLiteral("/Options.ini"))
        .write(settings::keys::kReset, u"88");
}

void InstallEngine::cancel() {
    cancelRequested_ = true;
}

void InstallEngine::setProgress(int value) {
    Q_EMIT progressChanged(value);
}

void InstallEngine::setLabel(const QString& text) {
    Q_EMIT labelChanged(text);
}

bool InstallEngine::cancelled() {
    // The progress window's cancel button is answered between two files.
    QCoreApplication::processEvents();
    return cancelRequested_;
}

bool InstallEngine::writeText(Journal& journal, const QString& path, const QByteArray& bytes,
                              bool executable) {
    // Parents and the old file are recorded before writing, so rollback deletes the new file,
    // restores the old one and removes the created folders; QSaveFile replaces the target only on
    // a successful commit.
    if (!journal.makePath(QFileInfo(path).path()) || !journal.willWrite(path))
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return false;
    if (executable)
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return true;
}

bool InstallEngine::install(const InstallChoices& choices) {
    if (!source_)
        return false;
    // Cleared so that a cancel from an earlier run does not stop this one.
    cancelRequested_ = false;
    // A relative choice is resolved against the current directory after "." and ".." are removed.
    const QString folder = QDir(QDir::cleanPath(choices.programFolder)).absolutePath();
    setProgress(1);
    setLabel(displayPath(folder, settings_.programFile));

    // The journal lives until install() returns; every return before commit() runs its destructor,
    // which rolls back everything recorded so far.
    Journal journal(folder + QStringLiteral("/.nucaqSetup-undo"));
    if (!QFileInfo(folder).isDir()) {
        setLabel(text(msg::kMainFiles));
        // Only a folder that is missing is created, and through the journal, so rollback removes
        // it and any parents it made but never a folder the user already had.
        if (!journal.makePath(folder)) {
            prompter_.error(text(msg::kCreateMainFolder) + QLatin1Char(' ') + folder +
                            text(msg::kFailed));
            return false;
        }
    }
    {
        // A temporary file, removed when the block ends, proves the folder writable before any
        // member is touched.
        QTemporaryFile probe(folder + QStringLiteral("/.nucaqSetup-XXXXXX"));
        if (!probe.open()) {
            prompter_.error(text(msg::kFolderNotWritable).arg(folder));
            return false;
        }
    }
    // This table is where writeFiles starts; each written file replaces its own entry.
    QHash<QString, QString> checksums = readChecksums(folder);
    if (!writeFiles(folder, journal, &checksums))
        return false;
    // The copy of a packaged installation is updated by the package as well.
    if (packagedSource_ &&
        !writeText(journal, folder + QLatin1Char('/') + update::kPackagedMarker, packagedMarker_)) {
        prompter_.error(
            text(msg::kFileNotWritten).arg(folder + QLatin1Char('/') + update::kPackagedMarker));
        return false;
    }
    // registerProgram returns false for both failure and cancel; the flag decides which message is
    // shown.
    if (!registerProgram(choices, folder, journal)) {
        if (cancelRequested_)
            prompter_.inform(text(msg::kCancelled));
        else
            prompter_.error(text(msg::kRegistrationFailed));
        return false;
    }
    // The checksum file comes after registration, so any earlier failure leaves none behind, and a
    // failure here still undoes the whole run.
    if (!writeText(journal, folder + QLatin1Char('/') + QString::fromUtf16(kChecksumFile),
                   checksumBytes(map_, checksums))) {
        prompter_.error(text(msg::kRegistrationFailed));
        return false;
    }
    // The only point where the run's changes are kept.
    journal.commit();
    setLabel(QString());
    return true;
}

bool InstallEngine::writeFiles(const QString& folder, Journal& journal,
                               QHash<QString, QString>* checksums) {
    // A snapshot of the table before this run, so "recorded" never includes entries inserted
    // during the walk.
    const QHash<QString, QString> recorded = *checksums;
    bool failed = false;
    const bool read = source_->forEach([&](const QString& resource, const auto& readData) {
        const MapLine* line = map_.find(resource);
        // A member the map does not list is passed over without a progress step.
        if (!line)
            return true;
        // The line's position in the map; it drives the progress value.
        const int index = int(line - map_.lines().constData());
        const QString path = folder + QLatin1Char('/') + line->target;
        const QString sub = QFileInfo(line->target).path();
        // A target directly in the folder has the path "."; a sub-folder is created only when
        // missing, through the journal.
        if (sub != QLatin1String(".") && !QFileInfo(folder + QLatin1Char('/') + sub).isDir()) {
            const QString label = text(msg::kCreateFolder) + QLatin1Char(' ') + sub;
            setLabel(label);
            if (!journal.makePath(folder + QLatin1Char('/') + sub)) {
                prompter_.error(label + text(msg::kFailed));
                return true;  // that file is skipped, the run goes on
            }
        }
        setLabel(displayPath(folder, line->target));

        QCryptographicHash hash(QCryptographicHash::Sha256);
        const bool exists = QFileInfo::exists(path);
        // An existing settings file is merged, existing user data is left alone, and everything
        // else, including a settings or data file not yet present, is overwritten.
        if (exists && isSettingsFile(line->target)) {
            // The user's settings stay: a dated copy first, then only the missing keys added.
            QByteArray shipped;
            if (!readData([&shipped](const char* data, qsizetype size) {
                    shipped.append(data, size);
                    return true;
                }))
                return false;
            shippedOptions_ = shipped;
            const QString backup = datedBackupPath(path);
            const std::optional<QByteArray> completed = completedSettings(path, shipped);
            // The backup is registered with the journal before the copy, so rollback deletes it.
            // writeText then moves the original aside, so rollback brings back the user's file
            // unchanged.
            if (!completed || !journal.willWrite(backup) || !QFile::copy(path, backup) ||
                !writeText(journal, path, *completed)) {
                prompter_.error(text(msg::kFileNotWritten).arg(path));
                failed = true;
                return false;
            }
            // Measured against what was shipped, the user's settings count as changed, so the
            // uninstaller keeps them.
            if (!recorded.contains(line->target))
                checksums->insert(line->target, hex(QCryptographicHash::hash(
                                                    shipped, QCryptographicHash::Sha256)));
        } else if (exists && isUserData(line->target)) {
            // The user's data stay as they are; the checksum of what was installed stays known.
            if (!readData([&hash](const char* data, qsizetype size) {
                    hash.addData(QByteArrayView(data, size));
                    return true;
                }))
                return false;
            // An earlier record wins, so a kept user-data file keeps the checksum from when it was
            // first installed.
            if (!recorded.contains(line->target))
                checksums->insert(line->target, hex(hash.result()));
        } else {
            QSaveFile out(path);
            // Hashing and writing happen in one pass over the data; a short write makes the
            // callback return false, which stops the reader, and the file is never committed.
            bool written = journal.willWrite(path) && out.open(QIODevice::WriteOnly) &&
                           readData([&](const char* data, qsizetype size) {
                               hash.addData(QByteArrayView(data, size));
                               return out.write(data, size) == size;
                           }) &&
                           out.commit();
            // `failed` marks that a message has been shown, so the code after the walk does not
            // add the damaged-payload message.
            if (!written) {
                // A full disk is said as such, also for the program file, which otherwise
                // fails when the running program holds it.
                prompter_.error(diskFull(out, folder) ? text(msg::kDiskFull).arg(path)
                                : line->target == settings_.programFile
                                    ? text(msg::kProgramInUse)
                                    : text(msg::kFileNotWritten).arg(path));
                failed = true;
                return false;
            }
            // The type is compared case-insensitively; only such members become executable for
            // everyone.
            if (line->type.compare(QLatin1String("exename"), Qt::CaseInsensitive) == 0)
                QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner |
                                                QFileDevice::ExeGroup | QFileDevice::ExeOther);
            // A file written in this run always gets the checksum of the bytes just written.
            checksums->insert(line->target, hex(hash.result()));
        }
        setProgress(qMin(kLastFileProgress, index + kFirstFileProgress));
        // Cancel is checked once per member, after its file is finished.
        return !cancelled();
    });
    if (read)
        return true;
    // A stop that was neither a cancel nor a reported write failure came from reading the source,
    // so it is blamed on a damaged payload.
    if (cancelRequested_)
        prompter_.inform(text(msg::kCancelled));
    else if (!failed)
        prompter_.error(text(msg::kPayloadDamaged));
    return false;
}

bool InstallEngine::registerProgram(const InstallChoices& choices, const QString& folder,
                                    Journal& journal) {
    setLabel(text(msg::kUninstaller));
    // Each value is set through the journal, which reads the old value first so that rollback can
    // restore or delete it.
    for (const RegistryValue& v : uninstallEntry(settings_, folder))
        if (!journal.setValue(registry_, v.subkey, v.name, v.data))
            return false;
    setProgress(87);
    if (cancelled())
        return false;

    setLabel(text(msg::kDesktopLink));
    // The desktop link is written with the owner's execute bit; without the choice this step only
    // moves the progress on.
    if (choices.desktopLink && !writeText(journal, desktopLinkPath(places_, settings_),
                                          desktopLinkEntry(settings_, folder), true))
        return false;
    setProgress(90);
    if (cancelled())
        return false;

    setLabel(text(msg::kProgramGroup));
    // Both menu entries are needed; if the first fails, the second is not written.
    if (choices.menuEntries &&
        (!writeText(journal, uninstallerEntryPath(places_), uninstallerEntry(settings_, folder)) ||
         !writeText(journal, licenceEntryPath(places_), licenceEntry(settings_, folder))))
        return false;
    setProgress(95);
    if (cancelled())
        return false;

    setLabel(text(msg::kRegistry));
    for (const RegistryValue& v : programKeys(settings_, folder))
        if (!journal.setValue(registry_, v.subkey, v.name, v.data))
            return false;
    // A packaged source skips the file type here.
    if (!packagedSource_ && !registerFileType(choices, folder, journal))
        return false;
    setProgress(100);
    return !cancelled();
}

// The document type: the MIME package and the program's desktop entry, which is also its menu
// entry (hidden from the menu when no menu entries were asked for). A packaged installation has
// them system-wide from its package.
bool InstallEngine::registerFileType(const InstallChoices& choices, const QString& folder,
                                     Journal& journal) {
    platform::DesktopEntryAssociation association(places_.dataHome, places_.refreshCaches);
    const QString extension = QStringLiteral(".Uca");
    const QString entryPath = association.desktopEntryPath();
    // Both folders and both files are recorded before registerExtension writes them, so rollback
    // removes the MIME package and the desktop entry.
    if (!journal.makePath(QFileInfo(association.mimePackagePath(extension)).path()) ||
        !journal.makePath(QFileInfo(entryPath).path()) ||
        !journal.willWrite(association.mimePackagePath(extension)) ||
        !journal.willWrite(entryPath) ||
        !association.registerExtension(extension,
                                       folder + QLatin1Char('/') + settings_.programFile))
        return false;
    if (!choices.menuEntries) {
        QFile entry(entryPath);
        // The appended line changes a file already recorded by willWrite above, so rollback still
        // removes the whole entry.
        if (!entry.open(QIODevice::Append) || entry.write("NoDisplay=true\n") < 0)
            return false;
    }
    return true;
}

}  // namespace installer
