/*
 * Shows queued texts one at a time: push() starts the first when nothing is showing, and the
 * single-shot timer moves on through finishCurrent().
 */
#include "ui_kit/snack_queue.h"

namespace tovik {

SnackQueue::SnackQueue(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(4000);
    connect(&m_timer, &QTimer::timeout, this, &SnackQueue::finishCurrent);
}

void SnackQueue::setDisplayMs(int ms)
{
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    emit displayMsChanged();
}

void SnackQueue::push(const QString &text)
{
    m_queue.enqueue(text);
    if (!m_showing)
        finishCurrent();
}

void SnackQueue::finishCurrent()
{
    m_timer.stop();
    // An empty queue clears the text and leaves the timer stopped, so the next push() shows its
    // text at once.
    m_showing = !m_queue.isEmpty();
    m_current = m_showing ? m_queue.dequeue() : QString();
    if (m_showing)
        m_timer.start();
    emit currentChanged();
}

}  // namespace tovik
