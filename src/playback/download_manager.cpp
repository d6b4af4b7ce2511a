/*
 * Keeps the list of downloads and moves them one at a time from HTTP to files, with m_run holding
 * the state of the single transfer. runOrQueue starts a run, sendRequest asks for the bytes still
 * missing, readHeaders decides whether the answer continues the file, and pump hands chunks to a
 * writer that works on the m_disk thread. Completion, pause, cancel and failure all go through
 * stopRun, which drops the network reply, and then settleRun, which runs once the file is closed,
 * saves the index and starts the next queued entry. Entries are looked up again by id because the
 * list can change between signals.
 */
#include "playback/download_manager.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/failure_log.h"
#include "core/preferences_store.h"
#include "core/secure_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_model.h"
#include "data/http_fetcher.h"
#include "playback/download_file_writer.h"
#include "playback/download_index_writer.h"
#include "playback/download_naming.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace tovik {

namespace {

// The reply buffers at most 1 MiB; once that is full Qt stops reading the socket, which is what
// lets pump hold the server back by not reading. Chunks of 256 KiB keep each hand-over to the
// writer small.
constexpr qint64 kReadBufferBytes = 1 << 20;
constexpr qint64 kChunkBytes = 256 << 10;
// Past this much waiting for the disk the socket is left unread, so a slow
// disk slows the transfer instead of filling the memory.
constexpr qint64 kMaxPendingBytes = 8 << 20;

// raise and clone are repeated here because only this class knows its full type; a base version
// would throw or copy just the base part, and a handler for this type would miss it.
class UnsupportedAddressError : public UserFacingError {
public:
    using UserFacingError::UserFacingError;
    const char *typeName() const override { return "UnsupportedAddressError"; }
    void raise() const override { throw *this; }
    UnsupportedAddressError *clone() const override { return new UnsupportedAddressError(*this); }
};

struct ContentRange {
    qint64 start = -1;  // -1 for "*"
    qint64 total = -1;  // -1 for "*"
};

// "bytes 100-199/1000" or "bytes */1000".
ContentRange parseContentRange(const QByteArray &header)
{
    static const QRegularExpression form(QStringLiteral("^\\s*bytes\\s+(?:(\\d+)-\\d+|\\*)/(\\d+|\\*)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return {};
    bool ok = false;
    ContentRange range;
    if (const qint64 start = match.captured(1).toLongLong(&ok); ok)
        range.start = start;
    if (const qint64 total = match.captured(2).toLongLong(&ok); ok)
        range.total = total;
    return range;
}

// What If-Range may name: a strong entity tag, else the modification date.
QString validatorOf(const QNetworkReply &reply)
{
    const QByteArray tag = reply.rawHeader("ETag").trimmed();
    // A weak tag (W/) promises only equivalent content, not equal bytes, so it cannot vouch for
    // joining two parts of a file. With neither header the result is empty and sendRequest leaves
    // If-Range out.
    if (!tag.isEmpty() && !tag.startsWith("W/"))
        return QString::fromLatin1(tag);
    return QString::fromLatin1(reply.rawHeader("Last-Modified").trimmed());
}

// A missing file and an empty one both give 0, and for both the download begins at the first byte.
qint64 fileLength(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

}  // namespace

// The state of the transfer in hand; m_run exists from runOrQueue until settleRun, so a non-null
// m_run means the slot is taken even while the file is only being closed. headersRead and held are
// set anew for each request, while restarted stays set for the whole run. The writer is null until
// readHeaders accepts an answer.
struct DownloadManager::Run {
    QString id;
    QString path;
    qint64 held = 0;  // bytes the file had when the request went out
    QNetworkReply *reply = nullptr;
    DownloadFileWriter *writer = nullptr;
    bool headersRead = false;
    bool restarted = false;
    bool ending = false;  // waiting for the file to close
    bool removeWhenClosed = false;  // removed by the viewer while closing
    qint64 lastNoticeMs = 0;
};

DownloadManager::DownloadManager(SecureStore &secure, PreferencesStore &preferences, const SettingsService &settings,
                                 const Clock &clock, QObject *parent)
    : QObject(parent), m_secure(secure), m_preferences(preferences), m_settings(settings), m_clock(clock),
      m_indexWriter(std::make_unique<DownloadIndexWriter>(secure, kIndexKey))
{
    m_disk.setObjectName(QStringLiteral("download-disk"));
    m_disk.start();
    connect(m_indexWriter.get(), &DownloadIndexWriter::saved, this, [this](bool ok) {
        if (ok)
            return;
        // The downloads themselves are fine; only their list may be older after a restart.
        const QString message = tovik::tr(QStringLiteral("downloads_list_could_not_saved"));
        FailureLog::instance().recordFailure(message, QStringLiteral("DownloadIndexWriter"));
        emit indexSaveFailed(message);
    });
}

DownloadManager::~DownloadManager()
{
    // The writer is deleted on its own thread, and the blocking call waits for that. This must
    // come before quit(): without a running event loop on m_disk the call would never return.
    if (m_run) {
        dropReply();
        if (DownloadFileWriter *writer = std::exchange(m_run->writer, nullptr))
            QMetaObject::invokeMethod(
                writer, [writer] { delete writer; }, Qt::BlockingQueuedConnection);
    }
    m_disk.quit();
    m_disk.wait();
}

void DownloadManager::startDownload(const CatalogItem &item, const QString &subtitle)
{
    if (item.isEmpty(ItemText::url))
        return;
    if (const DownloadEntry *existing = find(item.id())) {
        resumeDownload(existing->id);
        return;
    }
    // A queued download may have no file yet, so the paths already promised to other entries count
    // as taken too.
    QStringList taken;
    for (const DownloadEntry &entry : std::as_const(m_entries))
        taken.append(entry.path);
    DownloadEntry entry;
    entry.id = item.id();
    entry.name = item.name();
    entry.subtitle = subtitle;
    entry.url = item.url();
    entry.path = freeDownloadPath(downloadsFolder(), downloadFileName(item), taken);
    entry.kind = item.type() == CatalogType::episode ? DownloadKind::episode : DownloadKind::movie;
    entry.logo = item.logo();
    entry.categoryId = item.categoryId();
    entry.status = DownloadStatus::queued;  // runOrQueue tells whether it runs at once
    m_entries.append(entry);
    emit changed();
    saveDownloadIndex();
    // The element in the list is passed, not the local copy, because runOrQueue changes the status
    // in place.
    runOrQueue(m_entries.last());
}

void DownloadManager::resumeDownload(const QString &id)
{
    DownloadEntry *entry = find(id);
    if (!entry || entry->status == DownloadStatus::running || entry->status == DownloadStatus::done)
        return;
    runOrQueue(*entry);
}

void DownloadManager::pauseDownload(const QString &id)
{
    DownloadEntry *entry = find(id);
    if (!entry)
        return;
    // A queued entry has no transfer, so a change of status is enough. A running one is left alone
    // once its run is ending: the outcome is already decided and only the file remains to be
    // closed.
    if (entry->status == DownloadStatus::queued) {
        entry->status = DownloadStatus::paused;
        emit changed();
        saveDownloadIndex();
    } else if (entry->status == DownloadStatus::running && m_run && m_run->id == id && !m_run->ending) {
        stopRun(RunEnd::paused);
    }
}

void DownloadManager::removeOrCancelDownload(const QString &id)
{
    // After a cancel the run keeps its id until the file is closed, though the entry is already
    // gone; find(id) tells that case apart, and deleteDownload then finds nothing to do.
    if (m_run && m_run->id == id && find(id)) {
        if (!m_run->ending)
            stopRun(RunEnd::cancelled);
        else
            m_run->removeWhenClosed = true;  // its file is still being closed
        return;
    }
    deleteDownload(id);
}

// The entry of the run in hand goes through removeOrCancelDownload instead, because pump and
// stopRun look their entry up by id and use it without a null check.
void DownloadManager::deleteDownload(const QString &id)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const DownloadEntry &entry) { return entry.id == id; });
    if (found == m_entries.end())
        return;
    const QString path = found->path;
    m_entries.erase(found);
    emit changed();
    if (QFileInfo::exists(path))
        QFile::remove(path);
    saveDownloadIndex();
}

