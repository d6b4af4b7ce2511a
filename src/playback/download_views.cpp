/*
 * Ties one DownloadViews object to each QML engine as a named direct child, so that create and of
 * can find it again without a global variable.
 */
#include "playback/download_views.h"

#include "playback/download_manager.h"

#include <QQmlEngine>

namespace tovik {

namespace {

const QString kViewsName = QStringLiteral("tovikDownloadViews");

DownloadViews *installedOn(const QQmlEngine *engine)
{
    return engine ? engine->findChild<DownloadViews *>(kViewsName, Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

DownloadViews::DownloadViews(DownloadManager &manager, DownloadPages &pages, QObject *parent)
    : QObject(parent), m_manager(manager), m_pages(pages)
{
    setObjectName(kViewsName);
    // Keeps the QML engine from ever deleting these two objects, which C++ owns.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(&manager, QJSEngine::CppOwnership);
}

void DownloadViews::install(QQmlEngine &engine, DownloadManager &manager, DownloadPages &pages)
{
    // A second install replaces the first, so the lookup by name stays unambiguous; the engine, as
    // parent, deletes the new one.
    delete installedOn(&engine);
    new DownloadViews(manager, pages, &engine);
}

DownloadViews *DownloadViews::create(QQmlEngine *engine, QJSEngine *)
{
    DownloadViews *views = installedOn(engine);
    if (!views)
        qWarning("the download views were used before the application installed them");
    return views;
}

DownloadViews *DownloadViews::of(const QObject *object)
{
    return installedOn(qmlEngine(object));
}

}  // namespace tovik
