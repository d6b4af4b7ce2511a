#include "../data/catalog_repository_fixture.h"
#include "fake_playback_engine.h"
#include "fake_player_window.h"
#include "playback/live_player_screen_state.h"
#include "support/accessible_tree.h"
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
    PlayerServices m_services{PlayerScreenServices::standard()};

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
        m_f = std::make_unique<test::RepositoryFixture>();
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

        // On a channel the key wakes them too, and the channel keeps the focus.
        chrome->pointerLeftScreen();
        QVERIFY(!chrome->controlsVisible());
        QQuickItem *row = test::itemsOfType(root, "LiveChannelRow").value(0);
        QVERIFY(row);
        row->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(view.get(), Qt::Key_A);
        QVERIFY(chrome->controlsVisible());
        QVERIFY(row->hasActiveFocus());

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
};

}  // namespace tovik

QTEST_MAIN(tovik::LivePlayerScreenViewTest)
#include "tst_live_player_screen_view.moc"
