#include "update/FtpListing.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace update {
namespace {

// A listing longer than this is not an update folder.
constexpr qsizetype kMaxListing = 1 << 20;

struct Transfer {
    QByteArray data;
    const std::atomic_bool* cancel = nullptr;
};

size_t collect(char* bytes, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (transfer->data.size() + static_cast<qsizetype>(n) > kMaxListing)
        return 0;  // stops the transfer with an error
    transfer->data.append(bytes, static_cast<qsizetype>(n));
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QByteArray folderUrl(const UpdateServer& server) {
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(server.host);
    url.setPort(server.port);
    QString path = server.folder;
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path);
    return url.toEncoded();
}

}  // namespace

std::optional<QStringList> listFolder(const UpdateServer& server, const FtpTimeouts& timeouts,
                                      const std::atomic_bool* cancel) {
    initialiseCurl();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   curl_easy_cleanup);
    if (!curl)
        return std::nullopt;
    CURL* c = curl.get();
    Transfer transfer;
    transfer.cancel = cancel;
    const QByteArray url = folderUrl(server);
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (!server.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, timeouts.stallSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeouts.stallSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeouts.totalSeconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    if (curl_easy_perform(c) != CURLE_OK)
        return std::nullopt;
    QStringList lines;
    for (const QByteArray& line : transfer.data.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
}

}  // namespace update
