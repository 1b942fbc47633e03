#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace installer {

// One line of the payload map: which resource of the payload goes to which file.
struct MapLine {
    QString resource;  // the member of the payload archive ("FileExe")
    QString type;      // the resource type ("exename", "DBname", "txtname")
    QString target;    // path below the program folder, "/" between folders ("CYLib/CYBaseM.dat")
};

// The payload map (Setup.log): one line per file, three fields separated by single blanks,
// the target being the rest of the line, in GBK.
class PayloadMap {
  public:
    PayloadMap() = default;
    explicit PayloadMap(QList<MapLine> lines) : lines_(std::move(lines)) {}

    // Nullopt when a line has fewer than three fields or a target that leaves the folder
    // (absolute, "..", empty parts).
    static std::optional<PayloadMap> parse(const QByteArray& bytes);
    QByteArray bytes() const;

    const QList<MapLine>& lines() const { return lines_; }
    // The line of a resource (names compare ignoring case); null when there is none.
    const MapLine* find(const QString& resource) const;
    const MapLine* findTarget(const QString& target) const;

  private:
    QList<MapLine> lines_;
};

// A target path is usable when it is relative, uses "/" and holds no empty, "." or ".." part.
bool isSafeTarget(const QString& target);

}  // namespace installer

namespace installer {
// The members every payload carries under these names.
inline constexpr const char16_t* kMapResource = u"FileTxt5";       // Setup.log
inline constexpr const char16_t* kSettingsResource = u"FileTxt6";  // Setup.ini
inline constexpr const char16_t* kLicenceResource = u"FileTxt4";   // 用户授权协议.txt
}  // namespace installer
