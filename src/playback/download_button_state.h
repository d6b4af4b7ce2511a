#pragma once

#include "data/catalog_model.h"
#include "playback/download_entry.h"
#include "playback/download_manager.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqml.h>

namespace tovik {

// One item's download button and the menu beside it: what they show for the
// item's entry and what a tap does. The item comes as a CatalogItemPtr in a
// QVariant; without one the entry is found by `entryId`.
class DownloadButtonState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovik::DownloadManager *manager READ manager WRITE setManager NOTIFY changed)
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY changed)
    Q_PROPERTY(QString entryId READ entryId WRITE setEntryId NOTIFY changed)
    Q_PROPERTY(QString subtitle MEMBER m_subtitle NOTIFY changed)
    Q_PROPERTY(bool sideMenu MEMBER m_sideMenu NOTIFY changed)
    Q_PROPERTY(bool offerDownloadsLink MEMBER m_offerDownloadsLink NOTIFY changed)
    Q_PROPERTY(bool hovered MEMBER m_hovered NOTIFY changed)

    Q_PROPERTY(QString status READ status NOTIFY changed)  // "" without entry, else the entry's status
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY changed)
    Q_PROPERTY(QString iconSvg READ iconSvg NOTIFY changed)  // "" while the progress circle shows
    Q_PROPERTY(double progress READ progress NOTIFY changed)  // -1 while the size is unknown
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(bool showsMenu READ showsMenu NOTIFY changed)
    Q_PROPERTY(QString cancelDialogText READ cancelDialogText NOTIFY changed)
    // The menu's icons.
    Q_PROPERTY(QString resumeIcon READ resumeIcon CONSTANT)
    Q_PROPERTY(QString cancelIcon READ cancelIcon CONSTANT)
    Q_PROPERTY(QString folderIcon READ folderIcon CONSTANT)

public:
    explicit DownloadButtonState(QObject *parent = nullptr);

    DownloadManager *manager() const { return m_manager; }
    void setManager(DownloadManager *manager);
    QVariant item() const { return QVariant::fromValue(m_item); }
    void setItem(const QVariant &item);
    QString entryId() const { return m_entryId; }
    void setEntryId(const QString &id);

    QString status() const;
    QString label() const;
    QString tooltip() const;
    QString iconSvg() const;
    double progress() const;
    QColor background() const;
    bool showsMenu() const;
    QString cancelDialogText() const;
    QString resumeIcon() const;
    QString cancelIcon() const;
    QString folderIcon() const;

    Q_INVOKABLE void tap();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void cancel();  // after the viewer confirmed
    Q_INVOKABLE void openDownloads();

signals:
    void changed();

private:
    const DownloadEntry *entry() const;
    QString id() const;
    QObject *snackPage();

    QPointer<DownloadManager> m_manager;
    CatalogItemPtr m_item;
    QString m_entryId;
    QString m_subtitle;
    bool m_sideMenu = false;
    bool m_offerDownloadsLink = false;
    bool m_hovered = false;
};

}  // namespace tovik
