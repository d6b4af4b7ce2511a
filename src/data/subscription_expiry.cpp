#include "data/subscription_expiry.h"

#include "data/user_data_store.h"
#include "data/xtream_client.h"

#include <QJsonObject>
#include <cmath>

namespace tovik {

namespace {

// user_info.exp_date: a number truncated, or a text holding a decimal integer.
std::optional<qint64> expiryOf(const QJsonObject &login)
{
    const QJsonValue userInfo = login.value(QLatin1StringView("user_info"));
    if (!userInfo.isObject())
        return std::nullopt;
    const QJsonValue expiry = userInfo.toObject().value(QLatin1StringView("exp_date"));
    if (expiry.isDouble()) {
        const double seconds = std::trunc(expiry.toDouble());
        if (std::isfinite(seconds) && std::abs(seconds) < 9.0e18)
            return qint64(seconds);
        return std::nullopt;
    }
    if (expiry.isString()) {
        bool ok = false;
        const qint64 seconds = expiry.toString().trimmed().toLongLong(&ok, 10);
        return ok ? std::optional<qint64>(seconds) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

SubscriptionExpiry::SubscriptionExpiry(const Profile &profile, XtreamClient &client, QObject *parent)
    : QObject(parent), m_profile(profile), m_client(client)
{
}

QFuture<std::optional<qint64>> SubscriptionExpiry::expiry(const UserDataStore &store)
{
    using Expiry = std::optional<qint64>;
    if (m_closed)
        return cancelledFuture<Expiry>();
    if (m_profile.kind != ProfileKind::xtream)
        return readyFuture(Expiry());
    if (m_profile.expiresAt)
        return readyFuture(m_profile.expiresAt);
    if (m_known)
        return readyFuture(m_known);
    QFuture<Expiry> answer = m_answers.add();
    if (m_checking)
        return answer;
    m_checking = true;
    m_client.checkLogin(m_profile).then(this, [this, store = UserDataStore(store)](QFuture<QJsonObject> login) mutable {
        if (m_closed)
            return;
        m_checking = false;
        Expiry expiry;
        try {
            expiry = expiryOf(login.result());
            if (expiry) {
                store.saveAccount(m_profile.withExpiresAt(expiry));
                m_known = expiry;
            }
        } catch (...) {
            expiry.reset();
        }
        m_answers.resolve(expiry);
    });
    return answer;
}

void SubscriptionExpiry::forget()
{
    m_known.reset();
}

void SubscriptionExpiry::close()
{
    m_closed = true;
    m_answers.cancel();
}

}  // namespace tovik
