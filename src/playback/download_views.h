#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqml.h>

#include "playback/download_manager.h"

class QQmlEngine;

namespace tovik {

// How the download views open and close pages: the application's page stack,
// which knows its pages by route name.
class DownloadPages {
public:
    virtual ~DownloadPages() = default;
    virtual void open(const QString &route, const QVariantMap &arguments) = 0;
    virtual void closeCurrent() = 0;
};

// What the download views of one QML engine work with: the run's download
// manager and its page stack. The application installs it on its engine.
class DownloadViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(tovik::DownloadManager *manager READ manager CONSTANT)

public:
    static void install(QQmlEngine &engine, DownloadManager &manager, DownloadPages &pages);
    static DownloadViews *create(QQmlEngine *engine, QJSEngine *);
    // The views installed on the engine of a QML-made object; null elsewhere.
    static DownloadViews *of(const QObject *object);

    DownloadManager *manager() const { return &m_manager; }
    DownloadPages &pages() const { return m_pages; }

private:
    DownloadViews(DownloadManager &manager, DownloadPages &pages, QObject *parent);

    DownloadManager &m_manager;
    DownloadPages &m_pages;
};

inline constexpr QLatin1StringView kPlayerRoute{"player"};
inline constexpr QLatin1StringView kDownloadsRoute{"downloads"};

}  // namespace tovik
