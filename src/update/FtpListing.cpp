/*
 * Runs FTP transfers through libcurl's easy interface: a folder name listing gathered in memory,
 * and a file download written to a QIODevice or to a memory buffer. Each public function fills a
 * Transfer with a take callback that receives the bytes and enforces a size cap, plus the cancel
 * flag and the progress function. perform() builds one easy handle per call with the server's
 * login and the timeouts, and points both the write and the progress callbacks at that Transfer. A
 * false take or a set cancel flag makes libcurl abort, and perform() then returns false.
 */
#include "update/FtpListing.h"

#include <QBuffer>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace update {
namespace {

// A listing longer than this is not an update folder.
constexpr qsizetype kMaxListing = 1 << 20;

// Where the bytes of one transfer go, and what stops it.
struct Transfer {
    // When take returns false, collect reports zero bytes written, which libcurl treats as a write
    // error that ends the transfer.
    std::function<bool(const char*, qint64)> take;  // false: stop with an error
    const std::atomic_bool* cancel = nullptr;
    const std::function<void(qint64, qint64)>* progress = nullptr;
};

// This is libcurl's write callback. Returning any count other than size * count aborts the
// transfer.
size_t collect(char* bytes, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    return transfer->take(bytes, static_cast<qint64>(n)) ? n : 0;
}

// This is libcurl's transfer-info callback, run on the thread inside curl_easy_perform. A nonzero
// return aborts the transfer, and total is 0 while the size is unknown.
int progress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    if (transfer->cancel && transfer->cancel->load())
        return 1;
    if (transfer->progress && *transfer->progress)
        (*transfer->progress)(static_cast<qint64>(received), static_cast<qint64>(total));
    return 0;
}

// call_once runs curl_global_init only once, even when the first transfers start on several
// threads at the same time.
void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The folder is given exactly one leading and one trailing '/'. Folder "pub/nuca" with name
// "a.zip" gives path "/pub/nuca/a.zip", and an empty folder gives "/". Without a name the URL ends
// in '/', naming the folder itself for the listing.
QByteArray url(const UpdateServer& server, const QString& name = QString()) {
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(server.host);
    url.setPort(server.port);
    QString path = server.folder;
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + name);
    return url.toEncoded();
}

enum class Mode { Listing, Download };

// One FTP transfer of `address` with the server's login and the timeouts.
bool perform(const UpdateServer& server, const QByteArray& address, Mode mode,
             const FtpTimeouts& timeouts, Transfer& transfer, curl_off_t maxBytes = 0) {
    initialiseCurl();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   curl_easy_cleanup);
    if (!curl)
        return false;
    CURL* c = curl.get();
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    // The transfer is limited to FTP. NOSIGNAL keeps libcurl from using signals for its timeouts,
    // which matters when transfers run on several threads.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (!server.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    // DIRLISTONLY asks for bare names (NLST) rather than a long listing, and text mode transfers
    // the listing in ASCII.
    if (mode == Mode::Listing) {
        curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 1L);
    } else {
        // Packages are binary; an announcement is read the same way and takes either line end.
        curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
        // MAXFILESIZE refuses a file whose size the server announces as too large. The take
        // callback also caps files whose size is not announced.
        if (maxBytes > 0)
            curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, maxBytes);
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, timeouts.stallSeconds);
    // A transfer that moves less than one byte per second for stallSeconds is aborted, which
    // catches a server that stops in the middle.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeouts.stallSeconds);
    // Zero means no total limit.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeouts.totalSeconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // Without this, libcurl never calls the transfer-info callback, so neither the cancel flag nor
    // progress would be seen.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    return curl_easy_perform(c) == CURLE_OK;
}

// Keeps the name a single path component, so that url() cannot point outside the update folder.
bool bareFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u'\0');
}

}  // namespace

std::optional<QStringList> listFolder(const UpdateServer& server, const FtpTimeouts& timeouts,
                                      const std::atomic_bool* cancel) {
    QByteArray data;
    Transfer transfer;
    transfer.cancel = cancel;
    transfer.take = [&data](const char* bytes, qint64 n) {
        // The cap is checked before appending, so the collected data never exceeds kMaxListing
        // bytes.
        if (data.size() + n > kMaxListing)
            return false;
        data.append(bytes, n);
        return true;
    };
    if (!perform(server, url(server), Mode::Listing, timeouts, transfer))
        return std::nullopt;
    QStringList lines;
    // Splitting on '\n' and then trimming also removes the '\r' of CRLF line ends. Blank lines are
    // dropped.
    for (const QByteArray& line : data.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
}

bool downloadFile(const UpdateServer& server, const QString& name, QIODevice& sink,
                  const DownloadLimits& limits) {
    if (!bareFileName(name) || limits.maxBytes <= 0 || !sink.isWritable())
        return false;
    qint64 received = 0;
    Transfer transfer;
    transfer.cancel = limits.cancel;
    transfer.progress = &limits.progress;
    // received counts only the bytes that were accepted. A short write to the sink also aborts the
    // transfer.
    transfer.take = [&](const char* bytes, qint64 n) {
        // A server that sends more than it may, whatever size it announced, is cut off.
        if (received + n > limits.maxBytes)
            return false;
        received += n;
        return sink.write(bytes, n) == n;
    };
    return perform(server, url(server, name), Mode::Download, limits.timeouts, transfer,
                   static_cast<curl_off_t>(limits.maxBytes));
}

std::optional<QByteArray> downloadFile(const UpdateServer& server, const QString& name,
                                       const DownloadLimits& limits) {
    QBuffer buffer;
    // An open write-only buffer makes the sink writable, as the checks in the call require. On
    // failure the partial bytes are discarded.
    buffer.open(QIODevice::WriteOnly);
    if (!downloadFile(server, name, buffer, limits))
        return std::nullopt;
    return buffer.data();
}

}  // namespace update
