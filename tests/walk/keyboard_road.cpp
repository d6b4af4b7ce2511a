// The viewer's road walked with the keys alone, in the real window: no
// pointer event at all, every key through Qt Test, a fake provider on a real
// socket. Each step keeps a screenshot that shows where the focus is.
#include "road_walk.h"
#include "screens/home_item_list_model.h"

namespace {

using namespace tovik;
using namespace tovik::walk;

// An item with no accessible interface, or a null item, gives an empty string, so predicates can
// compare the result without a check of their own.
QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *node = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return node ? node->text(QAccessible::Name) : QString();
}

// The steps share one window and run as one journey: a step begins on the page, and often on the
// focused item, that the step before it left behind. For example, openFilmDetail() ends with the
// focus on the play button and playTheFilm() starts by pressing Return there. Moving or dropping a
// step therefore means checking where the next one expects the focus.
class KeyboardRoad : public RoadWalk {
public:
    using RoadWalk::RoadWalk;

protected:
    bool walkTheRoad() override
    {
        // The step methods report through a QString: empty means success, anything else is the
        // reason for the failure. The && chain stops at the first step that gives false, so later
        // steps don't run against a page that was not reached.
        return step("consent", [this] { return acceptConsent(); })
            && step("launcher", [this] { return openXtreamSignIn(); })
            && step("xtream-sign-in", [this] { return signIn(); }) && step("home", [this] { return homeShown(); })
            && step("film-detail", [this] { return openFilmDetail(); })
            && step("play", [this] { return playTheFilm(); }) && step("pause", [this] { return pauseAndPlay(); })
            && step("seek", [this] { return seek(); }) && step("back", [this] { return backToDetail(); })
            && step("catalogue-end", [this] { return catalogueToItsEnd(); })
            && step("catalogue-home", [this] { return catalogueBackHome(); })
            && step("live-player", [this] { return watchLive(); }) && step("multi-view", [this] { return multiView(); })
            && step("settings", [this] { return openSettings(); })
            && step("arabic", [this] { return switchLanguage(QStringLiteral("ar")); })
            && step("english", [this] { return switchLanguage(QStringLiteral("en")); })
            && step("accounts", [this] { return openAccounts(); });
    }

private:
    // Null while no item in the window has the focus, so callers test it before use.
    QQuickItem *focused() const { return m_window->activeFocusItem(); }

    // The key is sent to the window, not to an item, so it lands wherever the focus really is. A
    // step that lost the focus fails here just as it would for someone at the keyboard.
    void press(Qt::Key key) { QTest::keyClick(m_window, key); }