// The pointer leads into m_entries, so it holds only until an entry is added or removed.
const DownloadEntry *DownloadManager::entryFor(const QString &id) const
{
    for (const DownloadEntry &entry : m_entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

DownloadEntry *DownloadManager::find(const QString &id)
{
    return const_cast<DownloadEntry *>(entryFor(id));
}

// An entry whose last byte has arrived still counts as running until settleRun has seen its file
// closed.
int DownloadManager::runningCount() const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(),
                             [](const DownloadEntry &entry) { return entry.status == DownloadStatus::running; }));
}

QList<DownloadEntry> DownloadManager::movieEntries() const
{
    QList<DownloadEntry> movies;
    std::copy_if(m_entries.cbegin(), m_entries.cend(), std::back_inserter(movies),
                 [](const DownloadEntry &entry) { return entry.kind == DownloadKind::movie; });
    return movies;
}

QList<DownloadEntry> DownloadManager::episodeEntries() const
{
    QList<DownloadEntry> episodes;
    std::copy_if(m_entries.cbegin(), m_entries.cend(), std::back_inserter(episodes),
                 [](const DownloadEntry &entry) { return entry.kind == DownloadKind::episode; });
    return episodes;
}

void DownloadManager::loadDownloadIndex()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const SecureRead stored = m_secure.read(kIndexKey);
    QString text = stored.found() ? stored.value : QString();
    // A list found in the preferences takes the place of the one in the secure store. If the write
    // fails the plain copy stays, and the next run tries the move again.
    if (const std::optional<QString> older = m_preferences.getString(kIndexKey)) {
        text = *older;
        // The plain copy goes only once the secure store holds it.
        if (m_secure.write(kIndexKey, text))
            m_preferences.remove(kIndexKey);
    }
    if (text.isEmpty())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return;
    QList<DownloadEntry> read;
    for (const QJsonValue &value : document.array()) {
        if (!value.isObject())
            continue;
        DownloadEntry entry = DownloadEntry::fromJson(value.toObject());
        // A queued download, or one that failed before its first byte, has no
        // file yet and stays in the viewer's list; one whose file went is gone.
        const bool fileExpected = entry.status == DownloadStatus::done || entry.received > 0;
        if (entry.path.isEmpty() || (fileExpected && !QFileInfo::exists(entry.path)))
            continue;
        // The file itself says how much of an unfinished download is there; the stored count may
        // be older than the last write.
        if (entry.status != DownloadStatus::done)
            entry.received = fileLength(entry.path);
        const auto same =
            std::find_if(read.begin(), read.end(), [&](const DownloadEntry &other) { return other.id == entry.id; });
        // When an id occurs twice in the stored list, the later copy wins but keeps the place of
        // the first.
        if (same != read.end())
            *same = entry;
        else
            read.append(entry);
    }
    // Downloads started before the load are newer than their stored copies.
    for (const DownloadEntry &entry : std::as_const(read)) {
        if (!find(entry.id))
            m_entries.append(entry);
    }
    emit changed();
}

