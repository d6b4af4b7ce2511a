/*
 * Drives the parental control page through its dialogs, switches and category list, and checks the
 * result in the settings, the parental filter and the catalogue. The rule under test is that a
 * change which weakens a guarding control asks for the PIN, while one that strengthens it does
 * not. A right PIN allows only the change it was asked for. Settings, filter and the unlocked flag
 * are shared by the process, so each test sets its own state, mostly through guard, before it
 * shows the page. Catalogue sections are loaded before the control guards, which gives the tests
 * the unfiltered categories to compare with.
 */
#include "account_fixture.h"
#include "core/parental_lock.h"
#include "core/settings_service.h"
#include "data/parental_filter.h"
#include "settings_fixture.h"
#include "support/accessible_tree.h"

#include <QDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik {

namespace {

const QString kPin = QStringLiteral("4821");

SettingsService &settings()
{
    return SettingsService::instance();
}

// Looks through the page's direct children. QML adds a suffix to the class names of its types, so
// the name is searched for a part; that part fits the PIN prompt and the dialog for a new PIN
// alike. A closed dialog stays a child, so "opened" decides. Returns null when none is open.
QObject *openDialog(QQuickItem *page)
{
    for (QObject *child : page->children()) {
        if (QByteArray(child->metaObject()->className()).contains("PinDialog") && child->property("opened").toBool())
            return child;
    }
    return nullptr;
}

// Clicks the input, waits for focus and then sends one key per character. The conversion to
// Latin-1 suits the digits used here. If focus does not come, the test is marked as failed and
// only this helper returns.
void typeInto(QQuickView &view, QQuickItem *input, const QString &text)
{
    QTest::mouseClick(&view, Qt::LeftButton, {}, test::centreOf(input));
    QTRY_VERIFY(input->hasActiveFocus());
    for (QChar c : text)
        QTest::keyClick(&view, c.toLatin1());
}

// Answers the PIN prompt now open over the page: the PIN, a wrong one, or Escape.
enum class Answer { right, wrong, cancel };
// Returns true when a prompt appeared and was closed again, each within three seconds, and false
// if it never opened or stayed open. The caller still has to check what the answer changed.
bool answerPrompt(QQuickView &view, QQuickItem *page, Answer answer)
{
    QObject *dialog = nullptr;
    // The click that asks for the prompt may open it later, so the dialog is looked up again until
    // it is there.
    if (!QTest::qWaitFor([&] { return (dialog = openDialog(page)) != nullptr; }, 3000))
        return false;
    if (answer == Answer::cancel) {
        QTest::keyClick(&view, Qt::Key_Escape);
    } else {
        auto *field = dialog->property("contentItem").value<QQuickItem *>();
        // No key confirms the entry: the last digit of the right PIN is enough for the prompt to
        // accept it and close.
        typeInto(view, field->property("input").value<QQuickItem *>(),
                 answer == Answer::right ? kPin : QStringLiteral("0000"));
        // A wrong PIN leaves the prompt open for another try, so Escape ends it.
        if (answer == Answer::wrong)
            QTest::keyClick(&view, Qt::Key_Escape);
    }
    return QTest::qWaitFor([&] { return !openDialog(page); }, 3000);
}

// Fills both fields of the dialog for a new PIN with the same digits. The dialog closes by itself
// once they match, so nothing is clicked to confirm, and the wait at the end tells that it was
// accepted.
void chooseNewPin(QQuickView &view, QQuickItem *page, const QString &pin)
{
    QObject *dialog = nullptr;
    QTRY_VERIFY((dialog = openDialog(page)));
    auto *first = dialog->findChild<QQuickItem *>(QStringLiteral("firstPin"))->property("input").value<QQuickItem *>();
    auto *repeat =
        dialog->findChild<QQuickItem *>(QStringLiteral("repeatPin"))->property("input").value<QQuickItem *>();
    typeInto(view, first, pin);
    typeInto(view, repeat, pin);
    QTRY_VERIFY(!openDialog(page));
}

// Finds a named item of the page; despite the name it also serves for switches, lists and groups.
QQuickItem *row(QQuickItem *root, const QString &name)
{
    return test::namedItem(root, name);
}

// Parental control on with `kPin`, locked for this run.
void guard()
{
    // The PIN and the switch are both needed: with the switch on and no PIN, the control is not in
    // force.
    settings().setValue(QStringLiteral("parentalPin"), kPin);
    settings().setValue(QStringLiteral("parentalOn"), true);
    // The flag belongs to the process, so it is cleared here instead of relying on what ran
    // before.
    setParentalUnlocked(false);
}

}  // namespace

