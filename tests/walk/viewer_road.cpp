// The real application walked as a new viewer walks it: keys and pointer on
// the real window, a fake provider on a real socket, the system secure store.
// Prints one line per step, keeps a screenshot of each, and afterwards looks
// through every file under HOME for the account's password.
#include "road_walk.h"
#include "screens/home_item_list_model.h"

namespace {

using namespace tovik;
using namespace tovik::walk;

// One viewer's session, told as methods that each return an empty string on success or the text of
// the problem. They are not independent: a step begins on the page the step before it left open,
// and m_film and m_channel carry the chosen items from one step to later ones. No Q_OBJECT is
// needed here, as the inherited walk() slot reaches this class through the virtual walkTheRoad().
class ViewerRoad : public RoadWalk {
public:
    using RoadWalk::RoadWalk;

protected:
    bool walkTheRoad()
    {
        // The && chain stops at the first failing step, so no later step runs on a page it does
        // not expect. The order matters: "play" leaves the player open for "back-with-resume",
        // "multi-view" starts from the player "live-player" opened, and "english" finds the
        // language page "arabic" left open.
        return step("consent", [this] { return acceptConsent(); })
            && step("launcher", [this] { return openXtreamSignIn(); })
            && step("xtream-sign-in", [this] { return signIn(); }) && step("home", [this] { return homeShown(); })
            && step("film-detail", [this] { return openFilmDetail(); })
            && step("play", [this] { return playTheFilm(); })
            && step("back-with-resume", [this] { return backWithResume(); })
            && step("live-player", [this] { return watchLive(); }) && step("multi-view", [this] { return multiView(); })
            && step("download", [this] { return downloadTheFilm(); })
            && step("downloads-play", [this] { return playTheDownload(); })
            && step("settings", [this] { return openSettings(); })
            && step("arabic", [this] { return switchLanguage(QStringLiteral("ar")); })
            && step("english", [this] { return switchLanguage(QStringLiteral("en")); })
            && step("accounts", [this] { return openAccounts(); })
            && step("delete-account", [this] { return deleteTheAccount(); });
    }

private:
    // The centre is worked out at the moment of the click, so an item still sliding in can be
    // missed; that is why callers wait or call settle() first.
    void click(QQuickItem *item) { QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(item)); }

    // The text is read to its end with the keyboard; only then does accepting work.
    QString acceptConsent()
    {
        QQuickItem *text = waitForItem(QStringLiteral("consentText"));
        QQuickItem *accept = waitForItem(QStringLiteral("consentAccept"));
        if (!text || !accept)
            return QStringLiteral("no consent screen");
        // Checked before any key is sent. Were the button enabled already, the paging loop below
        // would not run once and the step would pass without the text having been read.
        if (accept->isEnabled())
            return QStringLiteral("accepting was possible before the text was read");
        // A keyboard viewer reaches the text with Tab.
        for (int tab = 0; tab < 10 && !text->hasActiveFocus(); ++tab)
            QTest::keyClick(m_window, Qt::Key_Tab);
        // Page Down goes to whichever item has the focus, so without this the loop below would
        // scroll nothing.
        if (!text->hasActiveFocus())
            return QStringLiteral("Tab never reached the text");
        // Stops as soon as the button is enabled, after 50 pages at the latest. The short wait
        // runs the event loop, which lets the scrolling and the button's state catch up between
        // two keys.
        for (int page = 0; page < 50 && !accept->isEnabled(); ++page) {
            QTest::keyClick(m_window, Qt::Key_PageDown);
            QTest::qWait(20);
        }
        if (!accept->isEnabled())
            return QStringLiteral("the end of the text was never reached");
        click(accept);
        return waitForItem(QStringLiteral("addAccountLauncher")) ? QString()
                                                                 : QStringLiteral("no launcher after accepting");
    }

