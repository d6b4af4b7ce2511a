#pragma once

#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <QtQml/qqml.h>

namespace tovik {

// The snack bars of one page, shown one after the other.
class SnackQueue : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(int displayMs READ displayMs WRITE setDisplayMs NOTIFY displayMsChanged)
    QML_ELEMENT

public:
    explicit SnackQueue(QObject *parent = nullptr);

    QString text() const { return m_current; }
    bool showing() const { return m_showing; }
    int displayMs() const { return m_timer.interval(); }
    void setDisplayMs(int ms);
    int pending() const { return int(m_queue.size()); }

    Q_INVOKABLE void push(const QString &text);
    // Ends the snack on show and shows the next one.
    Q_INVOKABLE void finishCurrent();

signals:
    void currentChanged();
    void displayMsChanged();

private:
    QQueue<QString> m_queue;
    QString m_current;
    bool m_showing = false;
    QTimer m_timer;
};

}  // namespace tovik