// The list is turned into text here, on the caller's thread, so the saving thread works from a
// snapshot and never reads m_entries.
void DownloadManager::saveDownloadIndex()
{
    m_indexWriter->save(QString::fromUtf8(encodeDownloadIndex(m_entries)));
}

bool DownloadManager::isSavingIndex() const
{
    return !m_indexWriter->isIdle();
}

QString DownloadManager::downloadsFolder() const
{
    return tovik::downloadsFolder(m_settings);
}

// The entry must be an element of m_entries, since sendRequest finds it again by id. An old error
// is cleared first, so a retry does not show the last failure.
void DownloadManager::runOrQueue(DownloadEntry &entry)
{
    entry.error.clear();
    if (m_run) {
        entry.status = DownloadStatus::queued;
        emit changed();
        saveDownloadIndex();
        return;
    }
    entry.status = DownloadStatus::running;
    emit changed();
    m_run = std::make_unique<Run>();
    m_run->id = entry.id;
    m_run->path = entry.path;
    sendRequest();
}

void DownloadManager::startNextQueued()
{
    if (m_run)
        return;
    const auto next = std::find_if(m_entries.begin(), m_entries.end(),
                                   [](const DownloadEntry &entry) { return entry.status == DownloadStatus::queued; });
    if (next != m_entries.end())
        runOrQueue(*next);
}

void DownloadManager::sendRequest()
{
    const QUrl url(find(m_run->id)->url);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        fail(std::make_exception_ptr(
            UnsupportedAddressError(tovik::tr(QStringLiteral("downloads_address_not_supported")))));
        return;
    }
    // After a restart the old bytes are ignored even though the file still exists, so no Range
    // header goes out and the answer should be the whole file.
    m_run->held = m_run->restarted ? 0 : fileLength(m_run->path);
    m_run->headersRead = false;
    QNetworkRequest request(url);
    // Compressed answers would make the byte counts and ranges meaningless.
    request.setRawHeader("Accept-Encoding", "identity");
    if (m_run->held > 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_run->held) + '-');
        // A file changed on the server since comes whole, not spliced onto the old part.
        if (const QString &validator = find(m_run->id)->validator; !validator.isEmpty())
            request.setRawHeader("If-Range", validator.toLatin1());
    }
    QNetworkReply *reply = m_http.get(request);
    reply->setReadBufferSize(kReadBufferBytes);
    m_run->reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &DownloadManager::pump);
    connect(reply, &QNetworkReply::finished, this, &DownloadManager::bodyEnded);
}

