/*
 * Drives the downloads screen and the download button with real mouse clicks, then checks the
 * manager's entries, the labels shown and the pages asked for. initTestCase() builds one manager
 * whose entries the tests share, while each test opens its own view and its own ViewPages. Qt Test
 * runs the slots in the order they are declared, and that order matters: one test plays movie_1
 * before a later one removes it, and movie_3 must still be paused when the menu tests reach it.
 * Pages and buttons that a test creates itself have no other owner, so the test deletes them.
 */
#include "core/parental_lock.h"
#include "data/user_data_store.h"
#include "download_fixture.h"
#include "download_test_server.h"
#include "media_fixtures.h"
#include "playback/download_button_state.h"
#include "playback/download_views.h"
#include "playback/player_screen_state.h"
#include "support/qml_warnings.h"
#include "view_helpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// The QML modules are linked statically; without these imports the linker may drop them and the
// QML imports would not resolve.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

namespace tovik {

namespace {

using Answer = test::DownloadTestServer::Answer;
// An upper bound only: the waits return as soon as their condition holds.
constexpr int kWaitMs = 30000;

// Pages open over the view, as the application's page stack would show them.
class ViewPages : public DownloadPages {
public:
    // Both references are kept, so the view and the player services must outlive this object.
    ViewPages(QQuickView &view, PlayerServicesHolder &players) : m_view(view), m_players(players) {}

    void open(const QString &route, const QVariantMap &properties) override
    {
        // Recorded before anything is loaded, so a test can check the request even if the page
        // fails to build.
        opened.append({route, properties});
        const QUrl page(route == kPlayerRoute ? QStringLiteral("qrc:/qt/qml/Tovik/Playback/PlayerScreen.qml")
                                              : QStringLiteral("qrc:/qt/qml/Tovik/Playback/DownloadsScreen.qml"));
        QQmlComponent component(m_view.engine(), page);
        QVariantMap given = properties;
        // Added to the copy, so `opened` keeps exactly what the caller passed. Only a pointer to
        // the services travels; the holder stays with the test.
        if (route == kPlayerRoute)
            given.insert(QStringLiteral("services"), QVariant::fromValue(&m_players));
        // Initial properties are set before the page completes, so its bindings and start-up code
        // already see them.
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(given));
        // A failure here returns from open() only; the calling test runs on with `shown`
        // unchanged.
        QVERIFY2(item, qPrintable(component.errorString()));
        // This sets the visual parent, not an owner, which is why tests delete `shown` when they
        // are done with the page.
        item->setParentItem(m_view.contentItem());
        item->setSize(m_view.contentItem()->size());
        // Above the screen beneath, so the page covers it and takes its clicks until it is
        // deleted.
        item->setZ(10);
        shown = item;
    }
    void closeCurrent() override { ++closes; }

    QList<std::pair<QString, QVariantMap>> opened;
    // Becomes null by itself once the page is deleted.
    QPointer<QQuickItem> shown;
    int closes = 0;

private:
    QQuickView &m_view;
    PlayerServicesHolder &m_players;
};

// The shown item of that name in root's visual tree (rows hold hidden ones).
QQuickItem *named(QQuickItem *root, const QString &name)
{
    // The search is depth first and the first match wins. isVisible() is also false below a hidden
    // ancestor, so items in hidden rows are passed over. The root must not be null.
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = named(child, name))
            return found;
    }
    return nullptr;
}

// Clicks the middle of the item. A null or hidden item gives false, so a lookup can be passed
// straight in and its failure shows in the QVERIFY around it. The event goes to the window, so an
// item lying on top would receive the click instead.
bool click(QQuickView &view, QQuickItem *item)
{
    if (!item || !item->isVisible())
        return false;
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    return true;
}

// A missing row gives null, and so does a row without a button; callers that read the label must
// have checked the row first.
DownloadButtonState *buttonIn(QQuickItem *row)
{
    return row ? row->findChild<DownloadButtonState *>() : nullptr;
}

}  // namespace

// The downloads screen in a real window over a real manager and a loopback
// server: a finished, a running and a paused film.
class DownloadScreenTest : public QObject {
    Q_OBJECT

