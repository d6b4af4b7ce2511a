/*
 * Stores secrets in the system keychain and hides its limit on entry size. makeSystemSecureStore
 * puts a splitting layer over the keychain layer, so a call first decides between a whole value
 * and parts, then makes one blocking keychain call per entry. The keychain layer runs each job on
 * its own thread while the caller waits. The splitting layer reads the entry under the key first,
 * since that entry alone tells whether parts exist, in which generation and how many.
 */
#include "core/secure_store.h"

#include <QEventLoop>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace tovik {

namespace {

const QString kService = QStringLiteral("Tovik Player");
constexpr int kTimeoutMs = 10000;

// Runs QtKeychain jobs on a thread of their own and waits for them, so callers
// get a plain synchronous answer without a nested event loop on the UI thread.
class KeychainSecureStore : public SecureStore {
public:
    KeychainSecureStore()
    {
        m_thread.setObjectName(QStringLiteral("secure-store"));
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~KeychainSecureStore() override
    {
        // The thread must have ended before the members go: destroying a running QThread aborts
        // the program, and m_context lives on that thread.
        m_thread.quit();
        m_thread.wait();
    }

    SecureRead read(const QString &key) override
    {
        // Failed is the starting value, so a timeout or any error other than EntryNotFound reaches
        // the caller as a failure and not as a missing entry.
        SecureRead result{SecureRead::Status::Failed, {}};
        run(
            [&] {
                auto *job = new QKeychain::ReadPasswordJob(kService);
                job->setKey(key);
                return job;
            },
            [&](QKeychain::Job *job) {
                if (job->error() == QKeychain::NoError)
                    result = {SecureRead::Status::Found, static_cast<QKeychain::ReadPasswordJob *>(job)->textData()};
                else if (job->error() == QKeychain::EntryNotFound)
                    result = {SecureRead::Status::Missing, {}};
            });
        return result;
    }

    bool write(const QString &key, const QString &value) override
    {
        bool ok = false;
        run(
            [&] {
                auto *job = new QKeychain::WritePasswordJob(kService);
                job->setKey(key);
                job->setTextData(value);
                return job;
            },
            [&](QKeychain::Job *job) { ok = job->error() == QKeychain::NoError; });
        return ok;
    }

    bool remove(const QString &key) override
    {
        bool ok = false;
        run(
            [&] {
                auto *job = new QKeychain::DeletePasswordJob(kService);
                job->setKey(key);
                return job;
            },
            [&](QKeychain::Job *job) {
                // An entry that was not there counts as removed, as the interface promises.
                ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
            });
        return ok;
    }

private:
    // Builds, starts and finishes the job inside one call on the worker thread. The blocking
    // connection holds the caller until the lambda returns, which is why capturing its locals by
    // reference works. Calling this from the worker thread itself would deadlock.
    template <typename Make, typename Finish> void run(Make make, Finish finish)
    {
        QMetaObject::invokeMethod(
            &m_context,
            [&] {
                QKeychain::Job *job = make();
                job->setInsecureFallback(false);
                // The job has to outlive its finished signal, because finish still reads the error
                // and text from it afterwards.
                job->setAutoDelete(false);
                QEventLoop loop;
                bool done = false;
                // With the loop as context, the connection ends when the loop is destroyed, so a
                // job that finishes after the timeout cannot write to the dead local done.
                QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
                    done = true;
                    loop.quit();
                });
                QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
                job->start();
                loop.exec();
                if (!done) {
                    job->setAutoDelete(true);  // deleted when it finally ends; counts as a failure
                    return;
                }
                finish(job);
                delete job;
            },
            Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
};

const QString kPartsMarker = QStringLiteral("\u001Dparts:");

QString partKey(const QString &key, char generation, int number)
{
    return key + QLatin1Char('.') + QLatin1Char(generation) + QLatin1Char('.') + QString::number(number);
}

// Cuts the text into pieces of at most maxBytes UTF-8 bytes, never inside a character.
QStringList splitByUtf8Bytes(const QString &text, int maxBytes)
{
    QStringList parts;
    qsizetype start = 0;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const ushort code = text.at(i).unicode();
        // UTF-8 width of the character: "a" takes 1 byte, "é" 2, "€" 3 and a surrogate pair 4.
        // With maxBytes 4, "a€é" fills the first piece with 1 + 3 bytes and "é" starts the second.
        const int width = pair ? 4 : code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
        if (bytes + width > maxBytes) {
            parts.append(text.mid(start, i - start));
            start = i;
            bytes = 0;
        }
        bytes += width;
        i += units;
    }
    parts.append(text.mid(start));
    return parts;
}

}  // namespace