    QString openXtreamSignIn()
    {
        QQuickItem *tile = waitForItem(QStringLiteral("tile_xtream"));
        if (!tile)
            return QStringLiteral("no Xtream tile");
        // waitForItem returns as soon as the tile is visible, which can be before it has come to
        // rest; the click needs its final place.
        QTest::qWait(300);
        click(tile);
        return waitForItem(QStringLiteral("xtreamSignInScreen")) ? QString()
                                                                 : QStringLiteral("the sign-in page did not open");
    }

    QString signIn()
    {
        QTest::qWait(800);  // the push transition
        // Pairs the object name of a form row with the text typed into it. The user name must stay
        // "user": filesHoldingThePassword looks for the base64 of "user:" plus the password, and
        // another name here would make it miss that form. The password matches the one the fake
        // provider was given in the constructor, and the address is that provider's own.
        const struct {
            const char *row;
            QString text;
        } typed[] = {{"xtreamName", QStringLiteral("Walk")},
                     {"xtreamUsername", QStringLiteral("user")},
                     {"xtreamPassword", QString::fromLatin1(kPassword)},
                     {"xtreamServer", QString::fromStdString(m_server->baseUrl())}};
        for (const auto &entry : typed) {
            QQuickItem *row = waitForItem(QString::fromLatin1(entry.row));
            // The inner field is called "input" in each of these rows, so the search starts at the
            // row and not at the window.
            QQuickItem *input = row ? row->findChild<QQuickItem *>(QStringLiteral("input")) : nullptr;
            if (!input)
                return QStringLiteral("no field %1").arg(entry.row);
            click(input);
            // Keys are sent to the window and land in the focused item; typing too early would put
            // this text into the field before.
            if (!QTest::qWaitFor([&] { return input->hasActiveFocus(); }, kStepTimeoutMs))
                return QStringLiteral("field %1 took no focus").arg(entry.row);
            type(entry.text);
            // type() sends one key click per character, so comparing the whole text shows a lost
            // or altered character here and not as a puzzling sign-in failure later.
            if (input->property("text").toString() != entry.text)
                return QStringLiteral("field %1 holds \"%2\"").arg(entry.row, input->property("text").toString());
        }
        QTest::keyClick(m_window, Qt::Key_Return);
        // The router is looked up afresh in each poll, because router() gives null while no
        // visible start page is found.
        const bool home = QTest::qWaitFor(
            [this] { return router() && router()->page() == StartRouterState::Page::Home; }, kStepTimeoutMs);
        return home ? QString() : QStringLiteral("the router did not reach the home page");
    }

    QString homeShown()
    {
        // "Walk" is the name typed in the sign-in step, so this ties the active account to that
        // form.
        StartRouterState *state = router();
        if (!state || !state->account() || state->account()->name != QLatin1String("Walk"))
            return QStringLiteral("the new account is not the active one");
        QQuickItem *home = waitForItem(QStringLiteral("homeScreen"));
        if (!home)
            return QStringLiteral("no home screen");
        // Ten loaded pictures anywhere under the home screen are enough. shownPictures counts
        // visible images whose status is 1, which is Image.Ready in QML, so images still loading
        // or failed do not count.
        const bool pictures = QTest::qWaitFor([home] { return shownPictures(home) >= 10; }, kStepTimeoutMs);
        return pictures ? QString() : QStringLiteral("the rows show no pictures");
    }