    test::DownloadFixture m_fixture;
    test::DownloadTestServer m_server;
    // Declared after the fixture and the server, so it would be destroyed before them even without
    // cleanupTestCase().
    std::unique_ptr<DownloadManager> m_manager;
    QByteArray m_media;
    PlayerServicesHolder m_players{PlayerScreenServices::standard()};
    // The application's own settings, which the parental filter reads.
    test::TestHome m_appHome;
    // Its path comes from m_appHome, which therefore has to be declared first.
    PreferencesStore m_appPreferences{m_appHome.filePath(QStringLiteral("preferences.json"))};
    test::MemorySecureStore m_appSecure;

    // The view over the run's manager, showing `page` (or nothing) in a 1280 x 720 window.
    bool showScreen(QQuickView &view, ViewPages &pages,
                    const QUrl &page = QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/DownloadsScreen.qml")))
    {
        // Installed before the source is set, so the page finds the manager and the page opener
        // when it is created.
        DownloadViews::install(*view.engine(), *m_manager, pages);
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 720);
        // With an empty URL the window has no root object; the test then puts its own items into
        // contentItem().
        if (!page.isEmpty()) {
            view.setSource(page);
            if (view.status() != QQuickView::Ready)
                return false;
        }
        view.show();
        // Clicks and grabWindow() need a window that is really on screen.
        return QTest::qWaitForWindowExposed(&view);
    }

private slots:
    // Runs before every test slot, so the check is set up anew for each.
    void init() { test::failOnQmlWarnings(); }

