#include "../data/catalog_repository_fixture.h"
#include "fake_playback_engine.h"
#include "fake_player_window.h"
#include "playback/live_player_screen_state.h"
#include "support/accessible_tree.h"
#include "support/focus_checks.h"
#include "view_helpers.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

namespace tovik {

namespace {

using test::findText;
using test::saveArtifact;

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *node = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return node ? node->text(QAccessible::Name) : QString();
}

// More channels than the list first builds rows for.
fake::ProviderOptions manyChannels()
{
    fake::ProviderOptions options;
    options.live = 200;
    return options;
}

// The list's current row lies whole inside the list.
bool currentInSight(QQuickItem *list)
{
    auto *current = list->property("currentItem").value<QQuickItem *>();
    return current && test::sceneRectOf(list).adjusted(-1, -1, 1, 1).contains(test::sceneRectOf(current));
}

// Tab until `target` has the focus, on its current row for a list (at most 8 presses); every item passed on the way
// goes to `passed`.
bool tabTo(QQuickWindow &window, QQuickItem *target, QList<QQuickItem *> &passed)
{
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(&window, Qt::Key_Tab);
        if (target->hasActiveFocus())
            return true;
        passed << window.activeFocusItem();
    }
    return false;
}

QString focusNames(const QList<QQuickItem *> &items)
{
    QStringList names;
    for (QQuickItem *item : items)
        names << (item ? test::focusName(item) : QStringLiteral("nothing"));
    return names.join(u'|');
}

}  // namespace

// LivePlayerScreen.qml in a real window over the fake provider's live section
// and a fake engine.
class LivePlayerScreenViewTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;
    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesStore> m_prefs;
    test::MemorySecureStore m_secure;
    std::unique_ptr<test::RepositoryFixture> m_f;
    CatalogSection m_section;
    test::FakePlayerWindow m_window;
    test::FakePlaybackEngine *m_engine = nullptr;
    PlayerServicesHolder m_services{PlayerScreenServices::standard()};

    std::unique_ptr<QQuickView> openScreen(const QString &startId)
    {
        return test::showPage(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/LivePlayerScreen.qml")),
                              {{"profileId", m_f->xtreamProfile().id},
                               {"liveLists", QVariant::fromValue(m_section)},
                               {"startChannelId", startId},
                               {"services", QVariant::fromValue(&m_services)}},
                              QSize(1600, 900));
    }