    // A visible film poster of the home rail, wholly in the window, whose film
    // the provider serves as a file; its detail page, loaded.
    QString openFilmDetail()
    {
        QQuickItem *home = waitForPage("tovik::HomeScreenState");
        // The cards are only the visual side; the catalogue item behind one, with its id and
        // address, comes from this model.
        auto *films = home ? stateOf(home)->property("newMovies").value<HomeItemListModel *>() : nullptr;
        QQuickItem *rail = waitForItem(QStringLiteral("moviesRail"));
        if (!films || !rail)
            return QStringLiteral("no row of new films");
        // Starts at 0,0 because sceneRect gives scene coordinates, whose origin is the window's
        // top left corner.
        const QRectF window(QPointF(), m_window->size());
        QQuickItem *poster = nullptr;
        // Polled, since the cards and the model's rows may still be filling. The first card in
        // tree order that meets both conditions is taken.
        const bool found = QTest::qWaitFor(
            [&] {
                for (QQuickItem *card : itemsOfType(rail, "LandscapePosterCard")) {
                    // The index belongs to the card's parent, not to the card itself.
                    const CatalogItemPtr film = films->itemAt(card->parentItem()->property("itemIndex").toInt());
                    // The card must lie wholly inside the window for the click on its centre to
                    // land. The film's address must end in .mkv or .mp4; one ending in .m3u8, for
                    // example, is passed over. A null film is refused by servedAsFile.
                    if (window.contains(sceneRect(card)) && servedAsFile(film)) {
                        poster = card;
                        // Kept for the later steps that compare addresses and ids. downloadTheFilm
                        // calls this method again, which sets it anew.
                        m_film = film;
                        return true;
                    }
                }
                return false;
            },
            kStepTimeoutMs);
        if (!found)
            return QStringLiteral("no poster of a playable film in sight");
        click(poster);
        QQuickItem *detail = waitForPage("tovik::DetailScreenState");
        if (!detail)
            return QStringLiteral("the film's detail did not open");
        QObject *state = stateOf(detail);
        const CatalogItemPtr shown = state->property("item").value<CatalogItemPtr>();
        // Compared by id, so a click that landed on a neighbouring poster is caught here.
        if (!shown || shown->id() != m_film->id())
            return QStringLiteral("the detail shows another item than %1").arg(m_film->id());
        if (!QTest::qWaitFor([state] { return !state->property("loading").toBool(); }, kStepTimeoutMs))
            return QStringLiteral("the detail never finished loading");
        // The next step clicks the play button straight away, so the page has to be at rest when
        // this one returns.
        settle();
        return findItem(detail, QStringLiteral("playButton")) ? QString() : QStringLiteral("no play button");
    }

    QString playTheFilm()
    {
        QQuickItem *play = findItem(content(), QStringLiteral("playButton"));
        if (!play)
            return QStringLiteral("no play button");
        click(play);
        QQuickItem *player = waitForPage("tovik::PlayerScreenState");
        if (!player)
            return QStringLiteral("the player did not open");
        QObject *state = stateOf(player);
        // Checked before playback is judged: a moving picture alone would not show that it is the
        // chosen film.
        if (state->property("url").toString() != m_film->url())
            return QStringLiteral("the player plays another address");
        // Needs the position to reach 1000 ms and then to gain another second: first read at 1040,
        // it must get to 2040. A clock can run with nothing drawn, so the picture itself is
        // checked afterwards.
        const QString advancing = positionAdvances(state);
        if (!advancing.isEmpty())
            return advancing;
        return picturesMove(paneOf(player));
    }

    // Escape leaves the player; the detail page then offers to keep watching.
    QString backWithResume()
    {
        QTest::keyClick(m_window, Qt::Key_Escape);
        if (!waitUntilGone("tovik::PlayerScreenState"))
            return QStringLiteral("Escape did not leave the player");
        QQuickItem *detail = waitForPage("tovik::DetailScreenState");
        if (!detail)
            return QStringLiteral("the detail page did not come back");
        QObject *state = stateOf(detail);
        // Taken from the translator, so the comparison holds in whatever language the interface
        // currently uses.
        const QString keepWatching = tovik::tr(QStringLiteral("keep_watching"));
        if (!QTest::qWaitFor([&] { return state->property("playLabel").toString() == keepWatching; }, kStepTimeoutMs))
            return QStringLiteral("the detail offers \"%1\"").arg(state->property("playLabel").toString());
        // The page's state and the button are checked separately: the state can hold the right
        // label while the button still shows another.
        QQuickItem *play = findItem(detail, QStringLiteral("playButton"));
        if (!play || play->property("label").toString() != keepWatching)
            return QStringLiteral("the play button does not read \"%1\"").arg(keepWatching);
        settle();
        return {};
    }