    void initTestCase()
    {
        QFile media(test::mediaPath("red.mkv"));
        QVERIFY(media.open(QIODevice::ReadOnly));
        m_media = media.readAll();
        m_server.serve("/movie/u/p/1.mkv", m_media);
        // These two answers stop after their first bytes, which holds the entries unfinished for
        // as long as the tests need a running and a paused film.
        m_server.serve("/movie/u/p/2.mp4", test::DownloadTestServer::bytes(3 << 20), Answer::stallAfterFirstBytes);
        m_server.serve("/movie/u/p/3.mp4", test::DownloadTestServer::bytes(1 << 20), Answer::stallAfterFirstBytes);

        PlayerScreenServices &player = m_players.services();
        player.settings = &m_fixture.settings;
        player.createUserData = [] { return std::unique_ptr<UserDataStore>(); };  // nothing is kept

        m_manager = m_fixture.newRun();
        m_manager->loadDownloadIndex();  // as start-up does
        using test::DownloadFixture;
        m_manager->startDownload(*DownloadFixture::item("movie_1", "Red Planet", m_server.url("/movie/u/p/1.mkv")),
                                 "Science fiction");
        // Only one download runs at a time, so each film must be finished or paused before the
        // next starts; otherwise the next would be queued.
        QTRY_VERIFY_WITH_TIMEOUT(m_manager->entryFor("movie_1")->status == DownloadStatus::done, kWaitMs);
        m_manager->startDownload(*DownloadFixture::item("movie_3", "The Paused One", m_server.url("/movie/u/p/3.mp4")),
                                 {});
        // Pausing waits until the server has sent the first bytes, so that the paused entry has
        // some progress to show.
        QTRY_VERIFY_WITH_TIMEOUT(m_server.stalled() == 1, kWaitMs);
        m_manager->pauseDownload("movie_3");
        QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isSavingIndex(), kWaitMs);
        m_manager->startDownload(*DownloadFixture::item("movie_2", "A Long Way Down", m_server.url("/movie/u/p/2.mp4")),
                                 "Drama");
        // The count also includes movie_3's earlier stall, hence 2. The received bytes are checked
        // as well, because the server may have sent them before the manager has read them.
        QTRY_VERIFY_WITH_TIMEOUT(m_server.stalled() == 2 && m_manager->entryFor("movie_2")->received > 0, kWaitMs);
    }
    // Ends the manager while the server and the fixture it works with still exist.
    void cleanupTestCase() { m_manager.reset(); }

    void showsTheEntriesAndActsOnThem()
    {
        QQuickView view;
        ViewPages pages(view, m_players);
        QVERIFY(showScreen(view, pages));
        QQuickItem *root = view.rootObject();

        QQuickItem *done = named(root, "downloadRow_movie_1");
        QQuickItem *running = named(root, "downloadRow_movie_2");
        QQuickItem *paused = named(root, "downloadRow_movie_3");
        QVERIFY(done && running && paused);
        // The films were started in the order 1, 3, 2, and the rows follow that, not the ids.
        QVERIFY(done->y() < paused->y() && paused->y() < running->y());  // the manager's order
        // The percentages depend on how much the server sends before it stalls, measured against 3
        // MiB here and 1 MiB for the paused film.
        QCOMPARE(buttonIn(running)->label(), QStringLiteral("%1"));
        QCOMPARE(buttonIn(paused)->label(), "Resume %2");
        // The count takes in unfinished films too.
        QCOMPARE(named(root, "filmsTab")->property("label").toString(), "Downloaded films (3)");

        QTest::qWait(200);  // let the pictures and progress bars settle
        const QImage shot = view.grabWindow();
        QVERIFY(QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR)));
        QVERIFY(shot.save(QDir(QStringLiteral(TOVIK_ARTIFACTS_DIR)).filePath("downloads_screen.png")));

        // Resuming the paused film while another runs queues it.
        QVERIFY(click(view, named(paused, "downloadButtonFace")));
        // The manager changes the status within the click, so it is compared at once; the label
        // may follow later and is waited for.
        QCOMPARE(m_manager->entryFor("movie_3")->status, DownloadStatus::queued);
        QTRY_COMPARE(buttonIn(paused)->label(), "Queued");
        // A click on a queued film pauses it again, which also restores the state the later tests
        // start from.
        QVERIFY(click(view, named(paused, "downloadButtonFace")));
        QCOMPARE(m_manager->entryFor("movie_3")->status, DownloadStatus::paused);

        // The finished film plays from its own file, with no watch position.
        QVERIFY(click(view, named(done, "playDownload")));
        QCOMPARE(pages.opened.size(), 1);
        QCOMPARE(pages.opened.first().first, kPlayerRoute);
        const QVariantMap properties = pages.opened.first().second;
        // The URL handed to the player is the local path, not the server's address.
        QCOMPARE(properties.value("url").toString(), m_manager->entryFor("movie_1")->path);
        QCOMPARE(properties.value("title").toString(), "Red Planet");
        QCOMPARE(properties.value("profileId").toString(), QString());
        QCOMPARE(properties.value("itemId").toString(), QString());
        QVERIFY(pages.shown);
        auto *player = pages.shown->findChild<PlayerScreenState *>();
        QVERIFY(player);
        // Any duration above 3000 ms shows that the player has really opened the file; before that
        // it has none to report.
        QTRY_VERIFY_WITH_TIMEOUT(player->durationMs() > 3000, kWaitMs);  // the downloaded 4 s film
        // The page would otherwise lie over the tabs and take the next clicks.
        delete pages.shown;

        // The series tab has none.
        QVERIFY(click(view, named(root, "seriesTab")));
        // Hidden rows count as gone here, since named() skips them.
        QTRY_VERIFY(!named(root, "downloadRow_movie_1"));

        QVERIFY(click(view, named(root, "downloadsBack")));
        QCOMPARE(pages.closes, 1);
    }

    void theSnackAndTheSideMenuStayInsideTheWindow()
    {
        QQuickView view;
        ViewPages pages(view, m_players);
        QVERIFY(showScreen(view, pages, {}));
        // Two buttons at the window's right edge, as on a detail page.
        QQmlComponent component(view.engine());
        // The x bindings follow the parent's width, so the buttons reach the right edge only once
        // the root gets the window's size below.
        component.setData(
            "import QtQuick\nimport Tovik.Playback\nItem {\n"
            "DownloadButton { x: parent.width - width - 4; y: 40; entryId: \"movie_1\" }\n"
            "DownloadButton { x: parent.width - width - 4; y: 120; entryId: \"movie_3\"; sideMenu: true } }",
            QUrl());
        auto *root = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        root->setParentItem(view.contentItem());
        root->setSize(view.contentItem()->size());
        const QRectF window(0, 0, view.width(), view.height());

        // "Downloaded": the snack shows at the bottom of the window, whole.
        QQuickItem *done = root->childItems().value(0);
        QVERIFY(click(view, named(done, "downloadButtonFace")));
        // Looked up from contentItem(), because the snack belongs to the window and not to the
        // button's own root.
        QQuickItem *host = named(view.contentItem(), "tovikInfoSnackHost");
        QVERIFY(host);
        QQuickItem *bar = host->childItems().value(0);
        // Waits for full opacity, so the snack is measured after it has faded in.
        QTRY_VERIFY(bar && bar->opacity() == 1);
        const QRectF snack = test::sceneRect(bar);
        QVERIFY2(window.contains(snack), "the snack leaves the window");
        // Wider than the button that raised it, so it is not squeezed into the button's bounds.
        QVERIFY(snack.width() > test::sceneRect(done).width());
        QVERIFY(snack.bottom() > view.height() - 40);

        QQuickItem *chevron = named(root->childItems().value(1), "downloadMenuButton");
        QVERIFY(chevron);
        QVERIFY(click(view, chevron));
        QQuickItem *resume = nullptr;
        // The lookup sits inside the condition so that every poll repeats it: the menu item may
        // not exist yet right after the click.
        QTRY_VERIFY((resume = named(view.contentItem(), "menuResume")) && resume->isVisible());
        QQuickItem *menu = resume->parentItem();
        QTRY_VERIFY2(window.contains(test::sceneRect(menu)), "the side menu leaves the window");
        QVERIFY(test::sceneRect(menu).top() > test::sceneRect(chevron).bottom());
        const QImage shot = view.grabWindow();
        test::saveArtifact(shot, QStringLiteral("download_snack_and_menu.png"));
        QTest::keyClick(&view, Qt::Key_Escape);
        // The component's caller owns the created root; its visual parent does not delete it.
        delete root;
    }

    void removingAFinishedFileAsksFirst()
    {
        QQuickView view;
        ViewPages pages(view, m_players);
        QVERIFY(showScreen(view, pages));
        QQuickItem *done = named(view.rootObject(), "downloadRow_movie_1");
        // Copied now, because the entry is gone by the time the file is checked.
        const QString path = m_manager->entryFor("movie_1")->path;

        QVERIFY(click(view, named(done, "removeDownload")));
        QQuickItem *dismiss = nullptr;
        QTRY_VERIFY((dismiss = named(view.contentItem(), "dismissButton")) && dismiss->isVisible());
        QVERIFY(click(view, dismiss));
        // The first dialog must have left before the second click, or that click could land on it.
        QTRY_VERIFY(!named(view.contentItem(), "dismissButton"));
        QVERIFY(m_manager->entryFor("movie_1"));

        QVERIFY(click(view, named(done, "removeDownload")));
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY((confirm = named(view.contentItem(), "confirmButton")) && confirm->isVisible());
        QVERIFY(click(view, confirm));
        // No wait here: the entry and its file are both gone when the click returns. Tests after
        // this one have to manage without movie_1.
        QVERIFY(!m_manager->entryFor("movie_1"));
        QVERIFY(!QFileInfo::exists(path));
    }

    void menuBesideAPausedDownload()
    {
        QQuickView view;
        ViewPages pages(view, m_players);
        QVERIFY(showScreen(view, pages, {}));
        QQmlComponent component(view.engine());
        component.setData("import QtQuick\nimport Tovik.Playback\nItem { DownloadButton { x: 40; y: 40; "
                          "entryId: \"movie_3\"; sideMenu: true; offerDownloadsLink: true } }",
                          QUrl());
        auto *root = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        root->setParentItem(view.contentItem());
        root->setSize(view.contentItem()->size());

        // Hovering turns the button gold; leaving turns it back.
        DownloadButtonState *button = root->findChild<DownloadButtonState *>();
        QQuickItem *face = named(root, "downloadButtonFace");
        // Read before the pointer moves, as the colour to return to.
        const QColor resting = button->background();
        QTest::mouseMove(&view, face->mapToScene(QPointF(20, 20)).toPoint());
        QTRY_COMPARE(button->background(), QColor(0xC0, 0x7A, 0x12, 0xE0));
        // A point well away from the button, which sits near the top left corner.
        QTest::mouseMove(&view, QPoint(700, 450));
        QTRY_COMPARE(button->background(), resting);

        QQuickItem *chevron = named(root, "downloadMenuButton");
        QVERIFY(chevron && chevron->isVisible());
        QVERIFY(click(view, chevron));
        QQuickItem *open = nullptr;
        QTRY_VERIFY((open = named(view.contentItem(), "menuOpen")) && open->isVisible());
        QVERIFY(click(view, open));
        QCOMPARE(pages.opened.size(), 1);
        QCOMPARE(pages.opened.first().first, kDownloadsRoute);
        // The opened downloads page covers the chevron, which is clicked again next.
        delete pages.shown;

        QVERIFY(click(view, chevron));
        QQuickItem *resume = nullptr;
        QTRY_VERIFY((resume = named(view.contentItem(), "menuResume")));
        QVERIFY(click(view, resume));
        // Queued and not running, because the stalled movie_2 still holds the only place.
        QCOMPARE(m_manager->entryFor("movie_3")->status, DownloadStatus::queued);
        QTRY_VERIFY(!chevron->isVisible());  // no menu while queued
        delete root;
    }

    void filmsOfBlockedCategoriesStayOutOfTheList()
    {
        // The screen follows the application's parental filter.
        SettingsService &settings = SettingsService::instance();
        settings.loadSettings(m_appPreferences, m_appSecure);
        m_server.serve("/movie/u/p/4.mkv", m_media);
        CatalogItemFields late;
        late.id = QStringLiteral("movie_4");
        late.name = QStringLiteral("Late Show");
        late.url = m_server.url("/movie/u/p/4.mkv");
        late.type = CatalogType::movie;
        late.categoryId = QStringLiteral("adult");
        m_manager->startDownload(*makeItem(late), {});
        // The category is on the entry as soon as the download is asked for, even though movie_2
        // keeps it waiting in the queue.
        QCOMPARE(m_manager->entryFor("movie_4")->categoryId, QStringLiteral("adult"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isSavingIndex(), kWaitMs);
        // Reads the saved index back through fromJson(), as entries and not as text, so both
        // directions of the conversion are covered.
        const QList<DownloadEntry> stored = [&] {
            QList<DownloadEntry> entries;
            for (const QJsonValue &value : QJsonDocument::fromJson(m_fixture.storedIndex().toUtf8()).array())
                entries.append(DownloadEntry::fromJson(value.toObject()));
            return entries;
        }();
        QCOMPARE(stored.last().categoryId, QStringLiteral("adult"));  // kept in the index for the next run

        settings.setValue(QStringLiteral("parentalPin"), QStringLiteral("4821"));
        settings.setValue(QStringLiteral("parentalOn"), true);
        settings.setBlockedCategories({QStringLiteral("adult")});
        setParentalUnlocked(false);
        // The tab must leave out the blocked film: with movie_2, movie_3 and movie_4 in the
        // manager it reads 2. Counting from the manager keeps this right if movie_1 is still
        // there.
        const QString others = QStringLiteral("Downloaded films (%1)").arg(m_manager->movieEntries().size() - 1);
        // While locked, both modes leave the film out of this list, each checked with a fresh
        // view.
        for (const char *mode : {"hide", "lock"}) {
            settings.setValue(QStringLiteral("parentalMode"), QString::fromLatin1(mode));
            QQuickView view;
            ViewPages pages(view, m_players);
            QVERIFY(showScreen(view, pages));
            QQuickItem *root = view.rootObject();
            // Checked first, as proof that the list is filled; in an empty list the missing film
            // would prove nothing.
            QVERIFY(named(root, "downloadRow_movie_2"));
            QVERIFY2(!named(root, "downloadRow_movie_4"), mode);
            QCOMPARE(named(root, "filmsTab")->property("label").toString(), others);

            // A locked category's PIN unlocks the run: it shows at once, and hides again when the control is on anew.
            setParentalUnlocked(true);
            QTRY_VERIFY(named(root, "downloadRow_movie_4"));
            setParentalUnlocked(false);
            QTRY_VERIFY(!named(root, "downloadRow_movie_4"));
        }
        settings.setValue(QStringLiteral("parentalOn"), false);
        m_manager->removeOrCancelDownload(QStringLiteral("movie_4"));
        // Lets the index finish saving before cleanupTestCase() ends the manager.
        QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isSavingIndex(), kWaitMs);
    }
};

}  // namespace tovik

// The tests open windows, so they need the full GUI application that this main creates.
QTEST_MAIN(tovik::DownloadScreenTest)
#include "tst_download_screen.moc"
