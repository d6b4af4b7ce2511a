#pragma once

#include "core/screen_timers.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tovik {

// What a player does when its stream fails: it reopens after 3 s, up to ten
// times in a row, showing a busy message meanwhile; then it shows the final
// message for 6 s and gives up.
class RetryPolicy : public QObject {
    Q_OBJECT

public:
    explicit RetryPolicy(TimerSource &timers, QObject *parent = nullptr);

    bool messageShown() const { return m_message.has_value(); }
    QString message() const { return m_message.value_or(QString()); }
    bool messageBusy() const { return m_busy; }
    int retries() const { return m_retries; }

    // The text keys of the retry message (arguments: the try and the most
    // tries) and of the final one; the film player's unless set.
    void setTextKeys(const QString &retrying, const QString &gaveUp);

    // A failure; `reopen` runs when the next try is due. A failure while a try
    // is pending changes nothing.
    void failed(std::function<void()> reopen);
    // A position was reported: one above zero while the message shows means
    // playback went on, unless a reopen is still due (the engine reports the
    // last frames it holds after the stream failed).
    void positionReported(std::chrono::microseconds position);
    // Another item started: the count starts over and the message goes.
    void reset();
    // Stops the timers for good.
    void stop();

signals:
    void messageChanged();

private:
    void showMessage(const QString &text, std::optional<std::chrono::milliseconds> hideAfter, bool busy);

    TimerSource &m_timers;
    QString m_retryingKey = QStringLiteral("player_could_not_play_retrying_0");
    QString m_gaveUpKey = QStringLiteral("player_would_not_play_check_connection");
    int m_retries = 0;
    std::optional<QString> m_message;
    bool m_busy = false;
    std::unique_ptr<ScreenTimer> m_retryTimer;
    std::unique_ptr<ScreenTimer> m_messageTimer;
};

}  // namespace tovik