class ParentalControlPageTest : public QObject {
    Q_OBJECT

private slots:
    // One test unlocks the control; without this the next would start unlocked and get no prompts.
    void cleanup() { setParentalUnlocked(false); }

    void aNewPinSwitchesTheControlOn()
    {
        test::SettingsFixture fixture;
        test::AccountFixture account;
        settings().setValue(QStringLiteral("parentalOn"), true);  // without a PIN it shows nothing
        test::PageView view(fixture, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ParentalControlPage"), account.pageArguments());
        QVERIFY(root);
        QVERIFY(row(root, QStringLiteral("setPin"))->isVisible());
        // These three rows make sense only with a PIN, so they stay hidden although the switch was
        // stored as on.
        for (const char *name : {"parentalSwitch", "changePin", "removePin"})
            QVERIFY2(!row(root, QString::fromLatin1(name))->isVisible(), name);
        // No section was loaded from the account, so the page says so in place of a category list.
        QVERIFY(row(root, QStringLiteral("notLoaded"))->isVisible());

        test::clickItem(view.view(), row(root, QStringLiteral("setPin")));
        chooseNewPin(view.view(), root, kPin);
        QTRY_COMPARE(settings().stringValue(QStringLiteral("parentalPin")), kPin);
        QVERIFY(settings().parentalEnabled());
        // Storing the PIN brings the switch row in and takes the row for setting a PIN away, with
        // no need to reopen the page.
        QTRY_VERIFY(row(root, QStringLiteral("parentalSwitch"))->isVisible());
        QVERIFY(!row(root, QStringLiteral("setPin"))->isVisible());
        // Kept in the secure store, never in the preferences file.
        QVERIFY(!fixture.storedValue(QStringLiteral("parentalPin")).isValid());
    }

    void switchingOnAsksNothingSwitchingOffAsksThePin()
    {
        test::SettingsFixture fixture;
        test::AccountFixture account;
        guard();
        test::PageView view(fixture, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ParentalControlPage"), account.pageArguments());
        QVERIFY(root);
        QQuickItem *toggle = row(root, QStringLiteral("parentalSwitch"));

        // Both ways of failing the prompt must leave the stored setting and the switch shown as
        // they were. The switch is checked too, since a click could have moved it before the
        // prompt was answered.
        for (Answer refused : {Answer::wrong, Answer::cancel}) {
            test::clickItem(view.view(), toggle);
            QVERIFY(answerPrompt(view.view(), root, refused));
            QVERIFY(settings().parentalEnabled());
            QVERIFY(toggle->property("value").toBool());
        }
        test::clickItem(view.view(), toggle);
        QVERIFY(answerPrompt(view.view(), root, Answer::right));
        QTRY_VERIFY(!settings().parentalEnabled());
        QVERIFY(!parentalUnlocked());  // the page's check allows the change only

        // The second click switches on, which strengthens the control, so the page goes ahead
        // without a prompt.
        test::clickItem(view.view(), toggle);
        QTRY_VERIFY(settings().parentalEnabled());
        QVERIFY(!openDialog(root));
        QVERIFY(!parentalUnlocked());  // the filter applies again at once
    }

    void weakeningChangesAskThePinWhileTheControlGuards_data()
    {
        // Each row names one way to weaken the control. The test body picks the click and the
        // expected result by this word.
        QTest::addColumn<QString>("change");
        QTest::newRow("hide to lock") << QStringLiteral("lock");
        QTest::newRow("untick a category") << QStringLiteral("untick");
        QTest::newRow("clear every tick") << QStringLiteral("clear");
    }
    void weakeningChangesAskThePinWhileTheControlGuards()
    {
        QFETCH(QString, change);
        test::SettingsFixture fixture;
        test::AccountFixture account;
        // Loaded while the control is not yet set up, so the section holds the categories that
        // will be blocked below.
        const CatalogSection live = account.load(CatalogMode::live);
        const QString blockedId = live.categories.first().id;
        // A category with channels, so that home and Live TV can list them.
        const QString keptId = live.items.last()->categoryId();
        // The two must differ: one is unticked and the other has to stay blocked after that.
        QVERIFY(keptId != blockedId);
        guard();
        // With both blocked, unticking the first leaves one tick, which shows whether the PIN
        // opened more than it was asked for.
        settings().setBlockedCategories({blockedId, keptId});
        test::PageView view(fixture, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ParentalControlPage"), account.pageArguments());
        QVERIFY(root);

        // Performs the change of the current row. It runs twice, first for the refused and then
        // for the allowed attempt, so it finds its item on the page anew each time.
        const auto act = [&] {
            if (change == QLatin1StringView("lock")) {
                QQuickItem *lock =
                    test::itemsOfType(row(root, QStringLiteral("modeChoice")), QStringLiteral("SettingsRadioOption"))
                        .value(1);
                test::clickItem(view.view(), lock);
            } else if (change == QLatin1StringView("untick")) {
                // The blocked category is still listed (the list is the unfiltered one).
                QQuickItem *blocked = nullptr;
                for (QQuickItem *item : test::itemsOfType(row(root, QStringLiteral("categoryList")),
                                                          QStringLiteral("SettingsSwitchRow"))) {
                    if (item->property("title").toString() == live.categories.first().name)
                        blocked = item;
                }
                QVERIFY(blocked);
                // The row must be on before the click, or the click would tick the category and no
                // prompt would be due.
                QVERIFY(blocked->property("value").toBool());
                test::clickItem(view.view(), blocked);
            } else {
                test::clickItem(view.view(), row(root, QStringLiteral("clearTicks")));
            }
        };
        // Tells from the settings alone whether the change took effect, so the same test serves
        // for the refused and the allowed attempt.
        const auto weakened = [&] {
            if (change == QLatin1StringView("lock"))
                return settings().stringValue(QStringLiteral("parentalMode")) == QLatin1StringView("lock");
            // Compared with the exact list: the unticked id is gone and the kept one is untouched.
            if (change == QLatin1StringView("untick"))
                return settings().blockedCategoryIds() == QStringList{keptId};
            return settings().blockedCategoryIds().isEmpty();
        };

        act();
        QVERIFY(answerPrompt(view.view(), root, Answer::cancel));
        // Cancelling must leave both the setting and the filter unchanged.
        QVERIFY(!weakened());
        QVERIFY(ParentalFilter::instance().isCategoryBlocked(blockedId));

        act();
        QVERIFY(answerPrompt(view.view(), root, Answer::right));
        QTRY_VERIFY(weakened());
        // The right PIN allowed that change only: the run stays locked and what
        // stays ticked stays blocked; the next weakening asks again.
        QVERIFY(!parentalUnlocked());
        // Changing the mode or unticking the other category leaves the kept one ticked. Clearing
        // every tick is the one change that frees it.
        QCOMPARE(ParentalFilter::instance().isCategoryBlocked(keptId), change != QLatin1StringView("clear"));
        // What home and Live TV list: the kept category's channels stay out.
        const auto listed = [&](const QString &id) {
            // The section is asked for again on each call, so the result reflects the filter as it
            // is now and not the copy loaded at the start.
            const CatalogSection seen = *account.repository().sectionFor(CatalogMode::live);
            return std::any_of(seen.items.begin(), seen.items.end(),
                               [&](const CatalogItemPtr &item) { return item->categoryId() == id; });
        };
        // The kept category shows up only after clearing. In lock mode it is still ticked, and
        // with the run locked its channels stay out.
        QCOMPARE(listed(keptId), change == QLatin1StringView("clear"));
        // The first category is freed by unticking and by clearing. A change to lock mode leaves
        // it ticked, so it stays out as well.
        QCOMPARE(listed(blockedId), change != QLatin1StringView("lock"));
        // After clearing there is no tick left to protect. In the other two cases a further
        // weakening must ask again, and cancelling it keeps the category blocked.
        if (change != QLatin1StringView("clear")) {
            test::clickItem(view.view(), row(root, QStringLiteral("clearTicks")));
            QVERIFY(answerPrompt(view.view(), root, Answer::cancel));
            QVERIFY(ParentalFilter::instance().isCategoryBlocked(keptId));
        }
    }

    void onceUnlockedOrSwitchedOffNothingAsks()
    {
        test::SettingsFixture fixture;
        test::AccountFixture account;
        guard();
        // Has to follow guard, which locks the control again.
        setParentalUnlocked(true);
        test::PageView view(fixture, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ParentalControlPage"), account.pageArguments());
        QVERIFY(root);
        test::clickItem(
            view.view(),
            test::itemsOfType(row(root, QStringLiteral("modeChoice")), QStringLiteral("SettingsRadioOption")).value(1));
        // The change to lock mode weakens the control, yet it is stored with no prompt because
        // this run is already unlocked.
        QTRY_COMPARE(settings().stringValue(QStringLiteral("parentalMode")), QStringLiteral("lock"));
        QVERIFY(!openDialog(root));
    }

    void tickedCategoriesReachTheFilter()
    {
        test::SettingsFixture fixture;
        test::AccountFixture account;
        // Two kinds are loaded, so that the list is seen to join live and film categories.
        const CatalogSection live = account.load(CatalogMode::live);
        account.load(CatalogMode::movies);
        guard();
        test::PageView view(fixture, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ParentalControlPage"), account.pageArguments());
        QVERIFY(root);
        QVERIFY(!row(root, QStringLiteral("notLoaded"))->isVisible());
        QQuickItem *list = row(root, QStringLiteral("categoryList"));
        const QList<QQuickItem *> rows = test::itemsOfType(list, QStringLiteral("SettingsSwitchRow"));
        // The row count is the sum of both sections. The list is short enough here for all its
        // rows to exist as items.
        QCOMPARE(rows.size(),
                 live.categories.size() + account.repository().loadedSection(CatalogMode::movies)->categories.size());
        QCOMPARE(list->property("title").toString(), trCount(QStringLiteral("parental_0_categories"), rows.size()));
        // A row's note gives the kind and how much the category holds, in the interface's language.
        const auto counted = std::find_if(live.categories.begin(), live.categories.end(),
                                          [](const Category &category) { return category.count > 0; });
        QVERIFY(counted != live.categories.end());
        const auto countedRow = std::find_if(rows.begin(), rows.end(), [&](QQuickItem *shown) {
            return shown->property("title").toString() == counted->name;
        });
        QVERIFY(countedRow != rows.end());
        QCOMPARE((*countedRow)->property("note").toString(),
                 test::text("common_live_2") + " · " + trCount(QStringLiteral("parental_0_items"), counted->count));

        // Ticking strengthens the control: nothing asks.
        QQuickItem *first = rows.first();
        const QString name = first->property("title").toString();
        test::clickItem(view.view(), first);
        QTRY_COMPARE(settings().blockedCategoryIds().size(), 1);
        QVERIFY(!openDialog(root));
        // The row shows no id, so it is taken from the settings, where the tick has just been
        // stored as the only entry.
        const QString id = settings().blockedCategoryIds().first();
        QVERIFY(ParentalFilter::instance().isCategoryBlocked(id));
        bool shown = false;
        // Both kinds are searched, because the test does not look up which kind the first row
        // belongs to.
        for (CatalogMode mode : {CatalogMode::live, CatalogMode::movies}) {
            const CatalogSection seen = *account.repository().sectionFor(mode);
            for (const CatalogItemPtr &item : seen.items)
                shown = shown || item->categoryId() == id;
        }
        QVERIFY(!shown);
        QCOMPARE(row(root, QStringLiteral("tickAdult"))->property("value").toString(),
                 trCount(QStringLiteral("parental_0_picked"), 1));

        // A search narrows the list by name, whatever the accents and capitals.
        auto *search = row(root, QStringLiteral("categorySearch"))->property("field").value<QQuickItem *>();
        // The text is set directly and in capitals, so this checks the filtering and leaves typing
        // aside.
        search->setProperty("text", name.toUpper());
        // Filtering may follow the change with a delay, so the shorter list is waited for. The
        // titles are checked afterwards, when the rows have settled.
        QTRY_VERIFY(test::itemsOfType(list, QStringLiteral("SettingsSwitchRow")).size() < rows.size());
        for (QQuickItem *listed : test::itemsOfType(list, QStringLiteral("SettingsSwitchRow")))
            QVERIFY(listed->property("title").toString().contains(name, Qt::CaseInsensitive));
        // A search that matches nothing says so, not that nothing is loaded.
        search->setProperty("text", QStringLiteral("qqqzzzqqq"));
        // The same item serves for "nothing loaded" and "nothing found", so its paragraphs are
        // read to tell the two apart.
        QTRY_VERIFY(row(root, QStringLiteral("notLoaded"))->isVisible());
        QCOMPARE(row(root, QStringLiteral("notLoaded"))->property("paragraphs").toStringList(),
                 QStringList{test::text("parental_no_category_matches")});
        // Brings matching rows back before the picture is taken.
        search->setProperty("text", name.toUpper());

        // Saving an image does not create directories, so the target has to exist first.
        QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR));
        view.view().grabWindow().save(QStringLiteral(TOVIK_ARTIFACTS_DIR "/parental_control_page.png"));
    }

    void aLongCategoryListIsMadeWhereShownDrawnAndTicked()
    {
        // Set before the page is built, so that warnings from making or scrolling the many rows
        // fail the test too.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        test::SettingsFixture fixture;
        fake::ProviderOptions options;
        // Enough categories that a list which made all its rows at once would go far beyond the
        // limit checked below.
        options.live = 820;
        options.categories = 410;
        test::AccountFixture account(options);
        const CatalogSection live = account.load(CatalogMode::live);
        QCOMPARE(live.categories.size(), 410);
        guard();
        test::PageView view(fixture, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ParentalControlPage"), account.pageArguments());
        QVERIFY(root);
        QQuickItem *list = row(root, QStringLiteral("categoryList"));
        QQuickItem *rows = test::itemsOfType(list, QStringLiteral("SettingsRowList")).first();
        // This counts the entries of the list, while the rows made for them are counted
        // separately.
        QCOMPARE(rows->property("count").toInt(), 410);
        // Counts the row items that exist at the moment, so it can be asked again after scrolling.
        const auto made = [&] { return test::itemsOfType(list, QStringLiteral("SettingsSwitchRow")).size(); };
        // The window shows only a small part of the 410 entries; fewer than 60 rows proves that
        // they are made near the visible part.
        QVERIFY2(made() < 60, qPrintable(QString::number(made())));
        // Finds the id through the title, the only link between a row and its category that is
        // used here. Gives an empty string if no category has that name.
        const auto idOf = [&](QQuickItem *shown) {
            for (const Category &category : live.categories) {
                if (category.name == shown->property("title").toString())
                    return category.id;
            }
            return QString();
        };

        // Far down the list a row is drawn, and a click ticks that row.
        QQuickItem *far = nullptr;
        auto *scroller = root->findChild<QQuickItem *>(QStringLiteral("settingsList"));
        // The list's start in the scroller's content coordinates, which do not change with the
        // scroll position.
        const qreal top = rows->mapToItem(scroller->property("contentItem").value<QQuickItem *>(), QPointF()).y();
        // A row's share is height / 410, so 400 of them lead to row 400, and taking off 300 leaves
        // it 300 px below the scroller's top. With rows of 50 px, height 20500 gives 20000 - 300 =
        // 19700 past the start.
        scroller->setProperty("contentY", top + rows->height() * 400 / 410 - 300);
        // The row exists only after the list has reacted to the scrolling, so the lookup is part
        // of the condition that is polled.
        QTRY_VERIFY((far = row(root, QStringLiteral("category400"))) && far->isVisible());
        // Still below the limit far down the list: rows that were passed do not pile up.
        QVERIFY2(made() < 60, qPrintable(QString::number(made())));
        QVERIFY(test::brightPixels(view.view(), test::sceneRect(far)) > 100);
        QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(far));
        // The exact id shows that the click reached this row and not one whose place in the list
        // was mixed up by the scrolling.
        QTRY_COMPARE(settings().blockedCategoryIds(), QStringList{idOf(far)});
        QVERIFY(!openDialog(root));
        QVERIFY(far->property("value").toBool());
        QVERIFY(test::brightPixels(view.view(), test::sceneRect(far)) > 100);  // still drawn after the tick

        // From the search field Tab reaches the list at the row clicked; End moves to its last row, in sight,
        // and Space ticks it.
        auto *search = row(root, QStringLiteral("categorySearch"))->property("field").value<QQuickItem *>();
        search->forceActiveFocus();
        QTest::keyClick(&view.view(), Qt::Key_Tab);
        // Between two focus changes there may be no focused item, so that case gives an empty name
        // and the poll goes on.
        const auto focusedName = [&] {
            QQuickItem *focused = view.view().activeFocusItem();
            return focused ? focused->objectName() : QString();
        };
        // Tab enters the list at the row last used and not at its first, so a user comes back to
        // the same place after a search.
        QTRY_COMPARE(focusedName(), QStringLiteral("category400"));
        QTest::keyClick(&view.view(), Qt::Key_End);
        QQuickItem *last = nullptr;
        // Entries count from 0, so 409 is the last of 410. End has to have it made first, since it
        // may not exist when the key is pressed.
        QTRY_VERIFY((last = view.view().activeFocusItem()) && last->objectName() == QStringLiteral("category409"));
        // The window without its top 84 px: at a height of 1000 px this leaves 916 px in which the
        // focused row must lie completely.
        const QRectF shown(0, 84, view.view().width(), view.view().height() - 84);
        QTRY_VERIFY(shown.contains(test::sceneRect(last)));  // placed once the view has made it
        QTest::keyClick(&view.view(), Qt::Key_Space);
        QTRY_COMPARE(settings().blockedCategoryIds().size(), 2);
        // The row clicked earlier stays ticked, so the second tick adds to the stored list.
        QVERIFY(settings().blockedCategoryIds().contains(idOf(last)));
        QCOMPARE(view.view().activeFocusItem(), last);  // the tick keeps the place
        // Going up by one shows that the arrow keys start from the row just ticked.
        QTest::keyClick(&view.view(), Qt::Key_Up);
        QTRY_COMPARE(focusedName(), QStringLiteral("category408"));

        QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR));
        view.view().grabWindow().save(QStringLiteral(TOVIK_ARTIFACTS_DIR "/parental_control_long_list.png"));
    }

    void changeAndRemoveAskTheCurrentPin()
    {
        test::SettingsFixture fixture;
        test::AccountFixture account;
        guard();
        // A tick is stored so that removing the PIN can be seen to clear it as well.
        settings().setBlockedCategories({QStringLiteral("7")});
        test::PageView view(fixture, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ParentalControlPage"), account.pageArguments());
        QVERIFY(root);

        test::clickItem(view.view(), row(root, QStringLiteral("changePin")));
        QVERIFY(answerPrompt(view.view(), root, Answer::wrong));
        QVERIFY(!openDialog(root));  // no set-PIN dialog after a wrong entry
        test::clickItem(view.view(), row(root, QStringLiteral("changePin")));
        // The prompt is answered by hand here, because answerPrompt waits until no dialog is open,
        // and the right PIN brings up the dialog for the new one.
        QObject *prompt = nullptr;
        QTRY_VERIFY((prompt = openDialog(root)));
        typeInto(view.view(),
                 prompt->property("contentItem").value<QQuickItem *>()->property("input").value<QQuickItem *>(), kPin);
        // Both dialogs pass as open PIN dialogs; the firstPin field belongs to the one for a new
        // PIN, so it shows that the prompt has been replaced.
        QTRY_VERIFY(openDialog(root) && openDialog(root)->findChild<QQuickItem *>(QStringLiteral("firstPin")));
        chooseNewPin(view.view(), root, QStringLiteral("1357"));
        QTRY_COMPARE(settings().stringValue(QStringLiteral("parentalPin")), QStringLiteral("1357"));

        test::clickItem(view.view(), row(root, QStringLiteral("removePin")));
        QVERIFY(answerPrompt(view.view(), root, Answer::cancel));
        // A cancelled removal must leave the new PIN in place.
        QCOMPARE(settings().stringValue(QStringLiteral("parentalPin")), QStringLiteral("1357"));
        test::clickItem(view.view(), row(root, QStringLiteral("removePin")));
        QObject *dialog = nullptr;
        // The helper would type the original PIN, which no longer holds, so the new one is typed
        // directly.
        QTRY_VERIFY((dialog = openDialog(root)));
        auto *field = dialog->property("contentItem").value<QQuickItem *>();
        typeInto(view.view(), field->property("input").value<QQuickItem *>(), QStringLiteral("1357"));
        QTRY_COMPARE(settings().stringValue(QStringLiteral("parentalPin")), QString());
        // Removing the PIN resets the whole control: the switch goes off and the ticks are
        // cleared, so setting a PIN later starts from nothing.
        QVERIFY(!settings().boolValue(QStringLiteral("parentalOn")));
        QVERIFY(settings().blockedCategoryIds().isEmpty());
        QTRY_VERIFY(row(root, QStringLiteral("setPin"))->isVisible());
    }

    void rowsAreNamedAndReachedByTabInReadingOrder()
    {
        test::SettingsFixture fixture;
        test::AccountFixture account;
        account.load(CatalogMode::live);
        guard();
        test::PageView view(fixture, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ParentalControlPage"), account.pageArguments());
        QVERIFY(root);
        QCOMPARE(test::unnamedControls(test::accessibleNodes(&view.view())), QString());
        // The limit of 80 steps leaves room for the controls that the wanted list does not name.
        const QStringList order = test::tabOrder(&view.view(), 80);
        const QStringList wanted = {
            test::text("parental_parental_control"), test::text("parental_change_pin"),
            test::text("parental_remove_pin"),
            // Hiding and locking are one choice group, one Tab stop.
            test::choiceStopFor(root, test::text("parental_hide_them_never_shown_any")),
            test::text("parental_pick_adult_categories"), test::text("common_search_categories"),
            test::itemsOfType(row(root, QStringLiteral("categoryList")), QStringLiteral("SettingsSwitchRow"))
                .first()
                ->property("title")
                .toString()};
        // An empty result means that the wanted names are met in this order; otherwise the text
        // explains the failure.
        const QString problem = test::tabOrderProblem(order, wanted);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::ParentalControlPageTest)
#include "tst_parental_control_page.moc"
