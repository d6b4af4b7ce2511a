// On the real window: the language page switches the interface to Arabic and
// back, the pages below it read their texts anew and the layout mirrors,
// without a restart.
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/settings_navigation.h"
#include "app/start_router_state.h"
#include "app_test_support.h"
#include "core/translator.h"
#include "settings_pages/settings_routes.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QtTest>

using namespace tovik;

namespace {

// Depth-first walk that returns the first match still visible on screen, or null. isVisible() is
// false for an item whose parent is hidden, so a page covered and hidden in the stack does not
// answer for the one on top.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// In window coordinates, so positions inside mirrored or nested parents can be compared with the
// window's width.
QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

void keepShot(QQuickWindow &window, const QString &name)
{
    QDir().mkpath(ARTIFACTS_DIR);
    QVERIFY(window.grabWindow().save(QDir(ARTIFACTS_DIR).filePath(name + ".png")));
}

// Written into the test's own ar.json and expected back on screen, so the assertions do not depend
// on the wording of a bundled Arabic table.
const QString kArabicSettings = QString::fromUtf8("الإعدادات");
const QString kArabicGeneral = QString::fromUtf8("عام");

}  // namespace

// Members are destroyed in reverse order: the engine before the router, and the page services
// before the navigation they were built on. Keep that order when adding one.
class LanguageSwitchTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;
    test::TestSettings m_settings;
    QTemporaryDir m_tables;
    test::FakeProfileSource m_profiles;
    test::FakeRepositories m_repositories;
    std::unique_ptr<NavigatorSettingsNavigation> m_settingsNavigation;
    std::unique_ptr<SettingsPageServicesHolder> m_settingsPages;
    std::unique_ptr<StartRouterState> m_router;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Not owned: set by showMainWindow and never deleted here.
    QQuickWindow *m_window = nullptr;

    QQuickItem *page() const { return m_window->contentItem(); }

    // Until the page stack's transition has ended.
    void settle()
    {
        auto *stack = m_window->findChild<QQuickItem *>("pages");
        QVERIFY(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 10000));
        // qWait keeps handling events, so work queued at the end of the transition is done before
        // positions are read or a shot is taken.
        QTest::qWait(50);
    }

    // The language page over the hub, and a tap on the language at `index`.
    void pickLanguage(int index)
    {
        Navigator::instance().push(settings_route::language);
        QQuickItem *choice = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (choice = findItem(page(), "languageChoice")) != nullptr; }));
        QList<QQuickItem *> options;
        // The grid's children can include items that are not options; only those having a flagCode
        // property count.
        for (QQuickItem *child : findItem(choice, "choiceGrid")->childItems())
            if (child->property("flagCode").isValid())
                options.append(child);
        // Pins the list's length, so the fixed indexes used by the test stay in range.
        QCOMPARE(options.size(), 20);
        // The click point is computed from the scene position, which must not be taken while the
        // page is still sliding in.
        settle();
        QTest::mouseClick(m_window, Qt::LeftButton, {},
                          options.at(index)->mapToScene(QPointF(options.at(index)->width() / 2, 20)).toPoint());
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        // The bundled English table beside a small Arabic one.
        QVERIFY(QFile::copy(qEnvironmentVariable("TOVIK_ASSETS_DIR") + "/l10n/en.json", m_tables.filePath("en.json")));
        // Only the two texts the test reads on the hub; the two-argument arg() fills %1 and %2 in
        // one pass.
        test::writeFile(m_tables.filePath("ar.json"),
                        QStringLiteral(R"({"common_settings": "%1", "common_general": "%2"})")
                            .arg(kArabicSettings, kArabicGeneral)
                            .toUtf8());
        Translator::setAssetsDirectory(m_tables.path());
        Translator::instance().setLanguage(QStringLiteral("en"));
        SettingsService::instance().setValue(setting::consentVersion, QVariant::fromValue<qint64>(1));

        m_settingsNavigation = std::make_unique<NavigatorSettingsNavigation>(Navigator::instance());
        m_settingsPages =
            std::make_unique<SettingsPageServicesHolder>(applicationSettingsPageServices(*m_settingsNavigation));
        // The routes receive a bare pointer, so the holder has to stay alive while they are in
        // use.
        addAppRoutes(Navigator::instance(), {.settings = m_settingsPages.get()});
        m_router = std::make_unique<StartRouterState>(m_profiles, m_repositories, Navigator::instance());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        // At a width of 1280 the left and right halves checked below meet at 640.
        m_window = test::showMainWindow(*m_engine, *m_router, QSize(1280, 800));
        QVERIFY(m_window);
    }

    // The engine goes first, since its window was built over the router. The routes are then
    // registered again without the settings services, because the navigator is a singleton and
    // outlives this object's holder. After a skipped start the resets act on null pointers and do
    // nothing.
    void cleanupTestCase()
    {
        m_engine.reset();
        m_router.reset();
        addAppRoutes(Navigator::instance());
    }

    void arabicMirrorsTheWindowAndEnglishTurnsItBack()
    {
        Navigator::instance().push(route::settings);
        QTRY_VERIFY(findItem(page(), "hubTile0"));
        settle();
        keepShot(*m_window, "settings_hub_english");
        QCOMPARE(findItem(page(), "hubTile0")->property("title").toString(), QStringLiteral("General"));

        pickLanguage(0);  // العربية
        // The click is handled through the event loop, so the switch is waited for.
        QTRY_VERIFY(Translator::instance().isRightToLeftLanguage());
        QCOMPARE(SettingsService::instance().stringValue(setting::language), QStringLiteral("ar"));
        settle();
        keepShot(*m_window, "language_page_arabic");
        // The back button has moved to the right.
        QVERIFY(sceneRect(findItem(page(), "languageSettings")->findChild<QQuickItem *>("settingsBack")).left()
                > m_window->width() / 2);

        // Back on the hub, which was built in English.
        Navigator::instance().close();
        // Two pages remain: the first one and the hub.
        QTRY_COMPARE(Navigator::instance().depth(), 2);
        QQuickItem *hub = findItem(page(), "settingsHub");
        // Direction marks are stripped, as an invisible one would make equal-looking texts differ.
        QTRY_COMPARE(
            test::withoutDirectionMarks(hub->findChild<QQuickItem *>("settingsTitle")->property("text").toString()),
            kArabicSettings);
        QQuickItem *first = findItem(hub, "hubTile0");
        QCOMPARE(test::withoutDirectionMarks(first->property("title").toString()), kArabicGeneral);
        settle();
        keepShot(*m_window, "settings_hub_arabic");
        // The tile's left edge past the middle means the whole tile is in the right half; the
        // English check below asks the reverse of its right edge.
        QVERIFY2(sceneRect(first).left() > m_window->width() / 2, qPrintable(QString::number(sceneRect(first).left())));

        pickLanguage(3);  // English
        QTRY_VERIFY(!Translator::instance().isRightToLeftLanguage());
        settle();
        keepShot(*m_window, "language_page_english");
        Navigator::instance().close();
        QTRY_COMPARE(Navigator::instance().depth(), 2);
        // Looked up again instead of relying on the pointer from the Arabic pass.
        first = findItem(findItem(page(), "settingsHub"), "hubTile0");
        QTRY_COMPARE(first->property("title").toString(), QStringLiteral("General"));
        settle();
        QVERIFY(sceneRect(first).right() < m_window->width() / 2);
        QCOMPARE(SettingsService::instance().stringValue(setting::language), QStringLiteral("en"));
        Navigator::instance().closeToFirst();
    }
};

QTEST_MAIN(LanguageSwitchTest)
#include "tst_language_switch.moc"
