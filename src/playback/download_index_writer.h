#pragma once

#include <QMutex>
#include <QObject>
#include <QThreadPool>
#include <optional>

namespace tovik {

class SecureStore;

// Saves the download index on a thread of its own, one save after the other.
// A save asked for while one runs waits; only the newest waiting text is
// written, so the last state always wins and no older one lands after it.
class DownloadIndexWriter : public QObject {
    Q_OBJECT

public:
    DownloadIndexWriter(SecureStore &store, QString key, QObject *parent = nullptr);
    ~DownloadIndexWriter() override;  // waits for the save in hand

    void save(const QString &text);
    bool isIdle() const;

signals:
    void saved(bool ok);

private:
    void drain();

    SecureStore &m_store;
    const QString m_key;
    QThreadPool m_pool;
    mutable QMutex m_mutex;
    std::optional<QString> m_waiting;
    bool m_writing = false;
};

}  // namespace tovik
