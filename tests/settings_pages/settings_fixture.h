#pragma once

#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "settings_pages/settings_rows.h"
#include "support/fake_clock.h"
#include "support/memory_secure_store.h"
#include "support/qml_warnings.h"
#include "support/test_support.h"

#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <algorithm>
#include <memory>

namespace tovik::test {

// The application's settings over a preferences file in a temporary home,
// the real English texts, and a page stack that records what it is asked;
// `services` is the set a route would give the pages.
class SettingsFixture : public SettingsNavigation {
public:
    SettingsFixture()
    {
        m_store = std::make_unique<PreferencesStore>(preferencesPath());
        SettingsService::instance().loadSettings(*m_store, m_secure);
        Translator::setAssetsDirectory(QDir(qEnvironmentVariable("TOVIK_ASSETS_DIR")).filePath(QStringLiteral("l10n")));
        Translator::instance().setLanguage(QStringLiteral("en"));
        services.services().navigation = this;
    }

    QString preferencesPath() const { return m_home.filePath(QStringLiteral("preferences.json")); }

    // The value in the preferences file, with the type it was written with.
    QVariant storedValue(const QString &key) const
    {
        PreferencesStore store(preferencesPath());
        store.load();
        return store.value(QStringLiteral("setting.") + key);
    }
    // What a settings service opened afresh over the same file reads.
    template <typename Read> auto freshRead(Read read) const
    {
        PreferencesStore store(preferencesPath());
        store.load();
        MemorySecureStore secure;
        SettingsService fresh;
        fresh.loadSettings(store, secure);
        return read(fresh);
    }

    void open(const QString &route, const QVariantMap &arguments = {}) override
    {
        opened.append(route);
        openedWith.append(arguments);
    }
    void back() override { ++backs; }

    SettingsPageServicesHolder services{SettingsPageServices::standard()};
    QStringList opened;
    QList<QVariantMap> openedWith;
    int backs = 0;

private:
    TestHome m_home;
    MemorySecureStore m_secure;
    std::unique_ptr<PreferencesStore> m_store;
};

// The fixture's pages read the time from `clock` while this lives.
class PagesClock {
public:
    PagesClock(SettingsFixture &fixture, const QDateTime &now) : clock(now), m_services(fixture.services.services())
    {
        m_services.clock = &clock;
    }
    ~PagesClock() { m_services.clock = &Clock::system(); }
    FakeClock clock;

private:
    SettingsPageServices &m_services;
};

// A window showing one page of the module, given the fixture's services.
class PageView {
public:
    explicit PageView(SettingsFixture &fixture, int width = 1000, int height = 800) : m_services(fixture.services)
    {
        m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.resize(width, height);
    }

    QQuickItem *show(const QString &page, QVariantMap properties = {})
    {
        failOnQmlWarnings();
        properties.insert(QStringLiteral("services"), QVariant::fromValue(&m_services));
        m_view.setInitialProperties(properties);
        m_view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/SettingsPages/%1.qml").arg(page)));
        if (m_view.status() != QQuickView::Ready) {
            qWarning() << m_view.errors();
            return nullptr;
        }
        m_view.show();
        m_view.requestActivate();
        if (!QTest::qWaitForWindowActive(&m_view))
            return nullptr;
        return m_view.rootObject();
    }

    QQuickView &view() { return m_view; }

private:
    SettingsPageServicesHolder &m_services;
    QQuickView m_view;
};

// The shown items made from the QML type of that name, in visual order.
inline void collectOfType(QQuickItem *root, const QString &type, QList<QQuickItem *> &found)
{
    if (!root->isVisible())
        return;
    if (QString::fromLatin1(root->metaObject()->className()).startsWith(type + QLatin1Char('_')))
        found.append(root);
    for (QQuickItem *child : root->childItems())
        collectOfType(child, type, found);
}
inline QList<QQuickItem *> itemsOfType(QQuickItem *root, const QString &type)
{
    QList<QQuickItem *> found;
    collectOfType(root, type, found);
    return found;
}

// The item of that name in root's visual tree (views' delegates are no QObject children).
inline QQuickItem *namedItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = namedItem(child, name))
            return found;
    return nullptr;
}

inline QString text(const char *key)
{
    return tovik::tr(QString::fromLatin1(key));
}

// The text of the snack bar the page shows now; empty when it has none.
inline QString snackText(QQuickItem *page)
{
    QQuickItem *host = namedItem(page, QStringLiteral("tovikInfoSnackHost"));
    return host ? host->property("queue").value<QObject *>()->property("text").toString() : QString();
}

inline QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Scrolls the page's list until the item shows below the header.
inline void scrollIntoView(QQuickView &view, QQuickItem *item)
{
    if (auto *list = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("settingsList"))) {
        const QPointF inList = item->mapToItem(list->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        const double maxY = std::max(0.0, list->property("contentHeight").toDouble() - list->height());
        list->setProperty("contentY", std::clamp(inList.y() - 200, 0.0, maxY));
        QTest::qWait(20);
    }
}

// The option Tab meets for the choice group that offers `label`: a group is
// one Tab stop, entered at its chosen option (the first when none is).
inline QString choiceStopFor(QQuickItem *root, const QString &label)
{
    for (QQuickItem *group : itemsOfType(root, QStringLiteral("SettingsChoiceGroup"))) {
        const QList<QQuickItem *> options = itemsOfType(group, QStringLiteral("SettingsRadioOption"));
        if (std::any_of(options.begin(), options.end(),
                        [&](QQuickItem *option) { return option->property("label").toString() == label; }))
            return options.value(group->property("entryIndex").toInt())->property("label").toString();
    }
    return label;
}

// Whether `wanted` come in this order among the names Tab visits, read from
// the page's back button on; a message naming what is out of place otherwise.
inline QString tabOrderProblem(const QStringList &visited, const QStringList &wanted)
{
    const qsizetype back = std::max<qsizetype>(0, visited.indexOf(tovik::tr(QStringLiteral("common_back"))));
    const QStringList order = visited.mid(back) + visited.mid(0, back);
    qsizetype at = -1;
    for (const QString &name : wanted) {
        const qsizetype found = order.indexOf(name, at + 1);
        if (found <= at)
            return name + QStringLiteral(" out of place in ") + order.join(QLatin1String(" | "));
        at = found;
    }
    return {};
}

inline QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The pixels of the window's drawing in `area` (scene coordinates, below the
// page header) bright enough to be letters over the cards' near-black ground.
inline int brightPixels(QQuickView &view, const QRectF &area)
{
    const QImage shot = view.grabWindow();
    const QRect shown = area.toAlignedRect() & QRect(0, 84, shot.width(), shot.height() - 84);
    int bright = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        for (int x = shown.left(); x <= shown.right(); ++x)
            bright += qGray(shot.pixel(x, y)) > 140 ? 1 : 0;
    }
    return bright;
}

inline void clickItem(QQuickView &view, QQuickItem *item)
{
    scrollIntoView(view, item);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(item));
}

}  // namespace tovik::test
