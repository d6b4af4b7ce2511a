// Settings changed on their pages in the real window over an account of the
// fake provider, seen where they take effect: a narrow parental change leaves
// the categories still ticked out of the home search and of Live TV, and a
// switch of the live format is used by the next channel opened, with no
// refresh in between. Screenshots in build/test-artifacts/settings-effect-*.png.
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/window_modes.h"
#include "app_test_support.h"
#include "app_window_helpers.h"
#include "core/parental_lock.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "fake_window_backend.h"
#include "layout_checks.h"
#include "provider_account.h"
#include "support/focus_checks.h"
#include "support/test_support.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

using namespace tovik;

namespace {

const QString kPin = QStringLiteral("4821");

SettingsService &settings()
{
    return SettingsService::instance();
}

bool isOfType(const QObject *item, const char *type)
{
    return QByteArray(item->metaObject()->className()).startsWith(QByteArray(type) + '_');
}

// The shown items under `root` that `accept` takes, in tree order.
QList<QQuickItem *> shownWhere(QQuickItem *root, const std::function<bool(QQuickItem *)> &accept)
{
    QList<QQuickItem *> found;
    if (!root->isVisible())
        return found;
    if (accept(root))
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found += shownWhere(child, accept);
    return found;
}

QQuickItem *lastShown(QQuickItem *root, const std::function<bool(QQuickItem *)> &accept)
{
    const QList<QQuickItem *> found = shownWhere(root, accept);
    return found.isEmpty() ? nullptr : found.last();
}

// One notch of the wheel at `at`, down (or up) the page; notches come apart in time.
void wheelNotch(QQuickWindow &window, const QPointF &at, bool down)
{
    static ulong time = 0;
    time = std::max(time + 200, ulong(QDateTime::currentMSecsSinceEpoch()));
    QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheel.setTimestamp(time);
    QCoreApplication::sendEvent(&window, &wheel);
}

// Turns the wheel over `view` until `find` gives an item lying whole in
// `sight` (a list makes its rows only near where it shows them); that item,
// or null.
QQuickItem *wheelIntoSight(QQuickWindow &window, QQuickItem *view, const std::function<QQuickItem *()> &find,
                           const QRectF &sight)
{
    for (int notch = 0; notch < 100; ++notch) {
        QQuickItem *item = find();
        const QRectF placed = item ? test::sceneRectOf(item) : QRectF();
        if (item && sight.contains(placed))
            return item;
        const bool down = !item || placed.center().y() > sight.center().y();
        if (down ? view->property("atYEnd").toBool() : view->property("atYBeginning").toBool())
            return nullptr;
        const qreal from = view->property("contentY").toReal();
        wheelNotch(window, test::sceneRectOf(view).center(), down);
        if (!QTest::qWaitFor(
                [&] { return view->property("contentY").toReal() != from && !view->property("moving").toBool(); }))
            return nullptr;
    }
    return nullptr;
}

}  // namespace

class SettingsTakeEffectTest : public QObject {
    Q_OBJECT

    test::ProviderApp m_app{[] {
        fake::ProviderOptions options;
        options.mediaDir = WALK_MEDIA_DIR;
        return options;
    }()};
    fake::FakeProviderServer &m_server = m_app.server;
    QQuickWindow *m_window = nullptr;
    CatalogRepository *m_repository = nullptr;

    QQuickItem *content() const { return m_window->contentItem(); }

    void click(QQuickItem *item) { QTest::mouseClick(m_window, Qt::LeftButton, {}, test::centreOf(item)); }

    bool settled() const
    {
        auto *stack = m_window->findChild<QQuickItem *>(QStringLiteral("pages"));
        return QTest::qWaitFor([stack] { return stack && !stack->property("busy").toBool(); });
    }

