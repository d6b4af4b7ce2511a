#pragma once

#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "support/memory_secure_store.h"
#include "support/qml_warnings.h"
#include "support/test_support.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTest>
#include <memory>

namespace tovik::test {

// Settings over a temporary home and the real English texts, for the kit's tests.
class KitSettings {
public:
    KitSettings()
    {
        m_store = std::make_unique<PreferencesStore>(m_home.filePath(QStringLiteral("preferences.json")));
        SettingsService::instance().loadSettings(*m_store, m_secure);
        Translator::setAssetsDirectory(QDir(qEnvironmentVariable("TOVIK_ASSETS_DIR")).filePath(QStringLiteral("l10n")));
        Translator::instance().setLanguage(QStringLiteral("en"));
    }

    void set(const QString &key, const QVariant &value) { QVERIFY(SettingsService::instance().setValue(key, value)); }
    // Loads the settings again, over a secure store that fails when asked.
    void reload(bool secureStoreFails)
    {
        m_secure.failing = secureStoreFails;
        SettingsService::instance().loadSettings(*m_store, m_secure);
    }
    // Settings send their notice later; let the views see it.
    void settle() { QCoreApplication::processEvents(); }

private:
    TestHome m_home;
    MemorySecureStore m_secure;
    std::unique_ptr<PreferencesStore> m_store;
};

// A window showing one QML scene of the kit.
class KitView {
public:
    KitView()
    {
        m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.resize(900, 700);
    }
    ~KitView()
    {
        // Qt 6.4's software scene graph (the offscreen platform's) frees the texture of a
        // picture only at the frame after the picture goes, and not at all when the window
        // goes: drop the scene and the cached pictures it left, then draw once more.
        if (m_view.rendererInterface()->graphicsApi() != QSGRendererInterface::Software || !m_view.isExposed())
            return;
        m_view.setSource(QUrl());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_view.releaseResources();
        m_view.grabWindow();
    }
    KitView(const KitView &) = delete;
    KitView &operator=(const KitView &) = delete;

    // `body` is QML after the imports; gives the root item, shown and exposed.
    QQuickItem *show(const QString &body)
    {
        failOnQmlWarnings();
        const QByteArray source = "import QtQuick\nimport QtQuick.Controls\nimport Tovik.UiKit\n" + body.toUtf8();
        const QString path = m_dir.filePath(QStringLiteral("scene%1.qml").arg(++m_scenes));
        writeFile(path, source);
        m_view.setSource(QUrl::fromLocalFile(path));
        if (m_view.status() != QQuickView::Ready) {
            qWarning() << m_view.errors();
            return nullptr;
        }
        m_view.show();
        if (!QTest::qWaitForWindowExposed(&m_view))
            return nullptr;
        return m_view.rootObject();
    }

    template <typename T = QQuickItem> T *find(const char *name) const
    {
        return m_view.rootObject() ? m_view.rootObject()->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    QQuickView &view() { return m_view; }

private:
    QTemporaryDir m_dir;
    int m_scenes = 0;
    QQuickView m_view;
};

// The centre of an item in window coordinates.
inline QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Types the text into the window, key by key.
inline void typeText(QWindow *window, const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

}  // namespace tovik::test
