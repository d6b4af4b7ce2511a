#pragma once

#include "data/pending_answers.h"
#include "data/profile.h"

#include <QFuture>
#include <QObject>
#include <optional>

namespace tovik {

class UserDataStore;
class XtreamClient;

// When the account's subscription ends (Unix seconds): the stored value, else
// the sign-in answer's, asked once and saved with the account; callers during
// the request share it. Nothing for playlists and on any failure.
class SubscriptionExpiry : public QObject {
    Q_OBJECT

public:
    SubscriptionExpiry(const Profile &profile, XtreamClient &client, QObject *parent = nullptr);

    QFuture<std::optional<qint64>> expiry(const UserDataStore &store);
    void forget();
    // Waiting callers are cancelled and later calls too.
    void close();

private:
    const Profile &m_profile;
    XtreamClient &m_client;
    std::optional<qint64> m_known;
    bool m_checking = false;
    bool m_closed = false;
    PendingAnswers<std::optional<qint64>> m_answers;
};

}  // namespace tovik