    // The shown page whose state is a `className`, once the page stack rests.
    QQuickItem *pageWith(const char *className) const
    {
        QQuickItem *page = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            page = lastShown(content(), [className](QQuickItem *item) {
                const QObject *state = item->property("screenState").value<QObject *>();
                return state && state->inherits(className);
            });
            return page != nullptr;
        });
        return shown && settled() ? page : nullptr;
    }

    // The shown item called `name`, once the page stack rests.
    QQuickItem *shownNamed(const QString &name) const
    {
        QQuickItem *item = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            item = lastShown(content(), [&](QQuickItem *candidate) { return candidate->objectName() == name; });
            return item != nullptr;
        });
        return shown && settled() ? item : nullptr;
    }

    // The dock tile of `routeKey` on the page in front.
    QQuickItem *dockTile(const QString &routeKey) const
    {
        return lastShown(content(), [&](QQuickItem *item) {
            return isOfType(item, "DockItem") && item->property("entry").toMap().value("routeKey") == routeKey;
        });
    }

    // From the dock of the page in front to the settings page of the hub tile titled by `titleKey`.
    QQuickItem *openSettingsPage(const char *titleKey, const QString &pageName)
    {
        QQuickItem *settingsTile = dockTile(QStringLiteral("settings"));
        if (!settingsTile)
            return nullptr;
        click(settingsTile);
        QQuickItem *hub = shownNamed(QStringLiteral("settingsHub"));
        const QString title = tovik::tr(QString::fromLatin1(titleKey));
        QQuickItem *grid = hub ? hub->findChild<QQuickItem *>(QStringLiteral("hubGrid")) : nullptr;
        QQuickItem *tile = grid ? wheelIntoSight(
                               *m_window, grid,
                               [&] {
                                   return lastShown(grid, [&](QQuickItem *item) {
                                       return item->objectName().startsWith(QLatin1String("hubTile"))
                                           && item->property("title").toString() == title;
                                   });
                               },
                               rowSight(hub))
                                : nullptr;
        if (!tile)
            return nullptr;
        click(tile);
        return shownNamed(pageName);
    }

    // Back from the settings page `page` and from the hub to the page under them.
    bool leaveSettings(QQuickItem *page)
    {
        for (const QString &name : {page->objectName(), QStringLiteral("settingsHub")}) {
            const QPointer<QQuickItem> shown = shownNamed(name);
            QQuickItem *back = shown ? shown->findChild<QQuickItem *>(QStringLiteral("settingsBack")) : nullptr;
            if (!back)
                return false;
            click(back);
            if (!QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }) || !settled())
                return false;
        }
        return true;
    }

    // The part of a settings page its header leaves for the rows.
    QRectF rowSight(QQuickItem *page) const
    {
        QRectF sight = test::sceneRectOf(page);
        for (QQuickItem *header :
             shownWhere(page, [](QQuickItem *item) { return isOfType(item, "SettingsHeaderBar"); }))
            sight.setTop(std::max(sight.top(), test::sceneRectOf(header).bottom()));
        return sight;
    }

    // Live TV from the home dock, its grid filled.
    QQuickItem *openLiveTv()
    {
        QQuickItem *tile = dockTile(QStringLiteral("live"));
        if (!tile)
            return nullptr;
        click(tile);
        if (!pageWith("tovik::CatalogScreenState"))
            return nullptr;
        QQuickItem *grid = shownNamed(QStringLiteral("catalogGrid"));
        return grid && QTest::qWaitFor([grid] { return grid->property("count").toInt() > 0; }) ? grid : nullptr;
    }

    // The channel names the grid's tiles draw in sight, the grid turned by the wheel from its top to its end.
    QSet<QString> namesShownIn(QQuickItem *grid)
    {
        const QRectF sight = test::sceneRectOf(grid);
        QSet<QString> names;
        for (int notch = 0; notch < 200; ++notch) {
            const QList<QQuickItem *> labels = shownWhere(grid, [&](QQuickItem *item) {
                return item->inherits("tovik::ShadowedText")
                    && !test::isPooledDelegate(item->parentItem()->parentItem())
                    && sight.intersects(test::sceneRectOf(item));
            });
            for (QQuickItem *label : labels)
                names << label->property("text").toString();
            if (grid->property("atYEnd").toBool())
                return names;
            const qreal from = grid->property("contentY").toReal();
            wheelNotch(*m_window, sight.center(), true);
            if (!QTest::qWaitFor(
                    [&] { return grid->property("contentY").toReal() != from && !grid->property("moving").toBool(); }))
                return {};
        }
        return {};
    }

    // A channel tile of the grid lying whole in sight, other than the one named `besides`.
    QQuickItem *tileInSight(QQuickItem *grid, const QString &besides = {})
    {
        const QRectF sight = test::sceneRectOf(grid).adjusted(0, 0, 0, -grid->property("bottomMargin").toReal());
        return lastShown(grid, [&](QQuickItem *item) {
            return isOfType(item, "ChannelLogoCard") && sight.contains(test::sceneRectOf(item))
                && item->property("itemName").toString() != besides;
        });
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        QVERIFY(m_app.open());
        m_window = m_app.window;
        m_repository = m_app.repository;
    }

    void cleanupTestCase() { m_app.close(); }

    void init() { test::failOnQmlWarnings(); }

    void cleanup()
    {
        m_server.clearFaults();
        m_server.releaseHeld();
        Navigator::instance().closeToFirst();
        QTRY_COMPARE(Navigator::instance().depth(), 1);
        QVERIFY(settled());
        settings().setValue(setting::liveFormat, QStringLiteral("m3u8"));
        settings().setBlockedCategories({});
        settings().setValue(QStringLiteral("parentalOn"), false);
        setParentalUnlocked(false);
    }

    void untickingOneCategoryLeavesTheOthersBlocked()
    {
        // Two categories with channels of names no other category uses, both ticked, the control on.
        const CatalogSection live = *m_repository->sectionFor(CatalogMode::live);
        QHash<QString, QSet<QString>> names;  // of each category's channels
        QHash<QString, int> categoriesOfName;
        for (const CatalogItemPtr &channel : live.items) {
            if (!names[channel->categoryId()].contains(channel->name()))
                ++categoriesOfName[channel->name()];
            names[channel->categoryId()] << channel->name();
        }
        const auto ownNames = [&](const QString &category) {
            QSet<QString> own;
            for (const QString &name : names.value(category)) {
                if (categoriesOfName.value(name) == 1)
                    own << name;
            }
            return own;
        };
        // The first of them, in order, that the keys can type.
        const auto typableName = [&](const QString &category) {
            QStringList typable;
            for (const QString &name : ownNames(category)) {
                if (std::all_of(name.begin(), name.end(),
                                [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; }))
                    typable << name;
            }
            typable.sort();
            return typable.value(0);
        };
        QStringList picked;
        QString untickedName;
        for (const Category &category : live.categories) {
            if (picked.size() < 2 && !typableName(category.id).isEmpty()) {
                picked << category.id;
                if (picked.size() == 1)
                    untickedName = category.name;
            }
        }
        QCOMPARE(picked.size(), 2);
        const QString unticked = picked.first(), kept = picked.last();
        settings().setValue(QStringLiteral("parentalPin"), kPin);
        settings().setValue(QStringLiteral("parentalOn"), true);
        settings().setValue(QStringLiteral("parentalMode"), QStringLiteral("hide"));
        settings().setBlockedCategories(picked);
        setParentalUnlocked(false);

        // On the parental page the first is unticked, and the PIN asked for is entered.
        QQuickItem *page = openSettingsPage("common_parental_control", QStringLiteral("parentalControl"));
        QVERIFY(page);
        const auto categoryRow = [&](const QString &title) {
            return lastShown(page, [&](QQuickItem *item) {
                return isOfType(item, "SettingsSwitchRow") && item->objectName().startsWith(QLatin1String("category"))
                    && item->property("title").toString() == title;
            });
        };
        QQuickItem *rows = page->findChild<QQuickItem *>(QStringLiteral("settingsList"));
        QVERIFY(rows);
        QQuickItem *row = wheelIntoSight(
            *m_window, rows, [&] { return categoryRow(untickedName); }, rowSight(page));
        QVERIFY(row);
        QVERIFY(row->property("value").toBool());
        click(row);
        QObject *prompt = nullptr;
        QTRY_VERIFY((prompt = test::openPinPrompt(*m_window)));
        auto *field = prompt->property("contentItem").value<QQuickItem *>()->property("input").value<QQuickItem *>();
        QTRY_VERIFY(field->isVisible());
        click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        for (const QChar digit : kPin)
            QTest::keyClick(m_window, digit.toLatin1());
        QTRY_VERIFY(!test::openPinPrompt(*m_window));
        // The prompt hands the keys back to the row, which stays where the viewer left it.
        QVERIFY(categoryRow(untickedName));
        QVERIFY(rowSight(page).contains(test::sceneRectOf(categoryRow(untickedName))));
        QTRY_VERIFY(!categoryRow(untickedName)->property("value").toBool());
        // The page still shows the control on, and the other category ticked.
        QQuickItem *toggle = page->findChild<QQuickItem *>(QStringLiteral("parentalSwitch"));
        QVERIFY(toggle && toggle->property("value").toBool());
        for (const Category &category : live.categories) {
            if (category.id == kept)
                QVERIFY(categoryRow(category.name)->property("value").toBool());
        }
        QVERIFY(test::keepShot(*m_window, ARTIFACTS_DIR, "settings-effect-parental-page"));
        QVERIFY(leaveSettings(page));

        // The home search finds a channel of the unticked category, none of the one still ticked.
        QQuickItem *search = shownNamed(QStringLiteral("homeSearch"));
        QVERIFY(search);
        auto *searchField = search->property("field").value<QQuickItem *>();
        const auto searchFor = [&](const QString &name) {
            click(searchField);
            if (!QTest::qWaitFor([&] { return searchField->hasActiveFocus(); }))
                return false;
            QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(m_window, Qt::Key_Backspace);
            for (const QChar c : name)
                QTest::keyClick(m_window, c.toLatin1());
            return true;
        };
        // Cards of the search's answer, once it is the answer to the whole name.
        const auto foundFor = [&](const QString &name) {
            QStringList found;
            const bool answered = QTest::qWaitFor([&] {
                found.clear();
                QQuickItem *results = lastShown(content(), [](QQuickItem *item) {
                    return item->objectName() == QLatin1String("homeSearchResults")
                        || item->objectName() == QLatin1String("homeNothingFound");
                });
                for (QQuickItem *card : results
                         ? shownWhere(results, [](QQuickItem *item) { return isOfType(item, "ChannelLogoCard"); })
                         : QList<QQuickItem *>())
                    found << card->property("itemName").toString();
                return results && std::all_of(found.begin(), found.end(), [&](const QString &shown) {
                           return shown.contains(name, Qt::CaseInsensitive);
                       });
            });
            return answered ? std::optional(found) : std::nullopt;
        };
        const QString free = typableName(unticked), hidden = typableName(kept);
        QVERIFY(searchFor(free));
        std::optional<QStringList> found = foundFor(free);
        QVERIFY(found);
        QVERIFY2(found->contains(free), qPrintable(free + ": " + found->join(", ")));
        QVERIFY(test::keepShot(*m_window, ARTIFACTS_DIR, "settings-effect-home-search-unticked"));
        QVERIFY(searchFor(hidden));
        found = foundFor(hidden);
        QVERIFY(found);
        QVERIFY2(!found->contains(hidden), qPrintable(hidden));
        QVERIFY(test::keepShot(*m_window, ARTIFACTS_DIR, "settings-effect-home-search-ticked"));
        QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_window, Qt::Key_Backspace);

        // Live TV lists every channel of the unticked category, none of the one still ticked.
        QQuickItem *grid = openLiveTv();
        QVERIFY(grid);
        QVERIFY(test::keepShot(*m_window, ARTIFACTS_DIR, "settings-effect-live-tv"));
        const QSet<QString> shown = namesShownIn(grid);
        QVERIFY(!shown.isEmpty());
        const QSet<QString> missing = ownNames(unticked) - shown;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.begin(), missing.end()).join(", ")));
        const QSet<QString> leaked = ownNames(kept) & shown;
        QVERIFY2(leaked.isEmpty(), qPrintable(QStringList(leaked.begin(), leaked.end()).join(", ")));
    }

    void theNextChannelUsesTheLiveFormatJustPicked()
    {
        const std::string live = "/live/" + m_server.options().user + "/" + m_server.options().password + "/";
        // The provider's stream id follows the kind in the channel's id ("live_10003").
        const auto requests = [&](const QString &id, const char *extension) {
            return m_server.requestCount(live + id.section(QLatin1Char('_'), 1).toStdString() + "." + extension);
        };
        QCOMPARE(settings().liveStreamFormat(), QStringLiteral("m3u8"));

        // A channel from Live TV plays as HLS.
        QQuickItem *grid = openLiveTv();
        QVERIFY(grid);
        QQuickItem *first = tileInSight(grid);
        QVERIFY(first);
        const QString firstName = first->property("itemName").toString();
        click(first);
        QQuickItem *player = pageWith("tovik::LivePlayerScreenState");
        QVERIFY(player);
        QObject *state = player->property("screenState").value<QObject *>();
        QTRY_VERIFY_WITH_TIMEOUT(state->property("playing").toBool(), 20000);
        QVERIFY(requests(state->property("currentId").toString(), "m3u8") > 0);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(pageWith("tovik::CatalogScreenState"));

        // From Live TV's dock the stream format page, where TS is picked; the provider
        // holds its answer with the channels' new addresses.
        const int listsAsked = m_server.requestCount("get_live_streams");
        m_server.addFault({.match = "get_live_streams", .held = true});
        QQuickItem *page = openSettingsPage("common_stream_format", QStringLiteral("streamFormatSettings"));
        QVERIFY(page);
        const QString label = tovik::tr(QStringLiteral("format_ts_ts_one_stream_less"));
        QQuickItem *option = wheelIntoSight(
            *m_window, page->findChild<QQuickItem *>(QStringLiteral("settingsList")),
            [&] {
                return lastShown(page, [&](QQuickItem *item) {
                    return isOfType(item, "SettingsRadioOption") && item->property("label").toString() == label;
                });
            },
            rowSight(page));
        QVERIFY(option);
        QVERIFY(!option->property("selected").toBool());
        click(option);
        QTRY_VERIFY(option->property("selected").toBool());
        QVERIFY(test::keepShot(*m_window, ARTIFACTS_DIR, "settings-effect-stream-format"));
        QVERIFY(leaveSettings(page));

        // Back on Live TV while the provider has not answered, the page says that it prepares
        // the list and offers no tile of the old addresses.
        QTRY_VERIFY(m_server.requestCount("get_live_streams") > listsAsked);
        QQuickItem *catalogue = pageWith("tovik::CatalogScreenState");
        QVERIFY(catalogue);
        const QString preparing = tovik::tr(QStringLiteral("common_preparing_list"));
        const QList<test::ShownText> texts = test::shownTexts(*m_window);
        QVERIFY(std::any_of(texts.begin(), texts.end(),
                            [&](const test::ShownText &text) { return text.text == preparing; }));
        QCOMPARE(shownWhere(catalogue, [](QQuickItem *item) { return isOfType(item, "ChannelLogoCard"); }).size(), 0);
        QVERIFY(test::keepShot(*m_window, ARTIFACTS_DIR, "settings-effect-preparing"));

        // Once it answers, with no refresh, the next channel asks for its TS address and plays.
        m_server.clearFaults();
        m_server.releaseHeld();
        QTRY_VERIFY((grid = shownNamed(QStringLiteral("catalogGrid"))) && tileInSight(grid));
        QQuickItem *next = tileInSight(grid, firstName);
        QVERIFY(next);
        click(next);
        player = pageWith("tovik::LivePlayerScreenState");
        QVERIFY(player);
        state = player->property("screenState").value<QObject *>();
        const QString id = state->property("currentId").toString();
        QCOMPARE(state->property("currentName").toString(), next->property("itemName").toString());
        QTRY_VERIFY_WITH_TIMEOUT(requests(id, "ts") > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(state->property("playing").toBool(), 20000);
        QCOMPARE(requests(id, "m3u8"), 0);
        QVERIFY2(!state->property("messageShown").toBool(), qPrintable(state->property("message").toString()));
        QVERIFY(test::keepShot(*m_window, ARTIFACTS_DIR, "settings-effect-ts-channel"));
    }
};

QTEST_MAIN(SettingsTakeEffectTest)
#include "tst_settings_take_effect.moc"
