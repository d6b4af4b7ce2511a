/*
 * Carries window requests out on a QWindow and reads its state back. The window is held through a
 * QPointer, so once it is destroyed the actions do nothing and the window queries give empty or
 * false answers. A full-screen switch returns a future that settles on a state change, on a
 * timeout or when the window goes away.
 */
#include "app/window_backend.h"

#include "app/window_setup.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPromise>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace tovik {

namespace {

// How long a full-screen switch waits for the window manager's answer.
constexpr int kStateAnswerMs = 1500;

}  // namespace

QWindowBackend::QWindowBackend(QWindow &window) : m_window(&window) {}

QRect QWindowBackend::geometry() const
{
    return m_window ? m_window->geometry() : QRect();
}

bool QWindowBackend::isFullScreen() const
{
    return m_window && (m_window->windowStates() & Qt::WindowFullScreen);
}

bool QWindowBackend::isMaximized() const
{
    return m_window && (m_window->windowStates() & Qt::WindowMaximized);
}

QRect QWindowBackend::availableArea() const
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QFuture<bool> QWindowBackend::setFullScreen(bool on)
{
    if (!m_window)
        return QtFuture::makeReadyFuture(false);
    QWindow *window = m_window;
    // A repeated request must not record again: the window is full screen by then, and the
    // maximised state to go back to would be lost.
    if (on) {
        // Full screen replaces the maximised state; leaving it brings that back.
        if (!isFullScreen())
            m_maximizedBeforeFullScreen = isMaximized();
        window->setFlags(window->flags() | Qt::FramelessWindowHint);
        window->showFullScreen();
    } else {
        window->setWindowStates(m_maximizedBeforeFullScreen ? Qt::WindowMaximized : Qt::WindowNoState);
        makeFrameless(*window);
    }
    // When the state already matches, no further change may be signalled, and waiting would last
    // the whole timeout.
    if (isFullScreen() == on)
        return QtFuture::makeReadyFuture(on);

    // The window manager answers later, or never when it refuses.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    // As a child of the window the timer dies with it, and as context of the connections below it
    // ends them when deleted.
    auto *waiter = new QTimer(window);
    waiter->setSingleShot(true);
    auto settle = [window, promise, waiter] {
        // The state change and the timeout can both arrive before the deferred deletion, but the
        // promise may be finished only once.
        if (promise->future().isFinished())
            return;
        // Reports what the window is, not what was asked, so a refused switch to full screen gives
        // false.
        promise->addResult(bool(window->windowStates() & Qt::WindowFullScreen));
        promise->finish();
        waiter->deleteLater();
    };
    QObject::connect(window, &QWindow::windowStateChanged, waiter, settle);
    QObject::connect(waiter, &QTimer::timeout, waiter, settle);
    // Covers a window destroyed while the answer is pending: the caller gets false instead of a
    // future that never settles.
    QObject::connect(waiter, &QObject::destroyed, [promise] {
        if (!promise->future().isFinished()) {
            promise->addResult(false);
            promise->finish();
        }
    });
    waiter->start(kStateAnswerMs);
    return promise->future();
}

bool QWindowBackend::setMinimumSize(const QSize &size)
{
    if (!m_window)
        return false;
    m_window->setMinimumSize(size);
    return true;
}

bool QWindowBackend::setGeometry(const QRect &geometry)
{
    if (!m_window)
        return false;
    m_window->setGeometry(geometry);
    return true;
}

bool QWindowBackend::setAlwaysOnTop(bool on)
{
    if (!m_window)
        return false;
    m_window->setFlag(Qt::WindowStaysOnTopHint, on);
    // Changing flags hides the window on some platforms.
    if (!m_window->isVisible())
        m_window->show();
    return true;
}

void QWindowBackend::startSystemMove()
{
    if (m_window)
        m_window->startSystemMove();
}

void QWindowBackend::startSystemResize(Qt::Edges edges)
{
    if (m_window)
        m_window->startSystemResize(edges);
}

void QWindowBackend::setMaximized(bool on)
{
    if (!m_window)
        return;
    // showNormal clears the other window states too, so turning this off also ends full screen.
    if (on)
        m_window->showMaximized();
    else
        m_window->showNormal();
}

void QWindowBackend::minimize()
{
    if (m_window)
        m_window->showMinimized();
}

void QWindowBackend::close()
{
    if (m_window)
        m_window->close();
}

}  // namespace tovik