void DownloadManager::readHeaders()
{
    QNetworkReply *reply = m_run->reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;  // no answer at all; the transport failure follows
    m_run->headersRead = true;
    DownloadEntry *entry = find(m_run->id);
    const int code = status.toInt();
    const ContentRange range = parseContentRange(reply->rawHeader("Content-Range"));
    const qint64 held = m_run->held;
    if (code == 416 && held > 0) {
        if (range.total == held) {  // nothing left to fetch: the file is whole
            entry->total = held;
            stopRun(RunEnd::done);
        } else {
            restartFromZero();
        }
        return;
    }
    if (code < 200 || code > 299) {
        fail(std::make_exception_ptr(HttpExchangeError(QStringLiteral("download answered status %1").arg(code))));
        return;
    }
    // A range that does not begin where the file ends, or of a file of
    // another size than the one begun, would splice two files.
    const bool sameFile = held == 0 || entry->total <= 0 || range.total < 0 || range.total == entry->total;
    // With 600 bytes held, a 206 starting at 600 is appended. A 200, or a 206 that starts at 0 for
    // a file of the same size, is accepted as a new beginning, and any other 206 leads to a
    // restart.
    const bool append = code == 206 && held > 0 && range.start == held && sameFile;
    if (code == 206 && !append && (range.start != 0 || !sameFile)) {
        restartFromZero();
        return;
    }
    // The validator belongs to the bytes on disk, so it changes only when the file is begun anew;
    // a later resume sends it in If-Range.
    if (!append)
        entry->validator = validatorOf(*reply);
    const qint64 start = append ? held : 0;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    entry->received = start;
    // Content-Length covers only this answer, so the bytes held are added: 600 held and 400 to
    // come make 1000. A total of 0 means the size is unknown, and settleRun fills it in at the
    // end.
    entry->total = code == 206 && range.total > 0 ? range.total : length > 0 ? start + length : 0;
    m_run->writer = new DownloadFileWriter(m_disk, m_run->path, append);
    connect(m_run->writer, &DownloadFileWriter::written, this, &DownloadManager::pump);
    connect(m_run->writer, &DownloadFileWriter::writeFailed, this,
            [this] { fail(std::make_exception_ptr(FileSystemError(QStringLiteral("download file not written")))); });
    m_run->lastNoticeMs = m_clock.monotonicMs();
    emit changed();
}

void DownloadManager::restartFromZero()
{
    // Only one restart is allowed per run, so a server that keeps sending unusable ranges ends in
    // a failure and not in an endless loop.
    if (m_run->restarted) {
        fail(std::make_exception_ptr(HttpExchangeError(QStringLiteral("download range not honoured"))));
        return;
    }
    dropReply();
    m_run->restarted = true;
    sendRequest();
}

// Runs when the network has data and again when the writer reports progress; the second call is
// what resumes reading after a pass stopped at the pending limit.
void DownloadManager::pump()
{
    if (!m_run || !m_run->reply || m_run->ending)
        return;
    if (!m_run->headersRead) {
        readHeaders();
        // readHeaders can end this run and even start the next queued one. The new run has no
        // writer yet, so this test also keeps the code below from touching it.
        if (!m_run || m_run->ending || !m_run->writer)
            return;
    }
    DownloadEntry *entry = find(m_run->id);
    QNetworkReply *reply = m_run->reply;
    while (reply->bytesAvailable() > 0 && m_run->writer->pendingBytes() < kMaxPendingBytes) {
        const QByteArray chunk = reply->read(kChunkBytes);
        m_run->writer->write(chunk);
        entry->received += chunk.size();
    }
    notifyProgress();
}