    // Clicks the back button named `button` of the page of `className` and waits for the page to close.
    bool leavePage(const char *className, const QString &button)
    {
        // The button is searched inside its own page, so a button of the same name on another page
        // in the stack is not hit. A page that is not open gives false, just as one that does not
        // close.
        QQuickItem *page = pageWith(className);
        QQuickItem *back = page ? findItem(page, button) : nullptr;
        if (!back)
            return false;
        click(back);
        const bool gone = waitUntilGone(className);
        settle();
        return gone;
    }

    // A channel found with the home search opens in the live player.
    QString watchLive()
    {
        if (!leavePage("tovik::DetailScreenState", QStringLiteral("backButton")))
            return QStringLiteral("the detail page did not close");
        // Null while the router is not found or its repository is of another type; the next lines
        // turn that into "no live channels loaded".
        auto *repository = router() ? qobject_cast<CatalogRepository *>(router()->repository()) : nullptr;
        const std::optional<CatalogSection> live =
            repository ? repository->sectionFor(CatalogMode::live) : std::nullopt;
        if (!live)
            return QStringLiteral("no live channels loaded");
        // The name is going to be typed, and typable lets through only ASCII letters, digits,
        // spaces and colons: "News 24: World" qualifies, "Café" and "Sport+" do not.
        const auto channel = std::find_if(live->items.cbegin(), live->items.cend(),
                                          [](const CatalogItemPtr &item) { return typable(item->name()); });
        if (channel == live->items.cend())
            return QStringLiteral("no channel name to type");
        m_channel = *channel;
        QQuickItem *search = waitForItem(QStringLiteral("homeSearch"));
        auto *field = search ? search->property("field").value<QQuickItem *>() : nullptr;
        if (!field)
            return QStringLiteral("no search field on the home screen");
        click(field);
        if (!QTest::qWaitFor([field] { return field->hasActiveFocus(); }, kStepTimeoutMs))
            return QStringLiteral("the search field took no focus");
        type(m_channel->name());
        QQuickItem *card = nullptr;
        // The results are looked up again in each poll, as they may be built or rebuilt while the
        // search runs. The whole name must match, so a card that merely contains the typed text is
        // not chosen.
        const bool found = QTest::qWaitFor(
            [&] {
                QQuickItem *results = findItem(content(), QStringLiteral("homeSearchResults"));
                for (QQuickItem *candidate :
                     results ? itemsOfType(results, "ChannelLogoCard") : QList<QQuickItem *>()) {
                    if (candidate->property("itemName").toString() == m_channel->name())
                        card = candidate;
                }
                return card != nullptr;
            },
            kStepTimeoutMs);
        if (!found)
            return QStringLiteral("the search did not find \"%1\"").arg(m_channel->name());
        click(card);
        QQuickItem *player = waitForPage("tovik::LivePlayerScreenState");
        if (!player)
            return QStringLiteral("the live player did not open");
        QObject *state = stateOf(player);
        // The search went by name; the id shows that the channel opened is exactly the one picked
        // from the repository.
        if (state->property("currentId").toString() != m_channel->id())
            return QStringLiteral("the live player plays %1").arg(state->property("currentId").toString());
        if (!QTest::qWaitFor([state] { return state->property("playing").toBool(); }, kStepTimeoutMs))
            return QStringLiteral("the channel does not play");
        settle();
        return picturesMove(paneOf(player));
    }

