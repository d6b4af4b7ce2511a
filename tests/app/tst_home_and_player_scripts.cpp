// The home screen over an account of the fake provider and the film player
// with its controls shown over a real engine, in the real window, in the
// languages whose scripts are not Latin: mirrored for the right-to-left ones,
// every text drawn with real glyphs, whole and clear of the others. The
// screenshots are kept.
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/start_router_state.h"
#include "app/window_modes.h"
#include "app_test_support.h"
#include "app_window_helpers.h"
#include "core/translator.h"
#include "data/catalog_model.h"
#include "data/outside_services.h"
#include "fake_provider_server.h"
#include "fake_window_backend.h"
#include "layout_checks.h"
#include "playback/player_screen_state.h"
#include "provider_account.h"
#include "screens/home_item_list_model.h"
#include "screens/home_screen_state.h"
#include "support/test_support.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

using namespace tovik;

namespace {

using test::findItem;

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The visible items under `root` whose QML type is `type`, in tree order.
QList<QQuickItem *> itemsOfType(QQuickItem *root, const char *type)
{
    QList<QQuickItem *> found;
    if (!root->isVisible())
        return found;
    if (QByteArray(root->metaObject()->className()).startsWith(type))
        found << root;
    for (QQuickItem *child : root->childItems())
        found += itemsOfType(child, type);
    return found;
}

void clickItem(QQuickWindow &window, const QQuickItem *item)
{
    QTest::mouseClick(&window, Qt::LeftButton, {}, sceneRect(item).center().toPoint());
}

QQuickItem *shownText(QQuickWindow &window, const QString &text)
{
    for (const test::ShownText &shown : test::shownTexts(window)) {
        if (shown.text == text)
            return shown.item;
    }
    return nullptr;
}

bool insideType(const QQuickItem *item, const char *type)
{
    for (; item; item = item->parentItem()) {
        if (QByteArray(item->metaObject()->className()).startsWith(type))
            return true;
    }
    return false;
}

// Every fault the checks find in the window as it is drawn now; texts inside
// an item of type `alignedApart` are left out of the alignment check.
QStringList layoutFaults(QQuickWindow &window, const std::function<bool(const QString &)> &fromProvider,
                         const char *alignedApart = nullptr)
{
    const QList<test::ShownText> texts = test::shownTexts(window);
    QList<test::ShownText> aligned;
    for (const test::ShownText &text : texts) {
        if (!alignedApart || !insideType(text.item, alignedApart))
            aligned << text;
    }
    return test::boxedTexts(texts) + test::cutTexts(texts, fromProvider) + test::overlappingTexts(texts)
        + test::misalignedTexts(aligned, Translator::instance().isRightToLeftLanguage());
}

int shownPictures(QQuickItem *root)
{
    const QList<QQuickItem *> images = itemsOfType(root, "RemoteImage");
    return int(std::count_if(images.begin(), images.end(),
                             [](QQuickItem *image) { return image->property("shown").toBool(); }));
}

// A film title in the script of each language.
QString titleIn(const QString &code)
{
    if (code == QLatin1String("ar"))
        return QString::fromUtf8("رحلة إلى القمر");
    if (code == QLatin1String("he"))
        return QString::fromUtf8("מסע אל הירח");
    if (code == QLatin1String("ko"))
        return QString::fromUtf8("달나라 여행");
    return QString::fromUtf8("Путешествие на Луну");
}

}  // namespace

class HomeAndPlayerScriptsTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;
    test::FreshAppStores m_stores;
    test::FakeWindowBackend m_backend;
    fake::FakeProviderServer m_server;

    void keepShot(QQuickWindow &window, const QString &name) { QVERIFY(test::keepShot(window, ARTIFACTS_DIR, name)); }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        QVERIFY(m_server.start());
        WindowModes::instance().setBackend(&m_backend);
    }

    void cleanupTestCase()
    {
        WindowModes::instance().setBackend(nullptr);
        Translator::instance().setLanguage(QStringLiteral("en"));
    }

    void init()
    {
        m_stores.reset();
        const QString base = QString::fromStdString(m_server.baseUrl());
        SettingsService::instance().setValue(outside::kSportsBaseKey, base + QStringLiteral("/"));
        SettingsService::instance().setValue(setting::showMatchesRow, true);
    }

    void homeAndPlayerInEachScript_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *code : {"ar", "he", "ko", "ru"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void homeAndPlayerInEachScript()
    {
        QFETCH(QString, code);
        const bool rightToLeft = code == QLatin1String("ar") || code == QLatin1String("he");
        Translator::instance().setLanguage(code);
        QCOMPARE(Translator::instance().isRightToLeftLanguage(), rightToLeft);
        test::activateProviderAccount(m_server);

        RootApp root(Navigator::instance(), WindowModes::instance());
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::openAppWindow(root, engine);
        QVERIFY(window);
        StartRouterState *router = test::routerOf(*window);
        QVERIFY(router);
        QTRY_COMPARE_WITH_TIMEOUT(router->page(), StartRouterState::Page::Home, 10000);

        // The home screen with its rows and their pictures.
        QQuickItem *homeScreen = nullptr;
        QTRY_VERIFY((homeScreen = window->findChild<QQuickItem *>("homeScreen")));
        auto *home = homeScreen->property("screenState").value<HomeScreenState *>();
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(!home->loading() && !home->sportsLoading(), 60000);
        QVERIFY(home->error().isEmpty());
        QVERIFY(home->sportEvents()->rowCount() > 0);
        QTRY_VERIFY(!itemsOfType(homeScreen, "MatchCard").isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(shownPictures(homeScreen) > 16, 30000);
        QTest::qWait(1500);  // the last pictures fade in, also on a loaded machine

        // Names from the provider may be shortened on their cards.
        QSet<QString> names;
        for (HomeItemListModel *rail : {home->newMovies(), home->newSeries()}) {
            for (int row = 0; row < rail->rowCount(); ++row)
                names << rail->itemAt(row)->name();
        }
        QAbstractItemModel *sports = home->sportEvents();
        const QHash<int, QByteArray> roles = sports->roleNames();
        for (int row = 0; row < sports->rowCount(); ++row) {
            for (auto it = roles.begin(); it != roles.end(); ++it)
                names << sports->data(sports->index(row, 0), it.key()).toString();
        }
        const auto fromProvider = [&names](const QString &text) { return names.contains(text); };

        const QStringList faults = layoutFaults(*window, fromProvider, "MatchCard");
        keepShot(*window, "scripts-home-" + code);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QList<test::ShownText> cardTexts;
        for (const test::ShownText &text : test::shownTexts(*window)) {
            if (insideType(text.item, "MatchCard"))
                cardTexts << text;
        }
        QVERIFY(!cardTexts.isEmpty());
        const QStringList matchCardFaults = test::misalignedTexts(cardTexts, rightToLeft);
        QVERIFY2(matchCardFaults.isEmpty(), qPrintable(matchCardFaults.join('\n')));

        // Mirrored: the clock and the row titles at the start side, the
        // buttons at the end side, the dock's tiles in reading order.
        const qreal middle = window->width() / 2.0;
        const auto atStart = [&](const QRectF &rect) {
            return rightToLeft ? rect.left() > middle : rect.right() < middle;
        };
        QVERIFY(atStart(sceneRect(findItem(homeScreen, "homeClock"))));
        for (const char *key : {"matches_row", "new_movies", "new_series"}) {
            QQuickItem *title = shownText(*window, tovik::tr(key));
            QVERIFY2(title, key);
            QVERIFY2(atStart(title->mapRectToScene(title->boundingRect())), key);
        }
        QVERIFY(!atStart(sceneRect(findItem(homeScreen, "homeTopBar"))));
        QList<qreal> dockOrder;
        for (QQuickItem *tile : itemsOfType(findItem(homeScreen, "homeDock"), "DockItem"))
            dockOrder << sceneRect(tile).center().x();
        QCOMPARE(dockOrder.size(), 5);
        for (qsizetype i = 1; i < dockOrder.size(); ++i)
            QCOMPARE(dockOrder[i] < dockOrder[i - 1], rightToLeft);

        // The film player with its controls shown, the pointer resting on the bar.
        const QString title = titleIn(code);
        // An episode with one after it, so the bar also offers the next one;
        // providers mostly name theirs in Latin letters.
        const QString media = QStringLiteral(TOVIK_TEST_MEDIA_DIR "/long.mkv");
        const QVariantList episodes{QVariantMap{{"id", "e1"}, {"name", title}, {"url", media}},
                                    QVariantMap{{"id", "e2"}, {"name", QStringLiteral("The Return")}, {"url", media}}};
        Navigator::instance().push(route::player, {{"url", media}, {"title", title}, {"episodes", episodes}});
        PlayerScreenState *player = nullptr;
        QTRY_VERIFY((player = window->findChild<PlayerScreenState *>()));
        QTRY_VERIFY_WITH_TIMEOUT(player->durationMs() > 0 && player->positionMs() > 0, 20000);
        QTRY_VERIFY(!homeScreen->isVisible() || !homeScreen->isEnabled());
        QQuickItem *bar = nullptr;
        QTRY_VERIFY((bar = itemsOfType(window->contentItem(), "PlayerControlBar").value(0)));
        const QList<QQuickItem *> buttons = itemsOfType(bar, "HudIconButton");
        const QList<QQuickItem *> menus = itemsOfType(bar, "HudMenuButton");
        QCOMPARE(menus.size(), 3);  // audio, subtitles, settings
        // Between the time and the menus nothing answers the pointer.
        QQuickItem *time = nullptr;
        for (QQuickItem *text : itemsOfType(bar, "UiText")) {
            if (text->property("text").toString().contains(" / "))
                time = text;
        }
        QVERIFY(time);
        const QRectF timeRect = sceneRect(time);
        const QRectF menuRect = sceneRect(menus.first());
        const qreal gapX =
            rightToLeft ? (timeRect.left() + menuRect.right()) / 2 : (timeRect.right() + menuRect.left()) / 2;
        QTest::mouseMove(window, QPoint(int(gapX), int(timeRect.center().y())));
        QTRY_VERIFY(player->chrome()->controlsVisible());
        QTest::qWait(800);  // the push transition and the controls' fade

        const QStringList playerFaults = layoutFaults(*window, {});
        keepShot(*window, "scripts-player-" + code);
        QVERIFY2(playerFaults.isEmpty(), qPrintable(playerFaults.join('\n')));

        // Mirrored: back and the title at the start side, the title reading
        // from beside the button; the playing buttons before the menus and
        // the window buttons.
        QQuickItem *back = nullptr;
        for (QQuickItem *button : itemsOfType(window->contentItem(), "HudIconButton")) {
            if (button->property("tooltip").toString() == tovik::tr("common_back"))
                back = button;
        }
        QVERIFY(back);
        QVERIFY(atStart(sceneRect(back)));
        QQuickItem *titleText = shownText(*window, title);
        QVERIFY(titleText);
        const QRectF titleDrawn = titleText->mapRectToScene(titleText->boundingRect());
        if (rightToLeft)
            QVERIFY(qAbs(titleDrawn.right() - (sceneRect(back).left() - 8)) < 1);
        else
            QVERIFY(qAbs(titleDrawn.left() - (sceneRect(back).right() + 8)) < 1);
        QQuickItem *play = nullptr;
        for (QQuickItem *button : buttons) {
            if (button->property("tooltip").toString() == tovik::tr("pause"))
                play = button;
        }
        QVERIFY(play);
        QVERIFY(atStart(sceneRect(play)));
        QCOMPARE(sceneRect(play).center().x() > sceneRect(menus.first()).center().x(), rightToLeft);
        QCOMPARE(timeRect.center().x() > menuRect.center().x(), rightToLeft);
        QQuickItem *next = nullptr;
        for (QQuickItem *button : buttons) {
            if (button->property("tooltip").toString() == tovik::tr("common_next_episode"))
                next = button;
        }
        QVERIFY(next);
        QCOMPARE(sceneRect(next).center().x() < sceneRect(play).center().x(), rightToLeft);
        QQuickItem *fullScreen = buttons.last();
        QCOMPARE(fullScreen->property("tooltip").toString(), tovik::tr("fullscreen"));
        QVERIFY(!atStart(sceneRect(fullScreen)));

        // The tooltip of the last button stays whole inside the window.
        QTest::mouseMove(window, test::centreOf(fullScreen));
        QObject *tooltip = nullptr;
        for (QObject *child : fullScreen->findChildren<QObject *>()) {
            if (QByteArray(child->metaObject()->className()).startsWith("HudTooltip"))
                tooltip = child;
        }
        QVERIFY(tooltip);
        QTRY_VERIFY(tooltip->property("visible").toBool());
        QTest::qWait(300);
        const QStringList tooltipFaults = layoutFaults(*window, {});
        QVERIFY(shownText(*window, tovik::tr("fullscreen")));
        keepShot(*window, "scripts-player-tooltip-" + code);
        QVERIFY2(tooltipFaults.isEmpty(), qPrintable(tooltipFaults.join('\n')));

        // The settings menu in the language.
        QQuickItem *settings = menus.last();
        clickItem(*window, settings);
        QTRY_VERIFY(settings->property("open").toBool());
        QTRY_VERIFY(shownText(*window, tovik::tr("speed")));
        QTest::qWait(400);
        const QStringList menuFaults = layoutFaults(*window, {});
        keepShot(*window, "scripts-player-menu-" + code);
        QVERIFY2(menuFaults.isEmpty(), qPrintable(menuFaults.join('\n')));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!settings->property("open").toBool());

        // At the end of the episode a card offers the next one, counting down,
        // at the end side with its icon before the texts.
        player->seekTo(player->durationMs() - 1500);
        QTRY_VERIFY_WITH_TIMEOUT(player->nextCardShown() && player->countdownRunning(), 10000);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = itemsOfType(window->contentItem(), "NextEpisodeCard").value(0)));
        QTest::qWait(300);
        const auto episodeName = [&](const QString &text) { return text == title || text == "The Return"; };
        const QStringList cardFaults = layoutFaults(*window, episodeName);
        keepShot(*window, "scripts-player-next-" + code);
        QVERIFY2(cardFaults.isEmpty(), qPrintable(cardFaults.join('\n')));
        QVERIFY(!atStart(sceneRect(card)));
        QQuickItem *heading = shownText(*window, tovik::trArgs("player_hud_next_episode_0", {player->countdown()}));
        QVERIFY(heading);
        QQuickItem *icon = itemsOfType(card, "PlayerIcon").value(0);
        QVERIFY(icon);
        QCOMPARE(sceneRect(icon).center().x() > sceneRect(heading).center().x(), rightToLeft);

        Navigator::instance().closeToFirst();
        QTRY_COMPARE(Navigator::instance().depth(), 1);
    }
};

QTEST_MAIN(HomeAndPlayerScriptsTest)
#include "tst_home_and_player_scripts.moc"