    // Tab (or Shift+Tab) until `accept` takes the focused item; at most 80 presses.
    QQuickItem *tabTo(const std::function<bool(QQuickItem *)> &accept, bool backwards = false)
    {
        // The key comes before the test, so an item that already has the focus is not accepted at
        // once: the focus has to travel round the Tab chain and come back to it. The limit makes a
        // search for an unreachable item end with null instead of looping. The null check ahead of
        // `accept` lets the predicates dereference their argument freely.
        for (int press = 0; press < 80; ++press) {
            QTest::keyClick(m_window, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            if (focused() && accept(focused()))
                return focused();
        }
        return nullptr;
    }

    QQuickItem *tabToName(const QString &objectName)
    {
        return tabTo([&](QQuickItem *item) { return item->objectName() == objectName; });
    }

    QQuickItem *tabToAccessible(const QString &name, bool backwards = false)
    {
        // The match is on the exact accessible name. Callers pass translated text, so the name has
        // to be looked up in the language the interface shows at that moment.
        return tabTo([&](QQuickItem *item) { return accessibleName(item) == name; }, backwards);
    }

    // Tab until the focus lies in `view`, on its current item.
    bool tabInto(QQuickItem *view)
    {
        // The predicate ignores the focused item and asks the view, because an item view is a
        // focus scope: it reports active focus while one of its delegates holds it. Comparing the
        // focused item with the view would miss that case. A null view gives false without a key
        // press, so a failed lookup can be passed straight in.
        return view && tabTo([view](QQuickItem *) { return view->hasActiveFocus(); });
    }

    // The list, grid or rail shown under `root` that screen readers know as `name`.
    static QQuickItem *viewNamed(QQuickItem *root, const QString &name)
    {
        // Both ListView and GridView inherit QQuickItemView, so one lookup serves rails, lists and
        // grids. When several views carry the same name, the first one found is used.
        const QList<QQuickItem *> views = itemsWhere(
            root, [&](QQuickItem *item) { return item->inherits("QQuickItemView") && accessibleName(item) == name; });
        return views.isEmpty() ? nullptr : views.first();
    }

    // The page's back button (the catalogue's: the dock's home entry), by Tab and Enter.
    bool tabBack(const QString &name = tovik::tr(QStringLiteral("common_back")))
    {
        // The default argument is evaluated at each call, so the button is looked for under its
        // name in the current language, also after switchLanguage() has run.
        if (!tabToAccessible(name))
            return false;
        // True means that the key was pressed, not that the page has gone. Callers follow up with
        // their own wait for the page to disappear.
        press(Qt::Key_Return);
        return true;
    }

    bool waitForFocus(QQuickItem *item)
    {
        // The null test sits inside the polled condition, so a null item yields false after the
        // timeout rather than a crash.
        return QTest::qWaitFor([&] { return item && item->hasActiveFocus(); }, kStepTimeoutMs);
    }

    QString acceptConsent()
    {
        QQuickItem *text = waitForItem(QStringLiteral("consentText"));
        QQuickItem *accept = waitForItem(QStringLiteral("consentAccept"));
        if (!text || !accept)
            return QStringLiteral("no consent screen");
        // No key has been pressed yet: the screen itself must put the focus on the text, otherwise
        // the Page Down presses below would go elsewhere.
        if (!waitForFocus(text))
            return QStringLiteral("the keys do not start on the text");
        // Paging stops as soon as the accept button becomes enabled, and after 50 presses at the
        // latest. This has to come before the Tab search, since Tab passes over disabled items.
        for (int page = 0; page < 50 && !accept->isEnabled(); ++page)
            press(Qt::Key_PageDown);
        if (!accept->isEnabled())
            return QStringLiteral("the end of the text was never reached");
        if (!tabToName(QStringLiteral("consentAccept")))
            return QStringLiteral("Tab never reached the accept button");
        // Taken before Space, while the focus is still on the button; accepting leads on to the
        // launcher.
        keepShot(QStringLiteral("accept"));
        press(Qt::Key_Space);
        return waitForItem(QStringLiteral("addAccountLauncher")) ? QString()
                                                                 : QStringLiteral("no launcher after accepting");
    }

    QString openXtreamSignIn()
    {
        if (!waitForItem(QStringLiteral("tile_xtream")))
            return QStringLiteral("no Xtream tile");
        settle();
        if (!tabToName(QStringLiteral("tile_xtream")))
            return QStringLiteral("Tab never reached the Xtream tile");
        press(Qt::Key_Return);
        return waitForItem(QStringLiteral("xtreamSignInScreen")) ? QString()
                                                                 : QStringLiteral("the sign-in page did not open");
    }

    // The page starts in its first field; Tab goes from field to field.
    QString signIn()
    {
        settle();
        // The first entry must be the field that holds the focus when the page opens. The last one
        // is where Return is pressed to submit the form.
        const struct {
            const char *row;
            QString text;
        } typed[] = {{"xtreamName", QStringLiteral("Walk")},
                     {"xtreamUsername", QStringLiteral("user")},
                     {"xtreamPassword", QString::fromLatin1(kPassword)},
                     {"xtreamServer", QString::fromStdString(m_server->baseUrl())}};
        bool first = true;
        for (const auto &entry : typed) {
            QQuickItem *row = waitForItem(QString::fromLatin1(entry.row));
            QQuickItem *input = row ? row->findChild<QQuickItem *>(QStringLiteral("input")) : nullptr;
            if (!input)
                return QStringLiteral("no field %1").arg(entry.row);
            // The first field has to receive the focus without a key. Using tabTo() for it would
            // press Tab first and move off it. The remaining fields are reached by Tab, and the
            // focused item must be the inner input, not the row around it.
            if (first ? !waitForFocus(input) : !tabTo([input](QQuickItem *item) { return item == input; }))
                return QStringLiteral("field %1 took no focus").arg(entry.row);
            first = false;
            type(entry.text);
            // Reading the text back proves that the keys arrived in this field and complete; text
            // already in the field would also show up as a mismatch.
            if (input->property("text").toString() != entry.text)
                return QStringLiteral("field %1 holds \"%2\"").arg(entry.row, input->property("text").toString());
        }
        press(Qt::Key_Return);
        // The router is fetched again at each poll and may still be null, which counts as not
        // there yet.
        const bool home = QTest::qWaitFor(
            [this] { return router() && router()->page() == StartRouterState::Page::Home; }, kStepTimeoutMs);
        return home ? QString() : QStringLiteral("the router did not reach the home page");
    }

    QString homeShown()
    {
        QQuickItem *home = waitForItem(QStringLiteral("homeScreen"));
        if (!home)
            return QStringLiteral("no home screen");
        // The screen can exist before its images do, so the step waits until at least ten pictures
        // are shown.
        const bool pictures = QTest::qWaitFor([home] { return shownPictures(home) >= 10; }, kStepTimeoutMs);
        return pictures ? QString() : QStringLiteral("the rows show no pictures");
    }

    // The rail of new films is one Tab stop; Right moves to a film served as a file, Enter opens it.
    QString openFilmDetail()
    {
        QQuickItem *home = waitForPage("tovik::HomeScreenState");
        // The model is read beside the rail because it tells which film stands at an index; the
        // keys alone move the selection. An empty model is rejected here, which also keeps the
        // modulo below from dividing by zero.
        auto *films = home ? stateOf(home)->property("newMovies").value<HomeItemListModel *>() : nullptr;
        if (!films || films->rowCount() == 0)
            return QStringLiteral("no row of new films");
        QQuickItem *rail = viewNamed(home, tovik::tr(QStringLiteral("new_movies")));
        if (!tabInto(rail))
            return QStringLiteral("Tab never reached the row of new films");
        // The modulo maps an index beyond the row count back onto the model: with 12 films, a
        // currentIndex of 14 means film 2.
        const auto current = [&] { return films->itemAt(rail->property("currentIndex").toInt() % films->rowCount()); };
        // No key is pressed if the current film already fits. Otherwise at most one press per film
        // is made, enough to look at the whole row once, and the check after the loop tells a
        // match from a fruitless round.
        for (int move = 0; move < films->rowCount() && !servedAsFile(current()); ++move)
            press(Qt::Key_Right);
        if (!servedAsFile(current()))
            return QStringLiteral("no film of the row is served as a file");
        // Kept before Return leaves the rail, so that the detail page can be compared by id and
        // the player by address.
        m_film = current();
        QTest::qWait(300);  // the screenshot of the rail with its current poster
        keepShot(QStringLiteral("rail"));
        press(Qt::Key_Return);
        QQuickItem *detail = waitForPage("tovik::DetailScreenState");
        if (!detail)
            return QStringLiteral("the film's detail did not open");
        QObject *state = stateOf(detail);
        const CatalogItemPtr shown = state->property("item").value<CatalogItemPtr>();
        if (!shown || shown->id() != m_film->id())
            return QStringLiteral("the detail shows another item than %1").arg(m_film->id());
        // The page appears before its data is complete, so the search for the play button waits
        // until loading has ended.
        if (!QTest::qWaitFor([state] { return !state->property("loading").toBool(); }, kStepTimeoutMs))
            return QStringLiteral("the detail never finished loading");
        settle();
        return tabToName(QStringLiteral("playButton")) ? QString()
                                                       : QStringLiteral("Tab never reached the play button");
    }

    QString playTheFilm()
    {
        // Relies on openFilmDetail() having left the focus on the play button.
        press(Qt::Key_Return);
        QQuickItem *player = waitForPage("tovik::PlayerScreenState");
        if (!player)
            return QStringLiteral("the player did not open");
        QObject *state = stateOf(player);
        if (state->property("url").toString() != m_film->url())
            return QStringLiteral("the player plays another address");
        const QString advancing = positionAdvances(state);
        // A moving position comes first, then moving pictures: the clock could run while the pane
        // stands still. An empty string from the first check hands over to the second.
        return advancing.isEmpty() ? picturesMove(paneOf(player)) : advancing;
    }

    // Looked up afresh in each step instead of being stored, so no pointer to a closed page is
    // kept. Null means that no player page is present.
    QObject *playerState() const
    {
        QQuickItem *player = pageWith("tovik::PlayerScreenState");
        return player ? stateOf(player) : nullptr;
    }

    // Space pauses and plays again.
    QString pauseAndPlay()
    {
        QObject *state = playerState();
        if (!state)
            return QStringLiteral("no player");
        press(Qt::Key_Space);
        if (!QTest::qWaitFor([state] { return !state->property("playing").toBool(); }, kStepTimeoutMs))
            return QStringLiteral("Space did not pause");
        // Read once playback has stopped, as the mark to measure from. Paused at 4000 ms, the
        // position must pass 4500 ms after the second Space, which a player that stayed paused
        // would not do.
        const double paused = state->property("positionMs").toDouble();
        press(Qt::Key_Space);
        if (!QTest::qWaitFor([&] { return state->property("positionMs").toDouble() > paused + 500; }, kStepTimeoutMs))
            return QStringLiteral("Space did not play again");
        return {};
    }

    // Right skips forward.
    QString seek()
    {
        QObject *state = playerState();
        if (!state)
            return QStringLiteral("no player");
        const double before = state->property("positionMs").toDouble();
        press(Qt::Key_Right);
        if (!QTest::qWaitFor([&] { return state->property("positionMs").toDouble() >= before + 5000; }, kStepTimeoutMs))
            return QStringLiteral("Right did not skip forward (at %1 ms from %2 ms)")
                .arg(state->property("positionMs").toDouble())
                .arg(before);
        return {};
    }

    QString backToDetail()
    {
        press(Qt::Key_Escape);
        // The player must be gone before the detail page is looked for, so that the next step's
        // keys don't reach a page that is still closing.
        if (!waitUntilGone("tovik::PlayerScreenState"))
            return QStringLiteral("Escape did not leave the player");
        if (!waitForPage("tovik::DetailScreenState"))
            return QStringLiteral("the detail page did not come back");
        settle();
        return {};
    }

    // Back home by the detail's back button, then the dock's films entry by Tab; the grid's End reaches
    // the last film.
    QString catalogueToItsEnd()
    {
        if (!tabBack() || !waitUntilGone("tovik::DetailScreenState"))
            return QStringLiteral("the back button did not leave the detail page");
        settle();
        if (!openCatalogue(tovik::tr(QStringLiteral("movies"))))
            return QStringLiteral("the dock's films entry did not open the catalogue");
        QQuickItem *grid = waitForItem(QStringLiteral("catalogGrid"));
        // The grid item can exist while its model is still empty, hence the wait for a count above
        // zero. Without it the last index below would be -1.
        if (!grid || !QTest::qWaitFor([grid] { return grid->property("count").toInt() > 0; }, kStepTimeoutMs))
            return QStringLiteral("the catalogue shows no films");
        if (!tabInto(grid))
            return QStringLiteral("Tab never reached the grid");
        press(Qt::Key_End);
        // The index is zero-based: with 40 films End must land on 39. It can be read straight
        // after the key because QTest::keyClick delivers the event before it returns.
        const int last = grid->property("count").toInt() - 1;
        if (grid->property("currentIndex").toInt() != last)
            return QStringLiteral("End went to %1, not %2").arg(grid->property("currentIndex").toInt()).arg(last);
        return currentShown(grid) ? QString() : QStringLiteral("the last film is not in sight");
    }

    QString catalogueBackHome()
    {
        // A plain lookup without waiting: the grid must still be open, and focused, from
        // catalogueToItsEnd(). Here the Home key means the first film, not the home page.
        QQuickItem *grid = findItem(content(), QStringLiteral("catalogGrid"));
        press(Qt::Key_Home);
        if (!grid || grid->property("currentIndex").toInt() != 0)
            return QStringLiteral("Home did not go to the first film");
        return currentShown(grid) ? QString() : QStringLiteral("the first film is not in sight");
    }

    // The current item of `view` lies in the view, clear of what covers its end.
    bool currentShown(QQuickItem *view)
    {
        // Polled, since the view may still be scrolling after the key. A current item that does
        // not exist yet counts as not shown.
        return QTest::qWaitFor(
            [&] {
                auto *current = view->property("currentItem").value<QQuickItem *>();
                // The view's rectangle grows by one pixel per side for rounding and loses the
                // bottom margin. A view from 0 to 800 with a margin of 100 gives a sight from -1
                // to 701. The item's right and bottom edges are drawn in by 12, so an item from
                // 590 to 710 counts as ending at 698 and is in sight.
                const QRectF sight = sceneRect(view).adjusted(-1, -1, 1, 1 - view->property("bottomMargin").toReal());
                return current && sight.contains(sceneRect(current).adjusted(0, 0, -12, -12));
            },
            kStepTimeoutMs);
    }

    // The dock entry named `label`, reached by Tab from the page's content.
    bool openCatalogue(const QString &label)
    {
        QQuickItem *entry = tabToAccessible(label);
        if (!entry)
            return false;
        press(Qt::Key_Return);
        // The result is held while settle() runs, so the caller gets a page at rest and can send
        // its next key at once.
        const bool opened = waitForPage("tovik::CatalogScreenState") != nullptr;
        settle();
        return opened;
    }

    // The dock's live entry switches the catalogue in place; Enter on a channel opens the live player.
    QString watchLive()
    {
        if (!tabToAccessible(tovik::tr(QStringLiteral("live_tv"))))
            return QStringLiteral("Tab never reached the dock's live entry");
        press(Qt::Key_Return);
        // No wait for a page here: the catalogue is already open and stays, so its mode property
        // is what shows the change.
        QQuickItem *catalogue = pageWith("tovik::CatalogScreenState");
        QObject *state = catalogue ? stateOf(catalogue) : nullptr;
        if (!state
            || !QTest::qWaitFor([state] { return state->property("mode").toString() == "live"; }, kStepTimeoutMs))
            return QStringLiteral("the catalogue did not turn to live channels");
        QQuickItem *grid = findItem(content(), QStringLiteral("catalogGrid"));
        if (!grid || !QTest::qWaitFor([grid] { return grid->property("count").toInt() > 0; }, kStepTimeoutMs))
            return QStringLiteral("the catalogue shows no channels");
        settle();
        if (!tabInto(grid))
            return QStringLiteral("Tab never reached the grid of channels");
        // Home fixes the choice on the first channel, whatever index the grid had, before Return
        // opens it.
        press(Qt::Key_Home);
        press(Qt::Key_Return);
        QQuickItem *player = waitForPage("tovik::LivePlayerScreenState");
        if (!player)
            return QStringLiteral("the live player did not open");
        QObject *live = stateOf(player);
        if (!QTest::qWaitFor([live] { return live->property("playing").toBool(); }, kStepTimeoutMs))
            return QStringLiteral("the channel does not play");
        settle();
        return picturesMove(paneOf(player));
    }

    // Back to the catalogue, its multi-view button by Tab, and the second tile's channel picked by key.
    QString multiView()
    {
        press(Qt::Key_Escape);
        if (!waitUntilGone("tovik::LivePlayerScreenState"))
            return QStringLiteral("Escape did not leave the live player");
        settle();
        if (!tabToName(QStringLiteral("multiViewButton")))
            return QStringLiteral("Tab never reached the multi-view button");
        press(Qt::Key_Return);
        QQuickItem *multi = waitForPage("tovik::MultiViewScreenState");
        if (!multi)
            return QStringLiteral("multi-view did not open");
        settle();
        QObject *state = stateOf(multi);
        // Tiles that already have a channel are skipped, so the picker opens just for the empty
        // ones. The list is read again on each pass, and its size is checked before at() is used.
        for (int tile = 0; tile < 2; ++tile) {
            const QList<QQuickItem *> tiles = itemsOfType(multi, "MultiViewTile");
            if (tiles.size() <= tile)
                return QStringLiteral("%1 tiles").arg(tiles.size());
            if (tiles.at(tile)->property("hasChannel").toBool())
                continue;
            if (!tabToAccessible(tovik::tr(QStringLiteral("multi_view_pick_channel"))))
                return QStringLiteral("Tab never reached the tile to pick a channel");
            press(Qt::Key_Return);
            // pickingTile is the picker's state: zero or more while a channel is being chosen for
            // a tile, -1 once the picker is closed. Waiting for both changes keeps the keys for
            // the list from reaching the tiles, and the other way round.
            if (!QTest::qWaitFor([state] { return state->property("pickingTile").toInt() >= 0; }, kStepTimeoutMs))
                return QStringLiteral("the key on the empty tile offered no channels");
            settle();
            QQuickItem *list = waitForItem(QStringLiteral("pickerList"));
            if (!tabInto(list))
                return QStringLiteral("Tab never reached the picker's channels");
            press(Qt::Key_Return);
            if (!QTest::qWaitFor([state] { return state->property("pickingTile").toInt() == -1; }, kStepTimeoutMs))
                return QStringLiteral("Enter on a channel left the picker open");
        }
        const QList<QQuickItem *> tiles = itemsOfType(multi, "MultiViewTile");
        // The state's count and the tiles really on screen must agree, so neither a tile that was
        // not drawn nor a surplus one goes unnoticed.
        if (state->property("tileCount").toInt() != 2 || tiles.size() != 2)
            return QStringLiteral("%1 tiles instead of two").arg(tiles.size());
        for (QQuickItem *tile : tiles) {
            if (QString moving = picturesMove(paneOf(tile)); !moving.isEmpty())
                return moving;
        }
        return {};
    }

    // Back to the home page by the multi-view's back button and the catalogue's dock, then the dock's
    // settings entry by Tab.
    QString openSettings()
    {
        // The pages are left from the top down: multi-view first, which uncovers the catalogue,
        // then the catalogue through the dock. Each Tab search waits until the page above has
        // gone, as both pages could hold entries with the same name.
        if (!tabBack() || !waitUntilGone("tovik::MultiViewScreenState"))
            return QStringLiteral("the back button did not leave the multi-view");
        settle();
        if (!tabBack(tovik::tr(QStringLiteral("home"))) || !waitUntilGone("tovik::CatalogScreenState"))
            return QStringLiteral("the dock's home entry did not leave the catalogue");
        settle();
        if (!tabToAccessible(tovik::tr(QStringLiteral("settings"))))
            return QStringLiteral("Tab never reached the dock's settings entry");
        press(Qt::Key_Return);
        if (!waitForItem(QStringLiteral("settingsHub")))
            return QStringLiteral("the settings did not open");
        settle();
        return {};
    }

    // The language page, opened from the hub by Tab when it is not open yet; the arrows pick `code`.
    QString switchLanguage(const QString &code)
    {
        // The first call opens the page from the hub and leaves it open; the second, for the other
        // language, finds it here and skips the hub.
        QQuickItem *page = findItem(content(), QStringLiteral("languageSettings"));
        if (!page) {
            if (!tabToAccessible(tovik::tr(QStringLiteral("common_languages"))))
                return QStringLiteral("Tab never reached the languages tile");
            press(Qt::Key_Return);
            if (!(page = waitForItem(QStringLiteral("languageSettings"))))
                return QStringLiteral("the language page did not open");
            settle();
        }
        // The languages are one Tab stop: Tab comes into them, the arrows go from language to language
        // (one way, then the other: which way Left goes follows the reading direction).
        const auto language = [this] { return focused() ? focused()->property("flagCode").toString() : QString(); };
        if (!tabTo([&](QQuickItem *) { return !language().isEmpty(); }))
            return QStringLiteral("Tab never reached the languages");
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
            // Starting from null allows a first press; after that the loop ends on the wanted code
            // or when a press leaves the focus where it was, at the end of the row. With A, B, C
            // in a row, the focus on B and C wanted, Left may go to A and stop there, after which
            // Right goes through B to C.
            for (QQuickItem *before = nullptr; language() != code && focused() != before;) {
                before = focused();
                press(key);
            }
        }
        if (language() != code)
            return QStringLiteral("the arrows never reached the %1 option").arg(code);
        press(Qt::Key_Space);
        const bool rightToLeft = code == QLatin1String("ar");
        // The reading direction serves as the sign of the change: it must be right to left for
        // "ar" and left to right for "en". Running "en" after "ar" therefore needs a real turn
        // back.
        if (!QTest::qWaitFor([&] { return Translator::instance().isRightToLeftLanguage() == rightToLeft; },
                             kStepTimeoutMs))
            return QStringLiteral("the interface did not turn to %1").arg(code);
        settle();
        return {};
    }

