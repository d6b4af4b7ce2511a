/*
 * Finds the subscription's end from the nearest source: the profile, then the value remembered
 * from an earlier sign-in check, then a new check. Callers queue in m_answers, and one resolve
 * answers them all. An answer without an expiry is not remembered, so the next call asks again.
 */
#include "data/subscription_expiry.h"

#include "data/profile.h"
#include "data/user_data_store.h"
#include "data/xtream_client.h"

#include <QJsonObject>

namespace tovik {

SubscriptionExpiry::SubscriptionExpiry(const Profile &profile, XtreamClient &client, QObject *parent)
    : QObject(parent), m_profile(profile), m_client(client)
{}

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
        // close has already cancelled the waiting callers, so a late answer is neither saved nor
        // delivered.
        if (m_closed)
            return;
        m_checking = false;
        Expiry expiry;
        try {
            expiry = loginExpiry(login.result());
            if (expiry) {
                // Saved before it is remembered: if saving throws, m_known stays empty and callers
                // get nothing.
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
    // A check already running goes on and can set m_known again.
    m_known.reset();
}

void SubscriptionExpiry::close()
{
    m_closed = true;
    m_answers.cancel();
}

}  // namespace tovik
