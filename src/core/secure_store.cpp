#include "core/secure_store.h"

#include <QEventLoop>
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
        m_thread.quit();
        m_thread.wait();
    }

    SecureRead read(const QString &key) override
    {
        SecureRead result{SecureRead::Status::Failed, {}};
        run([&] {
            auto *job = new QKeychain::ReadPasswordJob(kService);
            job->setKey(key);
            return job;
        }, [&](QKeychain::Job *job) {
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
        run([&] {
            auto *job = new QKeychain::WritePasswordJob(kService);
            job->setKey(key);
            job->setTextData(value);
            return job;
        }, [&](QKeychain::Job *job) { ok = job->error() == QKeychain::NoError; });
        return ok;
    }

    bool remove(const QString &key) override
    {
        bool ok = false;
        run([&] {
            auto *job = new QKeychain::DeletePasswordJob(kService);
            job->setKey(key);
            return job;
        }, [&](QKeychain::Job *job) {
            ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        });
        return ok;
    }

private:
    template <typename Make, typename Finish>
    void run(Make make, Finish finish)
    {
        QMetaObject::invokeMethod(&m_context, [&] {
            QKeychain::Job *job = make();
            job->setInsecureFallback(false);
            job->setAutoDelete(false);
            QEventLoop loop;
            bool done = false;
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
        }, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
};

}  // namespace

std::unique_ptr<SecureStore> makeSystemSecureStore()
{
    return std::make_unique<KeychainSecureStore>();
}

}  // namespace tovik
