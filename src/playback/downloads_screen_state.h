#pragma once

#include "playback/download_entry.h"
#include "playback/download_manager.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqml.h>

namespace tovik {

// The rows of the downloads screen: one entry each, with the texts it shows.
class DownloadListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the downloads screen.")

public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        NameRole,
        SubtitleRole,
        LogoRole,
        StatusRole,  // "queued", "running", "paused", "done" or "failed"
        StateTextRole,  // the line under the titles
        ProgressRole,  // 0..1, or -1 while the size is unknown
        RemoveTooltipRole,
        RemoveTitleRole,  // the confirmation dialog's texts
        RemoveTextRole,
        RemoveConfirmRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<DownloadEntry> entries);
    const DownloadEntry &entryAt(int row) const { return m_entries.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<DownloadEntry> m_entries;
};

// The downloads screen: the films or the episodes tab over the run's download
// manager, the folder they are saved in, playing a finished file and removing
// an entry.
class DownloadsScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovik::DownloadManager *manager READ manager WRITE setManager NOTIFY changed)
    Q_PROPERTY(bool filmsTab READ filmsTab WRITE setFilmsTab NOTIFY changed)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY changed)
    Q_PROPERTY(QString filmsLabel READ filmsLabel NOTIFY changed)
    Q_PROPERTY(QString seriesLabel READ seriesLabel NOTIFY changed)
    Q_PROPERTY(QString folderText READ folderText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(tovik::DownloadListModel *rows READ rows CONSTANT)

public:
    explicit DownloadsScreenState(QObject *parent = nullptr);

    DownloadManager *manager() const { return m_manager; }
    // Starts listening, loads the index (once per run) and finds the folder.
    void setManager(DownloadManager *manager);
    bool filmsTab() const { return m_filmsTab; }
    void setFilmsTab(bool films);
    QString folderPath() const { return m_folderPath; }
    QString filmsLabel() const;
    QString seriesLabel() const;
    QString folderText() const;
    QString emptyText() const;
    DownloadListModel *rows() { return &m_rows; }

    // The film player's page properties for a finished row: its local file, no watch position.
    Q_INVOKABLE QVariantMap playerProperties(int row) const;
    Q_INVOKABLE void play(int row);
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    void rebuild();

    QPointer<DownloadManager> m_manager;
    bool m_filmsTab = true;
    QString m_folderPath;
    DownloadListModel m_rows;
};

}  // namespace tovik