    // From the live player's controls to two tiles, the second one's channel picked from the list.
    QString multiView()
    {
        QQuickItem *live = pageWith("tovik::LivePlayerScreenState");
        QQuickItem *pane = live ? paneOf(live) : nullptr;
        if (!pane)
            return QStringLiteral("no live player");
        // The controls show while the pointer moves over the picture.
        QObject *liveState = stateOf(live);
        // The picture's centre is the base for the pointer moves below.
        const QPoint over = centreOf(pane);
        int moves = 0;
        const bool shown = QTest::qWaitFor(
            [&] {
                // Alternates between 12 pixels right of the centre and the centre itself: moves 1,
                // 2, 3 give offsets 12, 0, 12. Sending the same point over and over would not be a
                // movement, and the controls wait for one.
                QTest::mouseMove(m_window, over + QPoint(++moves % 2 * 12, 0));
                return liveState->property("chrome").value<QObject *>()->property("controlsVisible").toBool();
            },
            kStepTimeoutMs);
        // Looked up only after the controls are up, because findItem passes over items that are
        // not visible.
        QQuickItem *button = findItem(live, QStringLiteral("multiViewButton"));
        if (!shown || !button)
            return QStringLiteral("no multi-view button on the live player");
        QTest::qWait(300);  // the controls fading in
        click(button);
        QQuickItem *multi = waitForPage("tovik::MultiViewScreenState");
        if (!multi)
            return QStringLiteral("multi-view did not open");
        settle();
        QObject *state = stateOf(multi);
        const QList<QQuickItem *> tiles = itemsOfType(multi, "MultiViewTile");
        // Both the tiles drawn and the count in the state must be two. The tiles come in tree
        // order, so index 0 is the one already playing and index 1 the empty one.
        if (tiles.size() != 2 || state->property("tileCount").toInt() != 2)
            return QStringLiteral("%1 tiles instead of two").arg(tiles.size());
        // The first tile has to play before the second is filled; otherwise the last check of this
        // step could not tell that the second tile stopped it.
        if (QString first = picturesMove(paneOf(tiles.at(0))); !first.isEmpty())
            return QStringLiteral("first tile: ") + first;

        click(tiles.at(1));
        // pickingTile holds the index of the tile a channel is being chosen for, here 1, and goes
        // back to -1 once the picker closes.
        if (!QTest::qWaitFor([state] { return state->property("pickingTile").toInt() == 1; }, kStepTimeoutMs))
            return QStringLiteral("the empty tile offered no channels");
        QQuickItem *list = waitForItem(QStringLiteral("pickerList"));
        QQuickItem *row = nullptr;
        const bool listed =
            list
            && QTest::qWaitFor(
                [&] {
                    // A list's rows are children of its contentItem, and their order there need
                    // not be the order on screen. So the topmost is found by its y: of rows at
                    // 112, 0 and 56 the one at 0 is taken. Only rows wholly inside the list count,
                    // so that the click on the centre lands.
                    auto *rows = list->property("contentItem").value<QQuickItem *>();
                    for (QQuickItem *candidate : rows ? rows->childItems() : QList<QQuickItem *>()) {
                        if (candidate->isVisible() && candidate->height() > 0
                            && sceneRect(list).contains(sceneRect(candidate)) && (!row || candidate->y() < row->y()))
                            row = candidate;
                    }
                    return row != nullptr;
                },
                kStepTimeoutMs);
        if (!listed)
            return QStringLiteral("the picker lists no channel");
        QTest::qWait(300);  // the picker sliding in
        click(row);
        if (!QTest::qWaitFor([state] { return state->property("pickingTile").toInt() == -1; }, kStepTimeoutMs))
            return QStringLiteral("picking a channel left the picker open");
        if (!tiles.at(1)->property("hasChannel").toBool())
            return QStringLiteral("the second tile has no channel");
        if (QString second = picturesMove(paneOf(tiles.at(1))); !second.isEmpty())
            return QStringLiteral("second tile: ") + second;
        // Looked at a second time because now two streams play at once, and starting the second
        // must not halt the first.
        return picturesMove(paneOf(tiles.at(0))).isEmpty() ? QString() : QStringLiteral("the first tile stopped");
    }

