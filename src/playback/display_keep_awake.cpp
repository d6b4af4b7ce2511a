/*
 * Turns a held flag into a request that the platform keep the display on. setHeld() passes only
 * changes on to acquire() and release(), which are built per platform. On Windows the request is a
 * state of the calling thread; elsewhere an asynchronous D-Bus call brings back a cookie that ends
 * the inhibit. That reply can come after the hold has ended or the object has gone, so its handler
 * checks both.
 */
#include "playback/display_keep_awake.h"

#include "core/translator.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#endif

namespace tovik {

DisplayKeepAwake::DisplayKeepAwake(QObject *parent) : QObject(parent) {}

DisplayKeepAwake::~DisplayKeepAwake()
{
    setHeld(false);
}

void DisplayKeepAwake::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    if (held)
        acquire();
    else
        release();
}

#ifdef Q_OS_WIN

void DisplayKeepAwake::acquire()
{
    SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
}

void DisplayKeepAwake::release()
{
    // ES_CONTINUOUS alone clears the flags set by acquire(). The state belongs to the thread, so
    // both calls must come from the same one.
    SetThreadExecutionState(ES_CONTINUOUS);
}

#else

namespace {

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

void uninhibit(uint cookie)
{
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    QDBusConnection::sessionBus().asyncCall(call);
}

}  // namespace

void DisplayKeepAwake::acquire()
{
    // Releasing and holding again before the reply sends no second Inhibit: m_held is true again
    // when the running request is answered, so its cookie is kept.
    if (m_cookie || m_requestRunning)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Tovik Player") << tovik::tr(QStringLiteral("player_keep_awake_reason"));
    m_requestRunning = true;
    // The watcher outlives this object, so an inhibit granted after it went is still given back.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QPointer<DisplayKeepAwake> self(this);
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [self](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<uint> reply = *finished;
        if (self)
            self->m_requestRunning = false;
        if (reply.isError())
            return;
        if (!self || !self->m_held)
            uninhibit(reply.value());
        else
            self->m_cookie = reply.value();
    });
}

void DisplayKeepAwake::release()
{
    // While the reply is still due there is no cookie to return; the reply handler then gives it
    // back.
    if (m_cookie)
        uninhibit(*m_cookie);
    m_cookie.reset();
}

#endif

}  // namespace tovik