SplittingSecureStore::SplittingSecureStore(std::unique_ptr<SecureStore> inner, int maxEntryBytes)
    : m_inner(std::move(inner)), m_maxEntryBytes(maxEntryBytes)
{}

SplittingSecureStore::Head SplittingSecureStore::headOf(const SecureRead &stored) const
{
    if (!stored.found() || !stored.value.startsWith(kPartsMarker))
        return {};
    // After the marker, "b:3" gives generation b with 3 parts. Anything malformed yields
    // generation 0, and the text is then treated as an ordinary whole value.
    const QStringList fields = stored.value.mid(kPartsMarker.size()).split(QLatin1Char(':'));
    bool ok = false;
    const int parts = fields.size() == 2 ? fields.at(1).toInt(&ok) : 0;
    if (!ok || parts < 1 || (fields.at(0) != QLatin1String("a") && fields.at(0) != QLatin1String("b")))
        return {};
    return {fields.at(0).at(0).toLatin1(), parts};
}

SecureRead SplittingSecureStore::read(const QString &key)
{
    const SecureRead stored = m_inner->read(key);
    const Head head = headOf(stored);
    if (head.generation == 0)
        return stored;
    QString value;
    for (int n = 1; n <= head.parts; ++n) {
        const SecureRead part = m_inner->read(partKey(key, head.generation, n));
        // One unreadable part fails the whole read, so a caller never gets a truncated secret.
        if (!part.found())
            return {SecureRead::Status::Failed, {}};
        value += part.value;
    }
    return {SecureRead::Status::Found, value};
}

bool SplittingSecureStore::write(const QString &key, const QString &value)
{
    const Head old = headOf(m_inner->read(key));
    // A short value that looks like a head is split too, so reading it back is never ambiguous.
    if (value.toUtf8().size() <= m_maxEntryBytes && !value.startsWith(kPartsMarker)) {
        if (!m_inner->write(key, value))
            return false;
        removeParts(key, old);
        return true;
    }
    // A first split value, or one replacing generation b, goes to a; one replacing a goes to b. At
    // the default limit, 6,000 ASCII characters become parts of 2,560, 2,560 and 880 bytes.
    Head next{old.generation == 'a' ? 'b' : 'a', 0};
    const QStringList parts = splitByUtf8Bytes(value, m_maxEntryBytes);
    for (const QString &part : parts) {
        if (!m_inner->write(partKey(key, next.generation, next.parts + 1), part)) {
            // next.parts counts only the parts written so far, so just those are cleared; the head
            // still names the old value.
            removeParts(key, {next.generation, next.parts});
            return false;
        }
        ++next.parts;
    }
    const QString head = kPartsMarker + QLatin1Char(next.generation) + QLatin1Char(':') + QString::number(next.parts);
    if (!m_inner->write(key, head)) {
        removeParts(key, next);
        return false;
    }
    // The old parts go last, once nothing points to them. A failed removal here does not affect
    // the result.
    removeParts(key, old);
    return true;
}

bool SplittingSecureStore::remove(const QString &key)
{
    // The head is read before it is deleted, as it alone holds the number of parts to clear.
    const Head head = headOf(m_inner->read(key));
    if (!m_inner->remove(key))
        return false;
    removeParts(key, head);
    return true;
}

void SplittingSecureStore::removeParts(const QString &key, const Head &head)
{
    for (int n = 1; n <= head.parts; ++n)
        m_inner->remove(partKey(key, head.generation, n));
}

std::unique_ptr<SecureStore> makeSystemSecureStore()
{
    return std::make_unique<SplittingSecureStore>(std::make_unique<KeychainSecureStore>());
}

}  // namespace tovik
