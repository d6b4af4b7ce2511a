#pragma once

#include "playback/download_entry.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QThread>
#include <QtQml/qqml.h>
#include <exception>
#include <memory>

namespace tovik {

class CatalogItem;
class Clock;
class DownloadIndexWriter;
class PreferencesStore;
class SecureStore;
class SettingsService;

// Saves films and episodes as files for offline viewing: one download at a
// time, the others queued in order; pause, resume (a Range request continues
// the partial file) and cancel; the list kept in the download index in the
// secure store. The application makes one per run and hands it to the views,
// which listen to changed().
class DownloadManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the download manager.")

public:
    static inline const QString kIndexKey = QStringLiteral("downloads_index");
    static constexpr qint64 kNoticeIntervalMs = 350;

    DownloadManager(SecureStore &secure, PreferencesStore &preferences, const SettingsService &settings,
                    const Clock &clock, QObject *parent = nullptr);
    ~DownloadManager() override;

    // Starts or resumes the item's download; nothing for an item without address.
    void startDownload(const CatalogItem &item, const QString &subtitle);
    Q_INVOKABLE void resumeDownload(const QString &id);
    Q_INVOKABLE void pauseDownload(const QString &id);
    Q_INVOKABLE void removeOrCancelDownload(const QString &id);
    void deleteDownload(const QString &id);

    const DownloadEntry *entryFor(const QString &id) const;
    int runningCount() const;
    const QList<DownloadEntry> &entries() const { return m_entries; }
    QList<DownloadEntry> movieEntries() const;
    QList<DownloadEntry> episodeEntries() const;

    // Reads the index once per run; later calls do nothing.
    void loadDownloadIndex();
    void saveDownloadIndex();
    bool isSavingIndex() const;

    // The chosen folder when it exists, else Downloads/Tovik Player in the home folder.
    QString downloadsFolder() const;

signals:
    void changed();
    // The index could not be saved; the message is for the viewer.
    void indexSaveFailed(const QString &message);

private:
    struct Run;
    enum class RunEnd { done, paused, cancelled, failed };

    DownloadEntry *find(const QString &id);
    void runOrQueue(DownloadEntry &entry);
    void startNextQueued();
    void sendRequest();
    void readHeaders();
    void restartFromZero();
    void pump();
    void bodyEnded();
    void fail(const std::exception_ptr &failure);
    void stopRun(RunEnd end);
    void settleRun(RunEnd end, bool fileOk, qint64 length);
    void dropReply();
    void notifyProgress();

    SecureStore &m_secure;
    PreferencesStore &m_preferences;
    const SettingsService &m_settings;
    const Clock &m_clock;
    QList<DownloadEntry> m_entries;
    bool m_loaded = false;
    QNetworkAccessManager m_http;
    QThread m_disk;
    std::unique_ptr<DownloadIndexWriter> m_indexWriter;
    std::unique_ptr<Run> m_run;
};

}  // namespace tovik