    // Back out of multi-view and the live player to the home rows; the film's
    // detail again, and its download to the end.
    QString downloadTheFilm()
    {
        QQuickItem *multi = pageWith("tovik::MultiViewScreenState");
        const QString backText = tovik::tr(QStringLiteral("common_back"));
        const QList<QQuickItem *> backs = multi
            ? itemsWhere(multi,
                         [&](QQuickItem *item) {
                             // This button is recognised by its type and its tooltip. The class
                             // name of a QML type carries a suffix added by the engine, hence the
                             // prefix test, and the tooltip is compared in the current language.
                             return QByteArray(item->metaObject()->className()).startsWith("ToolbarIconButton_")
                                 && item->property("tooltip").toString() == backText;
                         })
            : QList<QQuickItem *>();
        if (backs.isEmpty())
            return QStringLiteral("no back button on multi-view");
        click(backs.first());
        if (!waitUntilGone("tovik::MultiViewScreenState"))
            return QStringLiteral("multi-view did not close");
        settle();
        // The live player lies under multi-view and was opened from the search results, so leaving
        // it leads back to the home screen with the search still filled in.
        QTest::keyClick(m_window, Qt::Key_Escape);
        if (!waitUntilGone("tovik::LivePlayerScreenState"))
            return QStringLiteral("Escape did not leave the live player");
        settle();
        QQuickItem *clear = waitForItem(QStringLiteral("searchClearButton"));
        if (!clear)
            return QStringLiteral("the search text is gone");
        click(clear);
        // openFilmDetail picks its poster from this rail, so the rows must be back before it is
        // called.
        if (!waitForItem(QStringLiteral("moviesRail")))
            return QStringLiteral("clearing the search did not bring the rows back");

        const QString opened = openFilmDetail();
        if (!opened.isEmpty())
            return opened;
        QQuickItem *detail = pageWith("tovik::DetailScreenState");
        QObject *download = nullptr;
        // The download's state is searched among the QObject children, since findItem walks visual
        // items only.
        for (QObject *child : detail->findChildren<QObject *>()) {
            if (child->inherits("tovik::DownloadButtonState"))
                download = child;
        }
        QQuickItem *face = findItem(detail, QStringLiteral("downloadButtonFace"));
        if (!download || !face)
            return QStringLiteral("no download button");
        click(face);
        const auto status = [download] { return download->property("status").toString(); };
        // Waits for either outcome, so a failed download is reported at once and does not use up
        // the whole timeout.
        if (!QTest::qWaitFor([&] { return status() == QLatin1String("done") || status() == QLatin1String("failed"); },
                             kStepTimeoutMs))
            return QStringLiteral("the download is still %1").arg(status());
        return status() == QLatin1String("done") ? QString() : QStringLiteral("the download failed");
    }

    // The downloads screen plays the film from its file.
    QString playTheDownload()
    {
        if (!leavePage("tovik::DetailScreenState", QStringLiteral("backButton")))
            return QStringLiteral("the detail page did not close");
        QQuickItem *open = waitForItem(QStringLiteral("homeDownloads"));
        if (!open)
            return QStringLiteral("no downloads button on the home screen");
        click(open);
        QQuickItem *screen = waitForItem(QStringLiteral("downloadsScreen"));
        if (!screen)
            return QStringLiteral("the downloads screen did not open");
        settle();
        // The row's name ends in the film's id: id 17 gives "downloadRow_17". m_film is the film
        // the download step opened, and the play button is searched inside this row so that no
        // other download is started.
        QQuickItem *row = waitForItem(QStringLiteral("downloadRow_") + m_film->id());
        QQuickItem *play = row ? findItem(row, QStringLiteral("playDownload")) : nullptr;
        if (!play)
            return QStringLiteral("the film is not listed as downloaded");
        click(play);
        QQuickItem *player = waitForPage("tovik::PlayerScreenState");
        if (!player)
            return QStringLiteral("the player did not open");
        QObject *state = stateOf(player);
        const QString address = state->property("url").toString();
        const QUrl url(address);
        const QFileInfo file(url.isLocalFile() ? url.toLocalFile() : address);
        // The slash after the home folder matters: with HOME at /home/u, a file in /home/u2 would
        // otherwise pass as lying under it.
        if (!file.isFile() || !file.absoluteFilePath().startsWith(QDir::homePath() + QLatin1Char('/')))
            return QStringLiteral("the player plays %1, not a downloaded file").arg(address);
        const QString advancing = positionAdvances(state);
        if (!advancing.isEmpty())
            return advancing;
        return picturesMove(paneOf(player));
    }