    QString openAccounts()
    {
        // The order follows the nesting: the language page was opened from the hub, so it has to
        // close first. Waiting for each to vanish keeps the second search for a back button from
        // finding the first page's.
        for (const char *name : {"languageSettings", "settingsHub"}) {
            if (!tabBack()
                || !QTest::qWaitFor([&] { return !findItem(content(), QString::fromLatin1(name)); }, kStepTimeoutMs))
                return QStringLiteral("the back button did not leave %1").arg(QLatin1String(name));
            settle();
        }
        if (!tabToName(QStringLiteral("homeAccounts")))
            return QStringLiteral("Tab never reached the accounts button");
        press(Qt::Key_Return);
        const bool opened = waitForItem(QStringLiteral("account_0"));
        settle();
        return opened ? QString() : QStringLiteral("the accounts screen did not open");
    }

    // Set by openFilmDetail() and read by playTheFilm(), which dereferences it unchecked; the
    // order of the steps guarantees that it is set by then.
    CatalogItemPtr m_film;
};

void installWalk()
{
    // The application is the parent and so owns the walk. As an event filter on the application
    // object, the walk sees events before their receivers do.
    qApp->installEventFilter(new KeyboardRoad(qApp, QStringLiteral("keys")));
}

}  // namespace

// Qt calls the function while the application object is being constructed, so qApp is valid inside
// it. This is what ties KeyboardRoad to the program, as main() does not mention it.
Q_COREAPP_STARTUP_FUNCTION(installWalk)

int main(int argc, char *argv[])
{
    return walk::runWalk(argc, argv);
}
