#include "core/failure_log.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/json_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>

namespace tovik {

namespace {

constexpr qsizetype kMaxNewEntries = 20;
constexpr qsizetype kMaxFileEntries = 40;
const QString kFileName = QStringLiteral("failures.log");

// --- masking ---------------------------------------------------------------

struct MaskRule {
    QRegularExpression pattern;
    QString replacement;
};

const QList<MaskRule> &maskRules()
{
    constexpr auto options = QRegularExpression::CaseInsensitiveOption;
    static const QList<MaskRule> rules = {
        // Playback addresses keep their kind and lose user name and password.
        {QRegularExpression(QStringLiteral(R"(/(live|movie|series|timeshift)/([^/\s]+)/([^/\s]+)/)"), options),
         QStringLiteral("/\\1/~account~/~secret~/")},
        // The short form "scheme://host/user/pass/id" of a live address.
        {QRegularExpression(
             QStringLiteral(
                 R"(\b([a-z][a-z0-9+.\-]*://[^/\s?#]+)/[^/\s?#]+/[^/\s?#]+/(\d+(?:\.[a-z0-9]+)?)(?=[\s?#"'<>]|$))"),
             options),
         QStringLiteral("\\1/~account~/~secret~/\\2")},
        // Credential and key query parameters keep their name and lose their value. A raw
        // "&" not followed by a parameter name is part of the value (a password may hold one).
        {QRegularExpression(
             QStringLiteral(
                 R"(([?&](?:username|password|passwd|pass|pwd|user|token|api_key|app_id)=)(?:[^&\s]|&(?![\w.\-]+=))*)"),
             options),
         QStringLiteral("\\1~secret~")},
        // The user information of an address ("scheme://user:pass@host"), up to its last "@".
        {QRegularExpression(QStringLiteral(R"(\b([a-z][a-z0-9+.\-]*://)[^/?#\s]*@)"), options),
         QStringLiteral("\\1~account~:~secret~@")},
    };
    return rules;
}

struct KnownSecrets {
    QMutex mutex;
    QMap<QString, AccountSecrets> accounts;
    std::shared_ptr<const SecretFinder> finder = std::make_shared<const SecretFinder>();
};

KnownSecrets &knownSecrets()
{
    static KnownSecrets known;
    return known;
}

std::shared_ptr<const SecretFinder> knownSecretFinder()
{
    KnownSecrets &known = knownSecrets();
    const QMutexLocker lock(&known.mutex);
    return known.finder;
}

std::optional<QString> maskedDetail(const std::optional<QString> &detail)
{
    if (!detail)
        return std::nullopt;
    return maskSecrets(*detail);
}

// --- file lines ------------------------------------------------------------

// Members in a fixed order ("at", "message", "detail", "count"), which
// QJsonDocument would not keep.
QByteArray entryLine(const FailureEntry &entry)
{
    // QDateTime keeps milliseconds only, so the optional microsecond digits
    // are always zero and never written.
    QByteArray line = "{\"at\":";
    appendJsonString(line, isoLocalTime(entry.at));
    line += ",\"message\":";
    appendJsonString(line, entry.message);
    if (entry.detail) {
        line += ",\"detail\":";
        appendJsonString(line, *entry.detail);
    }
    if (entry.count > 1)
        line += ",\"count\":" + QByteArray::number(entry.count);
    return line + '}';
}

int countOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return 1;
    const double count = value.toDouble();
    if (count != std::floor(count) || count < 1 || count > std::numeric_limits<int>::max())
        return 1;
    return static_cast<int>(count);
}

std::optional<FailureEntry> entryFromLine(const QByteArray &line)
{
    if (line.trimmed().isEmpty())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    FailureEntry entry;
    const QJsonValue at = object.value(QLatin1String("at"));
    if (!at.isUndefined())
        entry.at = QDateTime::fromString(jsonValueText(at), Qt::ISODateWithMs);
    const QJsonValue message = object.value(QLatin1String("message"));
    if (!message.isUndefined())
        entry.message = jsonValueText(message);
    if (!entry.at.isValid() || entry.message.isEmpty())
        return std::nullopt;
    const QJsonValue detail = object.value(QLatin1String("detail"));
    if (!detail.isUndefined() && !detail.isNull())
        entry.detail = jsonValueText(detail);
    entry.count = countOf(object.value(QLatin1String("count")));
    return entry;
}

// The last line break of `text` before its last line that is not blank; the
// blank lines after it are cut off in one go, however many there are.
qsizetype lastLineBreak(QByteArray &text)
{
    qsizetype end = text.size();
    while (end > 0 && std::isspace(uchar(text[end - 1])))
        --end;
    text.truncate(end);
    return text.lastIndexOf('\n');
}

// Reads the file backwards in blocks until it has `wanted` entries, so a long
// file costs no more than its tail; nothing on a read error.
std::optional<QList<FailureEntry>> lastEntries(QFile &file, qsizetype wanted)
{
    constexpr qint64 kBlock = 64 * 1024;
    constexpr qsizetype kMaxLine = 4 * 1024 * 1024;
    QList<FailureEntry> newestFirst;
    QByteArray head;  // the start of the file not yet cut into lines
    qint64 unread = file.size();
    while (newestFirst.size() < wanted) {
        if (unread > 0) {
            const qint64 start = std::max<qint64>(0, unread - kBlock);
            if (!file.seek(start))
                return std::nullopt;
            const QByteArray block = file.read(unread - start);
            if (block.size() != unread - start)
                return std::nullopt;
            head.prepend(block);
            unread = start;
        }
        // A line is whole when a line break comes before it or it starts the file.
        qsizetype lineBreak = lastLineBreak(head);
        while (newestFirst.size() < wanted && (lineBreak >= 0 || unread == 0)) {
            if (auto entry = entryFromLine(head.sliced(lineBreak + 1)))
                newestFirst.append(std::move(*entry));
            if (lineBreak < 0) {
                head.clear();
                break;
            }
            head.truncate(lineBreak);
            lineBreak = lastLineBreak(head);
        }
        // Nothing is left, or a line this long is damage rather than an entry.
        if ((unread == 0 && head.isEmpty()) || head.size() > kMaxLine)
            break;
    }
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

// --- Qt message hook -------------------------------------------------------

std::atomic<FailureLog *> hookedLog{nullptr};
bool hookInstalled = false;
QtMessageHandler previousHandler = nullptr;
std::terminate_handler previousTerminate = nullptr;
thread_local bool insideHook = false;

// QML reports script errors in bindings and handlers as warnings; they are
// failures, unlike the toolkit's other warnings (a picture that did not load).
bool isScriptError(QtMsgType type, const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(\b(?:TypeError|ReferenceError|RangeError|SyntaxError|URIError|EvalError):|Component is not ready)"));
    return type == QtWarningMsg && pattern.match(text).hasMatch();
}

QString messageDetail(const QMessageLogContext &context)
{
    QStringList parts;
    const QString category = QString::fromUtf8(context.category);
    if (!category.isEmpty() && category != QLatin1String("default"))
        parts << category;
    const QString function = QString::fromUtf8(context.function);
    if (!function.isEmpty())
        parts << function;
    return parts.join(QStringLiteral(" · "));
}

void failureMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only errors count; other warnings (image loads and the like) are not failures.
    // Recording may log in turn, hence the guard.
    FailureLog *log = hookedLog.load();
    if (log && !insideHook && (type == QtCriticalMsg || type == QtFatalMsg || isScriptError(type, text))) {
        insideHook = true;
        log->recordFailure(text, messageDetail(context));
        if (type == QtFatalMsg)
            log->flush();  // the process ends right after this message
        insideHook = false;
    }
    // The console gets the masked text too: Qt's messages may hold addresses with credentials.
    if (previousHandler)
        previousHandler(type, context, maskSecrets(text));
}

// Records what ended the process and writes the file before it goes.
[[noreturn]] void terminateHandler()
{
    if (FailureLog *log = hookedLog.load()) {
        recordUncaught(std::current_exception());
        log->flush();
    }
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

}  // namespace

QString maskSecrets(const QString &text)
{
    const std::shared_ptr<const SecretFinder> finder = knownSecretFinder();
    QString masked =
        finder->isEmpty() ? text : QString::fromUtf8(finder->masked(text.toUtf8(), SecretFinder::Marks::byKind));
    for (const MaskRule &rule : maskRules())
        masked.replace(rule.pattern, rule.replacement);
    return masked;
}

void rememberAccountSecrets(const QString &accountId, const AccountSecrets &secrets)
{
    KnownSecrets &known = knownSecrets();
    const QMutexLocker lock(&known.mutex);
    const auto remembered = known.accounts.constFind(accountId);
    if (remembered != known.accounts.cend() && *remembered == secrets)
        return;
    known.accounts.insert(accountId, secrets);
    AccountSecrets all;
    for (const AccountSecrets &account : std::as_const(known.accounts)) {
        all.names += account.names;
        all.passwords += account.passwords;
    }
    known.finder = std::make_shared<const SecretFinder>(all);
}

QString formatFailureEntry(const FailureEntry &entry, const QDateTime &now)
{
    const QDateTime at = entry.at.toLocalTime();
    QString line;
    if (at.date() != now.toLocalTime().date())
        line = at.toString(QStringLiteral("yyyy-MM-dd "));
    line += at.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + entry.message;
    if (entry.count >= 2)
        line += QStringLiteral(" (%1x)").arg(entry.count);
    if (entry.detail && !entry.detail->isEmpty())
        line += QStringLiteral(" [%1]").arg(*entry.detail);
    return line;
}

FailureLog &FailureLog::instance()
{
    static FailureLog log;
    return log;
}

FailureLog::FailureLog(QObject *parent) : QObject(parent) {}

FailureLog::~FailureLog()
{
    FailureLog *self = this;
    hookedLog.compare_exchange_strong(self, nullptr);
}

void FailureLog::setFolder(const QString &folder)
{
    m_folder = folder;
}

QString FailureLog::filePath() const
{
    const QString folder = m_folder.isEmpty() ? appSupportFolder() : m_folder;
    return QDir(folder).filePath(kFileName);
}

void FailureLog::installFailureHooks()
{
    loadFile();
    hookedLog.store(this);
    if (!hookInstalled) {
        hookInstalled = true;
        previousHandler = qInstallMessageHandler(failureMessageHandler);
        previousTerminate = std::set_terminate(terminateHandler);
    }
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &FailureLog::flush, Qt::UniqueConnection);
}

void FailureLog::loadFile()
{
    QFile file(filePath());
    QList<FailureEntry> loaded;
    if (file.open(QIODevice::ReadOnly))
        loaded = lastEntries(file, kMaxFileEntries).value_or(QList<FailureEntry>());
    const QMutexLocker lock(&m_mutex);
    m_loadedEntries = std::move(loaded);
}

void FailureLog::recordFailure(const QString &message, const std::optional<QString> &detail)
{
    if (message.isEmpty())
        return;
    FailureEntry entry{QDateTime::currentDateTime(), maskSecrets(message), maskedDetail(detail), 1};
    const QMutexLocker lock(&m_mutex);
    if (!m_newEntries.isEmpty() && m_newEntries.last().message == entry.message
        && m_newEntries.last().detail == entry.detail) {
        ++m_newEntries.last().count;
    } else {
        m_newEntries.append(std::move(entry));
        if (m_newEntries.size() > kMaxNewEntries)
            m_newEntries.removeFirst();
    }
    scheduleSave();
}

QList<FailureEntry> FailureLog::runFailures() const
{
    const QMutexLocker lock(&m_mutex);
    return m_newEntries;
}

QList<FailureEntry> FailureLog::loadedFailures() const
{
    const QMutexLocker lock(&m_mutex);
    return m_loadedEntries;
}

bool FailureLog::flush()
{
    const QMutexLocker lock(&m_mutex);
    m_saveScheduled = false;
    return writeFailureLog();
}

// One queued save writes every failure recorded before it runs, so a burst of
// failures gives one write and two writes never overlap.
void FailureLog::scheduleSave()
{
    if (m_saveScheduled)
        return;
    m_saveScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QMutexLocker lock(&m_mutex);
            if (m_saveScheduled)
                flush();
        },
        Qt::QueuedConnection);
}

bool FailureLog::writeFailureLog()
{
    QList<FailureEntry> entries = m_loadedEntries + m_newEntries;
    if (entries.size() > kMaxFileEntries)
        entries = entries.mid(entries.size() - kMaxFileEntries);
    QByteArrayList lines;
    lines.reserve(entries.size());
    for (const FailureEntry &entry : entries)
        lines << entryLine(entry);

    // The log never reports its own failures: a failed write waits for the next one.
    return writeFileAtomically(filePath(), lines.join('\n'));
}

}  // namespace tovik