    QString openSettings()
    {
        QTest::keyClick(m_window, Qt::Key_Escape);
        if (!waitUntilGone("tovik::PlayerScreenState"))
            return QStringLiteral("Escape did not leave the player");
        settle();
        QQuickItem *back = waitForItem(QStringLiteral("downloadsBack"));
        if (!back)
            return QStringLiteral("no back button on the downloads screen");
        click(back);
        // Waited for by object name, as waitUntilGone only knows pages by the class of their
        // screenState.
        if (!QTest::qWaitFor([this] { return !findItem(content(), QStringLiteral("downloadsScreen")); },
                             kStepTimeoutMs))
            return QStringLiteral("the downloads screen did not close");
        settle();
        QQuickItem *home = pageWith("tovik::HomeScreenState");
        const QList<QQuickItem *> settings = home
            ? itemsWhere(home,
                         [](QQuickItem *item) {
                             // The dock's entries share one type, so the isSettings property tells
                             // the wanted one from the rest.
                             return QByteArray(item->metaObject()->className()).startsWith("DockItem_")
                                 && item->property("isSettings").toBool();
                         })
            : QList<QQuickItem *>();
        if (settings.isEmpty())
            return QStringLiteral("no settings entry in the dock");
        click(settings.first());
        if (!waitForItem(QStringLiteral("settingsHub")))
            return QStringLiteral("the settings did not open");
        settle();
        return findItem(content(), QStringLiteral("hubTile0")) ? QString() : QStringLiteral("the hub shows no tiles");
    }

    // The language page, opened from the hub when it is not open yet, picks
    // `code`; the window is laid out right to left for Arabic only.
    QString switchLanguage(const QString &code)
    {
        // Already open on the second call: "arabic" comes in from the hub and stays on the page,
        // and "english" goes on from there.
        QQuickItem *page = findItem(content(), QStringLiteral("languageSettings"));
        if (!page) {
            // The tile is matched by its title in the current language, whatever its place on the
            // hub.
            const QString title = tovik::tr(QStringLiteral("common_languages"));
            const QList<QQuickItem *> tiles = itemsWhere(content(), [&](QQuickItem *item) {
                return item->objectName().startsWith(QLatin1String("hubTile")) && item->property("title") == title;
            });
            if (tiles.isEmpty())
                return QStringLiteral("no languages tile on the hub");
            click(tiles.first());
            if (!(page = waitForItem(QStringLiteral("languageSettings"))))
                return QStringLiteral("the language page did not open");
            settle();
        }
        QQuickItem *choice = findItem(page, QStringLiteral("languageChoice"));
        const QList<QQuickItem *> options = choice
            ? itemsWhere(choice, [&](QQuickItem *item) { return item->property("flagCode").toString() == code; })
            : QList<QQuickItem *>();
        if (options.isEmpty())
            return QStringLiteral("the language page offers no %1").arg(code);
        const QRectF option = sceneRect(options.first());
        if (!QRectF(QPointF(), m_window->size()).contains(option.center()))
            return QStringLiteral("the %1 option is out of sight").arg(code);
        // Aimed 20 pixels below the option's top edge and not at its centre, so click() is not
        // used: an option whose top is at 300 is clicked at 320.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPointF(option.center().x(), option.top() + 20).toPoint());
        const bool rightToLeft = code == QLatin1String("ar");
        if (!QTest::qWaitFor([&] { return Translator::instance().isRightToLeftLanguage() == rightToLeft; },
                             kStepTimeoutMs))
            return QStringLiteral("the interface did not turn to %1").arg(code);
        settle();
        auto *back = page->findChild<QQuickItem *>(QStringLiteral("settingsBack"));
        if (!back)
            return QStringLiteral("no back button on the language page");
        const double middle = m_window->width() / 2.0;
        const QRectF placed = sceneRect(back);
        // The translator having switched does not prove that the window was mirrored, so the back
        // button's place is measured. In a window 1280 wide the middle is 640: for Arabic the
        // button must start right of it, for other languages end left of it.
        if (rightToLeft ? placed.left() <= middle : placed.right() >= middle)
            return QStringLiteral("the back button lies at %1 in a window %2 wide")
                .arg(placed.left())
                .arg(m_window->width());
        return {};
    }