private slots:
    void initTestCase()
    {
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
        m_f = std::make_unique<test::RepositoryFixture>(manyChannels());
        m_section = test::await(m_f->repository()->loadSection(CatalogMode::live));
        QVERIFY(m_section.items.size() > 3);
        PlayerScreenServices &services = m_services.services();
        services.createEngine = [this] {
            auto engine = std::make_unique<test::FakePlaybackEngine>();
            m_engine = engine.get();
            return engine;
        };
        m_prefs = std::make_unique<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json")));
        m_prefs->load();
        services.createUserData = [this] {
            return std::make_unique<UserDataStore>(*m_prefs, m_secure, m_f->settings());
        };
        services.window = &m_window;
        services.navigation = &m_window;
        // The account's guide comes from the fake provider; the guide-file service is not asked.
        SettingsService::instance().loadSettings(*m_prefs, m_secure);
        SettingsService::instance().setValue(setting::outsideGuide, false);
        UserDataStore(*m_prefs, m_secure, m_f->settings()).saveAccount(m_f->xtreamProfile());
    }

    void showsThePanelsAndPassesTheViewersActionsOn()
    {
        const CatalogItemPtr first = m_section.items.at(0);
        const CatalogItemPtr second = m_section.items.at(1);
        auto view = openScreen(first->id());
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        QCOMPARE(m_engine->opened, QStringList{first->url()});
        QVERIFY(findText(root, QStringLiteral("All")));
        QVERIFY(findText(root, m_section.categories.at(0).name));

        // Every control has a name, and Tab starts in the category panel.
        const QString unnamed = test::unnamedControls(test::accessibleNodes(view.get()));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
        const QStringList order = test::tabOrder(view.get(), 6);
        QVERIFY2(order.size() >= 3 && order.at(0).contains(tovik::tr(QStringLiteral("common_back"))),
                 qPrintable(order.join(u'|')));

        // A row plays its channel.
        const QList<QQuickItem *> rows = test::itemsOfType(root, "LiveChannelRow");
        QVERIFY(rows.size() > 2);
        test::clickItem(*view, rows.at(1));
        QTRY_COMPARE(m_engine->opened.last(), second->url());

        // Space typed into the channel search types, Escape there only leaves the field.
        QList<QQuickItem *> boxes = test::itemsOfType(root, "SearchBox");
        QCOMPARE(boxes.size(), 2);
        QQuickItem *field = qvariant_cast<QQuickItem *>(boxes.at(1)->property("field"));
        field->forceActiveFocus();
        for (char c : {'a', ' ', 'b'})
            QTest::keyClick(view.get(), c);
        QCOMPARE(m_engine->toggles, 0);
        QCOMPARE(field->property("text").toString(), QStringLiteral("a b"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(view.get(), Qt::Key_Backspace);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QVERIFY(!field->hasActiveFocus());
        QCOMPARE(m_window.closes, 0);
        QTest::keyClick(view.get(), Qt::Key_Space);
        QCOMPARE(m_engine->toggles, 1);

        // The controls come with the pointer over the picture.
        emit m_engine->playing(true);
        QTest::mouseMove(view.get(), QPoint(1300, 300));
        QTest::mouseMove(view.get(), QPoint(1310, 310));
        auto *state = root->property("screenState").value<LivePlayerScreenState *>();
        QTRY_VERIFY(state->chrome()->controlsVisible());
        // The guide panel lists the playing channel's programmes.
        QTRY_VERIFY_WITH_TIMEOUT(!state->guide()->isEmpty(), 10000);
        QTRY_VERIFY(!test::itemsOfType(root, "LiveGuideRow").isEmpty());
        QTest::qWait(400);
        saveArtifact(view->grabWindow(), QStringLiteral("live_player.png"));

        QTest::keyClick(view.get(), Qt::Key_Escape);
        QCOMPARE(m_window.closes, 1);
    }

    void aKeyWakesTheHiddenControlsWithTheFocusOnPlay()
    {
        auto view = openScreen(m_section.items.at(0)->id());
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        PlayerChrome *chrome = root->property("screenState").value<LivePlayerScreenState *>()->chrome();
        emit m_engine->playing(true);
        // The pointer rests over the category panel, away from the picture and its bar.
        QTest::mouseMove(view.get(), QPoint(100, 450));
        chrome->pointerLeftScreen();
        QVERIFY(!chrome->controlsVisible());

        // Beside the panels a key wakes them and Tab goes on in reading order, from the category panel.
        root->forceActiveFocus();
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QVERIFY(chrome->controlsVisible());
        QCOMPARE(accessibleName(view->activeFocusItem()), tovik::tr(QStringLiteral("common_back")));

        // On the channel list the key wakes them too, and the list keeps the focus.
        chrome->pointerLeftScreen();
        QVERIFY(!chrome->controlsVisible());
        QQuickItem *channels = root->findChild<QQuickItem *>(QStringLiteral("liveChannelList"));
        QVERIFY(channels);
        channels->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(view.get(), Qt::Key_A);
        QVERIFY(chrome->controlsVisible());
        QVERIFY(channels->hasActiveFocus());

        // The player alone (full screen): a key wakes them with the focus on play; a Tab goes no further.
        chrome->setFullScreen(true);
        QTRY_VERIFY(root->property("playerOnly").toBool());
        chrome->pointerLeftScreen();
        QVERIFY(!chrome->controlsVisible());
        root->forceActiveFocus();
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QVERIFY(chrome->controlsVisible());
        QCOMPARE(accessibleName(view->activeFocusItem()), tovik::tr(QStringLiteral("pause")));
        chrome->setFullScreen(false);
    }

    void theListsAreOneTabStopEachAndMoveByKeys()
    {
        constexpr int start = 30;
        auto view = openScreen(m_section.items.at(start)->id());
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        auto *state = root->property("screenState").value<LivePlayerScreenState *>();
        QQuickItem *categories = root->findChild<QQuickItem *>(QStringLiteral("liveCategoryList"));
        QQuickItem *channels = root->findChild<QQuickItem *>(QStringLiteral("liveChannelList"));
        QVERIFY(categories && channels);
        QTRY_VERIFY(channels->property("count").toInt() > 2 && categories->property("count").toInt() > 2);
        QCOMPARE(accessibleName(categories), tovik::tr(QStringLiteral("categories")));
        QCOMPARE(accessibleName(channels), tovik::tr(QStringLiteral("live_player_channels")));

        // Tab comes to each list once, past no row and no row's button; the list's current row shows the ring.
        root->forceActiveFocus();
        QList<QQuickItem *> passed;
        for (QQuickItem *list : {categories, channels}) {
            const QImage before = view->grabWindow();
            QVERIFY2(tabTo(*view, list, passed), qPrintable(focusNames(passed)));
            const QString unseen = test::unseenFocus(*view, list, before, view->grabWindow());
            QVERIFY2(unseen.isEmpty(), qPrintable(unseen));
        }
        // On the way only the back button, the category search and the channel search.
        QVERIFY2(passed.size() == 3, qPrintable(focusNames(passed)));
        saveArtifact(view->grabWindow(), QStringLiteral("live_player_channel_list_focused.png"));

        // The playing channel is the current row; Down, End, Home and Page Down move it and keep it in sight.
        QCOMPARE(channels->property("currentIndex").toInt(), start);
        QVERIFY(currentInSight(channels));
        QTest::keyClick(view.get(), Qt::Key_Down);
        QCOMPARE(channels->property("currentIndex").toInt(), start + 1);
        QTRY_VERIFY(currentInSight(channels));
        QTest::keyClick(view.get(), Qt::Key_End);
        // Past the rows the list first builds, to the last channel.
        QCOMPARE(channels->property("currentIndex").toInt(), int(m_section.items.size()) - 1);
        QTRY_VERIFY(currentInSight(channels));
        QTest::keyClick(view.get(), Qt::Key_Home);
        QCOMPARE(channels->property("currentIndex").toInt(), 0);
        QTRY_VERIFY(currentInSight(channels));
        QTest::keyClick(view.get(), Qt::Key_PageDown);
        const int page = channels->property("currentIndex").toInt();
        QVERIFY(page > 2);
        QTRY_VERIFY(currentInSight(channels));

        // Enter plays the current channel; Insert toggles its favourite; F and Space stay the page's.
        QTest::keyClick(view.get(), Qt::Key_Return);
        const CatalogItemPtr picked = state->channels()->itemAt(page);
        QTRY_COMPARE(m_engine->opened.last(), picked->url());
        QCOMPARE(state->currentId(), picked->id());
        QVERIFY(channels->hasActiveFocus());
        auto *row = channels->property("currentItem").value<QQuickItem *>();
        const bool favourite = row->property("favorite").toBool();
        QTest::keyClick(view.get(), Qt::Key_Insert);
        QTRY_COMPARE(row->property("favorite").toBool(), !favourite);
        QTest::keyClick(view.get(), Qt::Key_Insert);
        QTRY_COMPARE(row->property("favorite").toBool(), favourite);
        const int toggles = m_engine->toggles;
        QTest::keyClick(view.get(), Qt::Key_Space);
        QCOMPARE(m_engine->toggles, toggles + 1);
        QCOMPARE(state->currentId(), picked->id());
        QTest::keyClick(view.get(), Qt::Key_F);
        QTRY_VERIFY(state->chrome()->fullScreen());
        QCOMPARE(row->property("favorite").toBool(), favourite);
        QTest::keyClick(view.get(), Qt::Key_F);
        QTRY_VERIFY(!state->chrome()->fullScreen());
        channels->forceActiveFocus(Qt::TabFocusReason);

        // From the top, the wheel scrolls the current row out of the list: the row in the middle becomes the current
        // one.
        QTest::keyClick(view.get(), Qt::Key_Home);
        QTRY_COMPARE(channels->property("contentY").toReal(), channels->property("originY").toReal());
        const QPoint middle = test::sceneRectOf(channels).center().toPoint();
        for (int notch = 0; notch < 12; ++notch) {
            QWheelEvent wheel(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // A wheel's notches come apart in time; the view takes those of one instant as one.
            wheel.setTimestamp(ulong(QDateTime::currentMSecsSinceEpoch()) + 100 * notch);
            QCoreApplication::sendEvent(view.get(), &wheel);
        }
        QTRY_VERIFY(!channels->property("moving").toBool());
        QVERIFY(channels->property("contentY").toReal() - channels->property("originY").toReal() > 82);
        QVERIFY(channels->property("currentIndex").toInt() > 0);
        QVERIFY(currentInSight(channels));
        // A scroll bar beside the rows shows where the list stands.
        const QList<QQuickItem *> bars = channels->parentItem()->findChildren<QQuickItem *>();
        QVERIFY(std::any_of(bars.begin(), bars.end(), [channels](QQuickItem *item) {
            return item->inherits("QQuickScrollBar") && item->isVisible() && item->property("size").toReal() < 0.5
                && test::sceneRectOf(item).left() >= test::sceneRectOf(channels).right() - 0.5;
        }));

        // Back in the category list, End and Enter pick the last category.
        QTest::keyClick(view.get(), Qt::Key_Backtab);
        QTest::keyClick(view.get(), Qt::Key_Backtab);
        QVERIFY(categories->hasActiveFocus());
        QTest::keyClick(view.get(), Qt::Key_End);
        QTRY_VERIFY(currentInSight(categories));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QTRY_COMPARE(state->categoryId(), m_section.categories.last().id);
        QVERIFY(categories->hasActiveFocus());

        // In keep watching, Delete asks to remove the current channel: Escape keeps it, the prompt's button removes it.
        QTest::keyClick(view.get(), Qt::Key_Home);
        QTest::keyClick(view.get(), Qt::Key_Down);
        QTest::keyClick(view.get(), Qt::Key_Return);
        QTRY_COMPARE(state->categoryId(), QStringLiteral("__continue"));
        QTRY_VERIFY(state->keepWatchingIds().contains(picked->id()));
        QVERIFY(tabTo(*view, channels, passed));
        QObject *prompt = nullptr;
        for (QObject *child : root->children()) {
            if (QByteArray(child->metaObject()->className()).startsWith("DownloadConfirmDialog_"))
                prompt = child;
        }
        QVERIFY(prompt);
        QTest::keyClick(view.get(), Qt::Key_Delete);
        QTRY_VERIFY(prompt->property("opened").toBool());
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!prompt->property("visible").toBool());
        QTRY_VERIFY(channels->hasActiveFocus());
        QVERIFY(state->keepWatchingIds().contains(picked->id()));
        const QString current = state->channels()->itemAt(channels->property("currentIndex").toInt())->id();
        QTest::keyClick(view.get(), Qt::Key_Delete);
        QTRY_VERIFY(prompt->property("opened").toBool());
        for (int i = 0; i < 3 && view->activeFocusItem()->objectName() != QStringLiteral("confirmButton"); ++i)
            QTest::keyClick(view.get(), Qt::Key_Tab);
        QCOMPARE(view->activeFocusItem()->objectName(), QStringLiteral("confirmButton"));
        QTest::keyClick(view.get(), Qt::Key_Space);
        QTRY_VERIFY(!state->keepWatchingIds().contains(current));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::LivePlayerScreenViewTest)
#include "tst_live_player_screen_view.moc"
