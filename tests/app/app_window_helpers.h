#pragma once

#include "app/root_app.h"
#include "app/start_router_state.h"
#include "app/window_setup.h"
#include "app_test_support.h"
#include "core/preferences_store.h"
#include "core/shared_stores.h"
#include "support/memory_secure_store.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace tovik::test {

inline QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Repeater rows and popups have no object parent: search the visual tree.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The PIN prompt open over the window, once it stands fully open; null while none does.
inline QObject *openPinPrompt(QQuickWindow &window)
{
    for (QObject *object : window.findChildren<QObject *>()) {
        if (QByteArray(object->metaObject()->className()).startsWith("ParentalPinDialog_")
            && object->property("opened").toBool())
            return object;
    }
    return nullptr;
}

// Saves the window's picture as <name>.png among the test artifacts.
inline bool keepShot(QQuickWindow &window, const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    return window.grabWindow().save(QDir(folder).filePath(name + ".png"));
}

// The start router's state, as the root application shows it.
inline StartRouterState *routerOf(QQuickWindow &window)
{
    auto *router = window.findChild<QQuickItem *>("startRouter");
    return router ? router->property("routerState").value<StartRouterState *>() : nullptr;
}

// The application window as start-up shows it, over the root application.
inline QQuickWindow *openAppWindow(RootApp &root, QQmlApplicationEngine &engine)
{
    failOnQmlWarnings();
    addAppImportPath(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/App/Main.qml")));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return nullptr;
    window->resize(1280, 800);
    prepareWindow(*window, [window] { showAndFocusWindow(*window); });
    return root.show(*window) && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

// Empty preferences and a memory secure store for each test, installed as the
// process-wide ones, with the consent already given.
struct FreshAppStores {
    QTemporaryDir dir;
    std::unique_ptr<PreferencesStore> prefs;
    MemorySecureStore secure;

    void reset()
    {
        QFile::remove(dir.filePath("prefs.json"));
        prefs = std::make_unique<PreferencesStore>(dir.filePath("prefs.json"));
        secure = {};
        SettingsService::instance().loadSettings(*prefs, secure);
        SettingsService::instance().setValue(setting::consentVersion, QVariant::fromValue<qint64>(1));
        SharedStores::install(prefs.get(), &secure);
    }
};

}  // namespace tovik::test