    QString openAccounts()
    {
        // Two pages lie above the home screen: the first round closes the language page, the
        // second the hub beneath it. Both call their button "settingsBack", so it is searched
        // within the page whose turn it is.
        for (int page = 0; page < 2; ++page) {
            QQuickItem *settings =
                findItem(content(), page == 0 ? QStringLiteral("languageSettings") : QStringLiteral("settingsHub"));
            QQuickItem *back = settings ? settings->findChild<QQuickItem *>(QStringLiteral("settingsBack")) : nullptr;
            if (!back)
                return QStringLiteral("no way back from the settings");
            click(back);
            settle();
        }
        QQuickItem *button = waitForItem(QStringLiteral("homeAccounts"));
        if (!button)
            return QStringLiteral("no accounts button on the home screen");
        click(button);
        const bool opened = waitForItem(QStringLiteral("account_0"));
        settle();
        return opened ? QString() : QStringLiteral("the accounts screen did not open");
    }

    // Deleting the only account, after confirming, leads back to the launcher.
    QString deleteTheAccount()
    {
        QTest::qWait(800);  // the push transition
        QQuickItem *card = waitForItem(QStringLiteral("account_0"));
        // Searched within the first account's card, so the button belongs to that account.
        QQuickItem *bin = card ? findItem(card, QStringLiteral("accountDelete")) : nullptr;
        if (!bin)
            return QStringLiteral("no delete button on the account");
        click(bin);
        QQuickItem *confirm = waitForItem(QStringLiteral("confirmButton"));
        if (!confirm)
            return QStringLiteral("deleting asked nothing");
        // Gives the confirmation time to come to rest before its button is clicked.
        QTest::qWait(300);
        click(confirm);
        if (!QTest::qWaitFor([this] { return findItem(m_window->contentItem(), QStringLiteral("accountsEmpty")); },
                             kStepTimeoutMs))
            return QStringLiteral("the account is still listed");
        // Clicked only if it is still visible. What counts is the next check, that the router
        // arrives at the page for adding an account.
        if (QQuickItem *back = findItem(m_window->contentItem(), QStringLiteral("accountsBack")))
            click(back);
        const bool launcher = QTest::qWaitFor(
            [this] { return router() && router()->page() == StartRouterState::Page::AddAccount; }, kStepTimeoutMs);
        return launcher ? QString() : QStringLiteral("the launcher did not come back");
    }

    // Null until openFilmDetail has found a poster; steps that read it must come after that one.
    CatalogItemPtr m_film;  // the film watched and downloaded
    // Set in watchLive from the loaded live section, and used there for the typed name and the id
    // check.
    CatalogItemPtr m_channel;  // the live channel watched
};

void installWalk()
{
    // Installed on the application object, so the filter sees the events of all its windows and
    // can wait for the main one. The application is also the parent and deletes the walk with
    // itself. "walk" begins the screenshots' names: the fifth step is kept as
    // walk-05-film-detail.png.
    qApp->installEventFilter(new ViewerRoad(qApp, QStringLiteral("walk")));
}

}  // namespace

// Qt calls installWalk while the application object is being constructed. main() has no such
// object to install the filter on, since runWalk returns only once the application has ended.
Q_COREAPP_STARTUP_FUNCTION(installWalk)

int main(int argc, char *argv[])
{
    return walk::runWalk(argc, argv);
}