void DownloadManager::bodyEnded()
{
    if (!m_run || m_run->ending)
        return;
    QNetworkReply *reply = m_run->reply;
    // An answer without a body may finish before pump has read its headers. The status is judged
    // before the reply's error, because Qt reports codes such as 416 as errors too, and 416 can
    // mean the file is whole.
    if (!m_run->headersRead)
        readHeaders();
    // A restart or a next queued run may have put another reply in place; this signal then no
    // longer concerns the current run.
    if (!m_run || m_run->ending || m_run->reply != reply)
        return;
    if (reply->error() != QNetworkReply::NoError || !m_run->writer) {
        fail(transportFailure(reply->error()));
        return;
    }
    DownloadEntry *entry = find(m_run->id);
    // No readyRead follows after the end, so what is left is handed over without the pending
    // limit; the read buffer bounds how much that can be.
    while (reply->bytesAvailable() > 0) {
        const QByteArray chunk = reply->read(kChunkBytes);
        m_run->writer->write(chunk);
        entry->received += chunk.size();
    }
    stopRun(RunEnd::done);
}

// The first ending wins: a write error that arrives while the run is already closing is ignored.
void DownloadManager::fail(const std::exception_ptr &failure)
{
    if (!m_run || m_run->ending)
        return;
    DownloadEntry *entry = find(m_run->id);
    entry->error = reportError(failure);
    stopRun(RunEnd::failed);
}

// ending is set before anything else, so late signals and calls made from changed() find the run
// closed to them. The run stays in m_run until the writer has finished, which keeps a queued
// download from starting early. Completion leaves the status at running here, because the file may
// still fail to close.
void DownloadManager::stopRun(RunEnd end)
{
    m_run->ending = true;
    dropReply();
    if (end == RunEnd::cancelled) {
        m_entries.removeIf([&](const DownloadEntry &entry) { return entry.id == m_run->id; });
        emit changed();
    } else if (end != RunEnd::done) {
        find(m_run->id)->status = end == RunEnd::paused ? DownloadStatus::paused : DownloadStatus::failed;
        emit changed();
    }
    // No writer means that no answer was accepted in this run, but a part from an earlier one may
    // be on disk; a cancel removes it here, and otherwise its length is reported.
    if (!m_run->writer) {
        if (end == RunEnd::cancelled)
            QFile::remove(m_run->path);
        settleRun(end, true, fileLength(m_run->path));
        return;
    }
    connect(m_run->writer, &DownloadFileWriter::finished, this,
            [this, end](bool ok, qint64 length) { settleRun(end, ok, length); });
    m_run->writer->finish(end == RunEnd::cancelled ? DownloadFileWriter::Ending::removeFile
                                                   : DownloadFileWriter::Ending::keepFile);
}

// The id and the flag are copied before the run is destroyed, and it is destroyed before
// startNextQueued, which does nothing while m_run is set. The writer goes through deleteLater
// because this call can come from its own signal.
void DownloadManager::settleRun(RunEnd end, bool fileOk, qint64 length)
{
    const QString id = m_run->id;
    const bool removeNow = m_run->removeWhenClosed;
    if (m_run->writer)
        m_run->writer->deleteLater();
    m_run.reset();
    // After a cancel the same item may already have been added again under the same id; that new
    // entry must not take the length of the old file.
    DownloadEntry *entry = end == RunEnd::cancelled ? nullptr : find(id);
    if (entry) {
        // received counted bytes handed to the writer; the length at closing is what a resume can
        // build on.
        entry->received = length;
        if (end == RunEnd::done && fileOk) {
            entry->status = DownloadStatus::done;
            if (entry->total == 0)
                entry->total = length;
        } else if (end == RunEnd::done) {
            entry->status = DownloadStatus::failed;
            entry->error = reportError(FileSystemError(QStringLiteral("download file not closed")));
        }
    }
    emit changed();
    if (removeNow)
        deleteDownload(id);  // saves the index itself
    else
        saveDownloadIndex();
    startNextQueued();
}

// abort() emits finished, so the reply is disconnected first; otherwise bodyEnded would run for a
// transfer that was dropped on purpose. A second call finds null and does nothing.
void DownloadManager::dropReply()
{
    if (QNetworkReply *reply = std::exchange(m_run->reply, nullptr)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// Limits progress notices only; changes of status emit changed() directly. After a notice at 1000
// ms a call at 1350 is still silent and one at 1351 emits.
void DownloadManager::notifyProgress()
{
    const qint64 now = m_clock.monotonicMs();
    if (now - m_run->lastNoticeMs <= kNoticeIntervalMs)
        return;
    m_run->lastNoticeMs = now;
    emit changed();
}

}  // namespace tovik
