/*
 * Wraps the system's asynchronous host lookup and adds a time limit to any resolver. The timer and
 * the resolver share one callback, and the first to answer uses it up.
 */
#include "settings_pages/host_lookup.h"

#include <QHostInfo>
#include <QTimer>
#include <memory>

namespace tovik {

HostResolver systemHostResolver()
{
    return [](const QString &host, QObject *context, std::function<void(const QList<QHostAddress> &)> done) {
        QHostInfo::lookupHost(host, context, [done = std::move(done)](const QHostInfo &info) {
            done(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>{});
        });
    };
}

void lookUpHost(const HostResolver &resolver, const QString &host, std::chrono::milliseconds limit, QObject *context,
                std::function<void(const QList<QHostAddress> &)> done)
{
    if (host.isEmpty()) {
        done({});
        return;
    }
    // Whichever comes first, the answer or the limit, answers; the other is dropped.
    auto pending = std::make_shared<std::function<void(const QList<QHostAddress> &)>>(std::move(done));
    auto answer = [pending](const QList<QHostAddress> &addresses) {
        if (!*pending)
            return;
        // The shared callback is emptied before it is called, so a second answer arriving during
        // the call finds nothing to run.
        const auto once = std::exchange(*pending, nullptr);
        once(addresses);
    };
    // The timer is not stopped after an answer; it fires later and does nothing.
    QTimer::singleShot(limit, context, [answer] { answer({}); });
    resolver(host, context, answer);
}

}  // namespace tovik
