/*
 * Puts one QML page of the browse screens into a real window, backed by a fake provider and
 * temporary stores. The constructor builds preferences, settings, repository and downloads in that
 * order, and `open` then creates the page and waits until its window is active. Tests find items
 * with `named`, wait for pictures and may keep a screenshot. The destructor takes the window down
 * before the repository.
 */
#pragma once

#include "../playback/view_helpers.h"
#include "catalog_fixture.h"
#include "core/clock.h"
#include "core/shared_stores.h"
#include "playback/download_manager.h"
#include "playback/download_views.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

namespace tovik::test {

// The item below `root` with that objectName.
inline QQuickItem *named(QQuickItem *root, const QString &objectName)
{
    // The search goes depth first, includes `root` itself and returns the first match, or null.
    // Unlike `findText`, it also returns hidden items.
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = named(child, objectName))
            return found;
    }
    return nullptr;
}

// The download buttons' page stack, which these tests do not follow.
class NoDownloadPages : public DownloadPages {
public:
    void open(const QString &, const QVariantMap &) override {}
    void closeCurrent() override {}
};

// A browse page in a real window over the application's settings and stores,
// themselves over a temporary folder, with the fake provider behind it. The
// test keeps a TestHome for the process.
class CatalogViewFixture {
public:
    explicit CatalogViewFixture(fake::ProviderOptions options = {}) : m_provider(options)
    {
        m_prefs = std::make_unique<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json")));
        m_prefs->load();
        // Only pointers are installed; the fixture keeps owning both stores. They are in place
        // before the settings load and before the parts that use them are made.
        SharedStores::install(m_prefs.get(), &m_secure);
        SettingsService::instance().loadSettings(*m_prefs, m_secure);
        m_repository = std::make_unique<CatalogRepository>(m_provider.xtreamProfile());
        m_downloads =
            std::make_unique<DownloadManager>(m_secure, *m_prefs, SettingsService::instance(), Clock::system());
    }
    ~CatalogViewFixture()
    {
        // The page goes first, so that no binding or handler in it can still reach the repository
        // while that is being disposed.
        m_view.reset();
        m_repository->disposeRepository();
    }

    CatalogRepository &repository() { return *m_repository; }
    RepositoryFixture &provider() { return m_provider; }
    PageRecorder &pages() { return m_pages; }
    QQuickView *view() { return m_view.get(); }
    UserDataStore userData() { return UserDataStore(); }

    // The page of `file` in Tovik.Screens, laid out right to left for Arabic.
    QQuickItem *open(const QString &file, const QVariantMap &properties, const QString &language = "en")
    {
        // Set up before the engine and the page exist, so warnings raised during creation count as
        // well.
        failOnQmlWarnings();
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(language);
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Has to happen before the component is created, because the page's bindings are evaluated
        // during creation.
        DownloadViews::install(*m_view->engine(), *m_downloads, m_downloadPages);
        m_view->setColor(Qt::black);
        m_view->resize(1600, 900);
        QQmlComponent component(m_view->engine(), QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/%1.qml").arg(file)));
        auto *page = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        // A missing file or a QML error ends here with null, after the reasons are logged, so
        // callers must check the result.
        if (!page) {
            qWarning() << component.errors();
            return nullptr;
        }
        // Keeps the JavaScript garbage collector away from the page. The QObject parent then
        // deletes it together with the window, while the parent item is what makes it appear in
        // the scene.
        QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
        page->setParent(m_view->contentItem());
        page->setParentItem(m_view->contentItem());
        // The size is copied once, not bound, so the page would not follow a later resize of the
        // window.
        page->setSize(m_view->size());
        const bool rightToLeft = language == QLatin1String("ar");
        // `LayoutMirroring` is an attached property, so its name can only be resolved through the
        // page's own QML context and imports. Passing it on to the children makes the whole page
        // mirror, not just its root.
        QQmlProperty(page, QStringLiteral("LayoutMirroring.enabled"), qmlContext(page)).write(rightToLeft);
        QQmlProperty(page, QStringLiteral("LayoutMirroring.childrenInherit"), qmlContext(page)).write(true);
        m_view->show();
        m_view->requestActivate();
        if (!QTest::qWaitForWindowActive(m_view.get()))
            return nullptr;
        // Focus is given once the window is active, so that key events sent by a test reach the
        // page.
        page->forceActiveFocus();
        return page;
    }

    // Waits until `count` pictures from the provider show.
    bool picturesShown(QQuickItem *root, int count)
    {
        // More pictures than `count` also satisfy the wait. It gives up with false after 20
        // seconds.
        return QTest::qWaitFor([&] { return shownPictures(root) >= count; }, 20000);
    }

    static int shownPictures(QQuickItem *item)
    {
        // QML adds a generated suffix to class names, as in `RemoteImage_QMLTYPE_7`, so only the
        // start is compared. The condition adds 1 or 0 for this item, and the children add theirs.
        int shown = QByteArray(item->metaObject()->className()).startsWith("RemoteImage") && item->isVisible()
            && item->property("shown").toBool();
        for (QQuickItem *child : item->childItems())
            shown += shownPictures(child);
        return shown;
    }

#ifdef TOVIK_ARTIFACTS_DIR
    // Keeps a screenshot under the build folder's test artifacts.
    void keepScreenshot(const QString &name)
    {
        QTest::qWait(300);  // let hover and fade animations settle
        saveArtifact(m_view->grabWindow(), name);
    }
#endif

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesStore> m_prefs;
    MemorySecureStore m_secure;
    CatalogFixture m_provider;
    std::unique_ptr<CatalogRepository> m_repository;
    PageRecorder m_pages;
    std::unique_ptr<DownloadManager> m_downloads;
    NoDownloadPages m_downloadPages;
    std::unique_ptr<QQuickView> m_view;
};

}  // namespace tovik::test
