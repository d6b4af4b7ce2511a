/*
 * Loads short pieces of QML into a real window, sends mouse and key input, and checks what the
 * viewer would meet: dimming, lift, focus, error texts, layout and the answers of dialogs.
 * Controls are reached by objectName, by class name or through properties, so renaming a QML type
 * or property can break the helpers at the top. Each test makes its own view, but the settings and
 * the unlocked state are shared, so tests write the PIN they need and put switched settings back.
 * Results that arrive through animations, transitions or the event loop are awaited with the QTRY
 * macros.
 */
#include "kit_fixture.h"
#include "ui_kit/lifetime.h"
#include "ui_kit/parental_pin.h"
#include "ui_kit/snack_queue.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlIncubator>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// Refers to the statically linked plugin of the kit. Without it the linker may drop the plugin,
// and the QML import of Tovik.UiKit would find no types.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)

using namespace tovik;

namespace {

// Items of a type below `root` in the visual tree, in tree order.
QList<QQuickItem *> itemsOfType(QQuickItem *root, const char *type)
{
    // Follows the visual parents, not QObject ownership. A match is added before the matches below
    // it, and the search goes on inside a match; root itself is not tested.
    QList<QQuickItem *> found;
    for (QQuickItem *item : root->childItems()) {
        // QML types get a generated class name with a suffix after the type name, so a part is
        // compared, not the whole. A type whose name contains the wanted one matches as well.
        if (QByteArray(item->metaObject()->className()).contains(type))
            found.append(item);
        found.append(itemsOfType(item, type));
    }
    return found;
}

// In the PIN prompt the content item is the field itself, and its input property is the item that
// takes the keys. The dialog for a new PIN has two fields, which its test finds by objectName.
QQuickItem *pinInput(QObject *dialog)
{
    auto *field = dialog->property("contentItem").value<QQuickItem *>();
    return field ? field->property("input").value<QQuickItem *>() : nullptr;
}

// A popup is no visual item and does not appear in childItems(), so the QObject children are
// searched. opened turns true once the opening transition is over, which is why callers wait for a
// result.
QObject *openDialog(QQuickItem *screen)
{
    for (QObject *child : screen->children()) {
        if (QByteArray(child->metaObject()->className()).contains("PinDialog") && child->property("opened").toBool())
            return child;
    }
    return nullptr;
}

// The Tab stops under `root`, itself included.
QStringList tabStopsUnder(QQuickItem *root)
{
    // Collects class names, not items, so that a failing test can print which control is a stop.
    // The flag alone is read, so hidden or disabled items are listed too.
    QStringList stops;
    if (root->activeFocusOnTab())
        stops << QString::fromLatin1(root->metaObject()->className());
    for (QQuickItem *child : root->childItems())
        stops << tabStopsUnder(child);
    return stops;
}

// Made as a view makes its spare delegates: a little at a time, the object
// handed over once made and before its bindings run (when the view puts it in
// its scene).
class DelegateIncubator : public QQmlIncubator {
public:
    DelegateIncubator() : QQmlIncubator(QQmlIncubator::Asynchronous) {}
    // Taken before the bindings run, so a Tab stop that is on by default and switched off by a
    // binding is still listed here.
    QStringList stopsWhenPlaced;

protected:
    // The engine calls this between creating the object and evaluating its bindings, which is the
    // one moment this class is after.
    void setInitialState(QObject *object) override
    {
        if (auto *item = qobject_cast<QQuickItem *>(object))
            stopsWhenPlaced = tabStopsUnder(item);
    }
};

}  // namespace

// The slots run on one instance in the order of declaration, with init() before each test and each
// table row.
class TestControlsView : public QObject {
    Q_OBJECT

private slots:
    // The pattern matches any text, so a QML binding error or other warning fails the running
    // test. Qt clears the patterns after each test function, so they are set again here.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Three buttons are compared: one without an action, one with an action, and one whose action
    // is overruled by enabledOverride: false.
    void toolbarButtonWithoutActionIsDimmedAndStill()
    {
        test::KitView view;
        QVERIFY(view.show(QStringLiteral(
            "Item {\n"
            "ToolbarIconButton { objectName: 'off'; x: 20; y: 20; tooltip: 'Off'; icon: KitIcon { objectName: 'offIcon'; name: 'search' } }\n"
            "ToolbarIconButton { objectName: 'on'; x: 120; y: 20; tooltip: 'On'; action: function() { parent.taps += 1 }\n"
            "    icon: KitIcon { objectName: 'onIcon'; name: 'search' } }\n"
            "ToolbarIconButton { objectName: 'forced'; x: 220; y: 20; enabledOverride: false; action: function() { parent.taps += 100 }\n"
            "    icon: KitIcon { name: 'search' } }\n"
            "property int taps: 0 }")));
        auto *off = view.find("off");
        auto *on = view.find("on");
        auto *forced = view.find("forced");
        QVERIFY(off && on && forced);
        // The dimming is on the item that holds the icon, not on the icon or the button, so it is
        // read from the icon's parent.
        QCOMPARE(view.find("offIcon")->parentItem()->opacity(), 0.4);
        QCOMPARE(view.find("onIcon")->parentItem()->opacity(), 1.0);
        QVERIFY(!forced->property("effectiveEnabled").toBool());

        // The first child is the face that rises on hover, while the button item stays where it
        // is.
        QQuickItem *offFace = off->childItems().first();
        QTest::mouseMove(&view.view(), test::centreOf(off));
        QTRY_VERIFY(off->property("hovered").toBool());
        // Hover is still noticed on a button that is off; it just does not make the button hot,
        // and the cursor stays an arrow.
        QVERIFY(!off->property("hot").toBool());
        QCOMPARE(view.view().cursor().shape(), Qt::ArrowCursor);
        // A fixed wait, because nothing is supposed to happen: QTRY_COMPARE would pass at once,
        // before a lift could have begun.
        QTest::qWait(200);
        QCOMPARE(offFace->y(), 0.0);  // no lift

        QQuickItem *onFace = on->childItems().first();
        QTest::mouseMove(&view.view(), test::centreOf(on));
        QTRY_VERIFY(on->property("hot").toBool());
        QTRY_COMPARE(onFace->y(), -2.0);
        QCOMPARE(view.view().cursor().shape(), Qt::PointingHandCursor);

        QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(off));
        QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(forced));
        QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(on));
        // The working button adds 1 and the overruled one would add 100, so exactly 1 means that
        // one click counted and the click on the overruled button did nothing.
        QCOMPARE(view.view().rootObject()->property("taps").toInt(), 1);
    }

    // Refresh turns itself off while it runs: the viewer's focus stays on it, with no
    // warning, and once focus leaves it Tab passes it by until it is on again.
    void focusedToolbarButtonTurnedOffKeepsTheKeysUntilLeft()
    {
        test::KitView view;
        QVERIFY(view.show(QStringLiteral(
            "Item { property bool running: false\n"
            "ToolbarIconButton { objectName: 'first'; x: 20; y: 20; tooltip: 'First'; action: function() {} }\n"
            "ToolbarIconButton { objectName: 'refresh'; x: 120; y: 20; tooltip: 'Refresh'; enabledOverride: !parent.running\n"
            "    action: function() { parent.running = true } } }")));
        auto *first = view.find("first");
        auto *refresh = view.find("refresh");
        QVERIFY(first && refresh);
        first->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&view.view(), Qt::Key_Tab);
        QVERIFY(refresh->hasActiveFocus());
        // Return runs the action, which sets running and so turns off the very button that has the
        // focus.
        QTest::keyClick(&view.view(), Qt::Key_Return);
        QVERIFY(view.view().rootObject()->property("running").toBool());
        QVERIFY(refresh->hasActiveFocus());
        // Tab leaves the button that is off and wraps round to the first. The next Tab finds no
        // other stop and ends where it began.
        QTest::keyClick(&view.view(), Qt::Key_Tab);
        QVERIFY(first->hasActiveFocus());
        QTest::keyClick(&view.view(), Qt::Key_Tab);
        QVERIFY(first->hasActiveFocus());  // the only stop left
        // The binding on enabledOverride turns the button on again, and it must become a Tab stop
        // once more.
        view.view().rootObject()->setProperty("running", false);
        QTest::keyClick(&view.view(), Qt::Key_Tab);
        QVERIFY(refresh->hasActiveFocus());
    }

    void searchBoxCallsBackOncePerEditAndOnceOnClear()
    {
        test::KitView view;
        // Pushing into a QML array does not notify, so the snippet sends callsChanged() itself
        // after each call.
        QVERIFY(
            view.show(QStringLiteral("Item { property var calls: []\n"
                                     "SearchBox { objectName: 'search'; width: 300; hint: 'Search'; text: 'x'\n"
                                     "    onChanged: text => { parent.calls.push(text); parent.callsChanged() } } }")));
        auto *box = view.find("search");
        QVERIFY(box);
        auto *field = box->property("field").value<QQuickItem *>();
        QVERIFY(field);
        QCOMPARE(field->property("text").toString(), QStringLiteral("x"));
        // A click in the middle of the field, to the right of the single "x", puts the cursor at
        // the end, so the typed letters are appended.
        QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        test::typeText(&view.view(), QStringLiteral("yz"));
        QTest::keyClick(&view.view(), Qt::Key_Backspace);
        // Three keys give three calls with the text after each key. The initial "x" is not among
        // them.
        QCOMPARE(calls(view), (QStringList{QStringLiteral("xy"), QStringLiteral("xyz"), QStringLiteral("xy")}));

        auto *clear = view.find("searchClearButton");
        QVERIFY(clear && clear->isVisible());
        // The focus is taken away first, so the check below shows that the clear button gives it
        // back, not just that it was never lost.
        field->setFocus(false);
        QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(clear));
        // Exactly one more call: clearing must not be reported once by the button and again by the
        // field.
        QCOMPARE(calls(view).size(), 4);
        QCOMPARE(calls(view).last(), QString());
        QVERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QString());
        QTRY_VERIFY(!clear->isVisible());
    }

    // Work that outlives its page may ask for a snack late. The page can be gone in three ways
    // here: taken out of its window, deleted while C++ holds a pointer, or null when QML looks it
    // up.
    void snackAfterItsPageClosedDoesNothing()
    {
        test::KitView view;
        QQuickItem *root =
            view.show(QStringLiteral("Item { Item { id: page; objectName: 'page'; anchors.fill: parent }\n"
                                     "function later() { UiKit.showInfoSnack(page, 'late') } }"));
        QVERIFY(root);
        // QPointer becomes null when the page is deleted, so the later call passes null and not a
        // dangling pointer.
        QPointer<QQuickItem> page = view.find("page");
        showInfoSnack(page, QStringLiteral("first"));
        showInfoSnack(page, QStringLiteral("second"));
        // The queue is found among the page's own objects, so it is deleted with the page and the
        // pointer must not be used after that.
        auto *queue = page->findChild<SnackQueue *>();
        QVERIFY(queue);
        QCOMPARE(queue->text(), QStringLiteral("first"));
        QCOMPARE(queue->pending(), 1);

        // A page taken out of its window counts as closed.
        page->setParentItem(nullptr);
        showInfoSnack(page, QStringLiteral("gone"));
        // Still 1: the text was dropped, not put in line.
        QCOMPARE(queue->pending(), 1);
        delete page.data();
        showInfoSnack(page, QStringLiteral("deleted"));
        QVERIFY(QMetaObject::invokeMethod(root, "later"));  // null page in QML: no error either
        // The late calls must not have made a queue on some other item in place of the lost page.
        QCOMPARE(root->findChildren<SnackQueue *>().size(), 0);
    }

    // The function runs the callback if the page still exists and is in a window, and returns
    // whether it did. The callback gets a reference, so it cannot be run for a deleted page.
    void stateChangesOnlyWhileMounted()
    {
        test::KitView view;
        QQuickItem *root = view.show(QStringLiteral("Item { Item { objectName: 'page'; property int value: 0 } }"));
        QVERIFY(root);
        QPointer<QQuickItem> page = view.find("page");
        QVERIFY(setStateIfMounted(page, [](QQuickItem &item) { item.setProperty("value", 1); }));
        QCOMPARE(page->property("value").toInt(), 1);
        page->setParentItem(nullptr);
        QVERIFY(!setStateIfMounted(page, [](QQuickItem &item) { item.setProperty("value", 2); }));
        // The value of the first call is still there, which shows that the callback itself was
        // skipped and not just reported as skipped.
        QCOMPARE(page->property("value").toInt(), 1);
        delete page.data();
        QVERIFY(!setStateIfMounted(page, [](QQuickItem &) { QFAIL("ran on a deleted page"); }));
    }

    // Stopping puts the angle back to 0 in the same step and does not finish the turn, so the
    // checks after it do not wait.
    void spinnerStopsAtAngleZero()
    {
        test::KitView view;
        QVERIFY(view.show(QStringLiteral(
            "Item { RefreshSpinner { objectName: 'busy'; busy: true } RefreshSpinner { objectName: 'idle'; x: 60 } }")));
        auto *busy = view.find("busy");
        auto *idle = view.find("idle");
        QVERIFY(busy->property("spinning").toBool());
        QVERIFY(!idle->property("spinning").toBool());
        // The angle has to have moved clearly first, or finding it at 0 afterwards would prove
        // nothing.
        QTRY_VERIFY(busy->property("angle").toDouble() > 5);
        busy->setProperty("busy", false);
        QVERIFY(!busy->property("spinning").toBool());
        QCOMPARE(busy->property("angle").toDouble(), 0.0);
        idle->setProperty("busy", true);
        QVERIFY(idle->property("spinning").toBool());
    }

    void posterCardFollowsItsSettings()
    {
        test::KitView view;
        QVERIFY(view.show(QStringLiteral(
            "Item { PosterCard { objectName: 'card'; width: 200; height: 300\n"
            "    item: ({ name: 'A film', logo: '', rating: ' 7.2 ' }); removeAction: function() {} } }")));
        auto *card = view.find("card");
        QVERIFY(card);
        // Searches the tree anew on each call, so an item made or removed after a settings change
        // leaves no stale pointer. A missing item counts as not visible, and of several the first
        // decides.
        auto visibleOf = [&](const char *type) {
            const QList<QQuickItem *> items = itemsOfType(card, type);
            return items.isEmpty() ? false : items.first()->isVisible();
        };
        QVERIFY(visibleOf("ShadowedText"));
        QVERIFY(visibleOf("RatingBadge"));
        QVERIFY(visibleOf("FavoriteButton"));
        QVERIFY(visibleOf("ImagePlaceholder"));  // no logo
        // The item's rating is " 7.2 ", so the badge has to show it trimmed. The text is looked up
        // inside the badge to keep it apart from the card's other texts.
        QCOMPARE(itemsOfType(itemsOfType(card, "RatingBadge").first(), "UiText").first()->property("text").toString(),
                 QStringLiteral("7.2"));

        // Changed while the card is on screen: the same card has to follow, without being made
        // again.
        m_settings.set(QStringLiteral("showPosterTitle"), false);
        m_settings.set(QStringLiteral("showFavoriteOnPoster"), false);
        QTRY_VERIFY(!visibleOf("ShadowedText"));
        QVERIFY(!visibleOf("FavoriteButton"));
        QQuickItem *remove = itemsOfType(card, "OverlayIconButton").first();
        QVERIFY(remove->isVisible());
        // The remove button keeps its place when the favourite button above it is hidden; it does
        // not move up into the gap.
        QCOMPARE(remove->y(), 58.0);
        // Later tests share these settings, so both are turned on again.
        m_settings.set(QStringLiteral("showPosterTitle"), true);
        m_settings.set(QStringLiteral("showFavoriteOnPoster"), true);
    }

    // Going off and on again shows that the card follows the setting live, not just at creation,
    // and leaves the setting as it was found.
    void aCardFollowsItsHoverSettingsAtOnce()
    {
        test::KitView view;
        QVERIFY(view.show(QStringLiteral("Item { CardFrame { objectName: 'frame'; width: 200; height: 300 } }")));
        auto *frame = view.find("frame");
        QVERIFY(frame);
        QVERIFY(frame->property("hoverScale").toBool());
        m_settings.set(QStringLiteral("hoverAnimations"), false);
        QTRY_VERIFY(!frame->property("hoverScale").toBool());
        m_settings.set(QStringLiteral("hoverAnimations"), true);
        QTRY_VERIFY(frame->property("hoverScale").toBool());
    }

    // A card in a view is no Tab stop, nor is anything on it, from the moment the view puts it in the scene.
    void aCardInAViewOffersNoTabStopWhileItIsMade_data()
    {
        // Each snippet switches off its card's own Tab stop. The first two also set a
        // removeAction, so the controls on the card are tested along with it.
        QTest::addColumn<QString>("card");
        QTest::newRow("poster")
            << "PosterCard { activeFocusOnTab: false; item: ({ name: 'A', logo: '', rating: '7' })\n"
               "    removeAction: function() {} }";
        QTest::newRow("channel") << "ChannelLogoCard { activeFocusOnTab: false; item: ({ name: 'A', logo: '' })\n"
                                    "    removeAction: function() {} }";
        QTest::newRow("wide poster") << "LandscapePosterCard { tabStop: false }";
    }
    void aCardInAViewOffersNoTabStopWhileItIsMade()
    {
        QFETCH(QString, card);
        test::KitView view;
        QVERIFY(view.show(QStringLiteral("Item {}")));
        // Uses the engine of the view, so the snippet finds the same imports and types as QML
        // shown in the window.
        QQmlComponent component(view.view().engine());
        component.setData("import QtQuick\nimport Tovik.UiKit\n" + card.toUtf8(), QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        DelegateIncubator incubator;
        component.create(incubator);
        // Finishes the stepwise creation at once. setInitialState() has been called by then, and
        // the bindings have run after it.
        incubator.forceCompletion();
        QVERIFY(incubator.isReady());
        // The incubator does not delete an object it has finished, so the test has to. Declared
        // after the view and the component, it is destroyed before them.
        std::unique_ptr<QObject> made(incubator.object());
        QVERIFY2(incubator.stopsWhenPlaced.isEmpty(), qPrintable(incubator.stopsWhenPlaced.join(u", ")));
        // A second look once the bindings are in place, since a binding could turn a stop on that
        // was off at first.
        const QStringList stops = tabStopsUnder(qobject_cast<QQuickItem *>(made.get()));
        QVERIFY2(stops.isEmpty(), qPrintable(stops.join(u", ")));
    }

    void pinPromptClosesWithTrueOnTheFourthDigit()
    {
        m_settings.set(QStringLiteral("parentalPin"), QStringLiteral("4821"));
        setParentalUnlocked(false);
        test::KitView view;
        QQuickItem *root = view.show(QStringLiteral("Item {}"));
        // The call returns at once with a future that is filled when the dialog closes, so the
        // test can type in the meantime.
        QFuture<bool> answer = askParentalPin(root, QStringLiteral("Locked category"), PinEntry::unlocksRun);
        QObject *dialog = nullptr;
        // The assignment is repeated until a dialog is open, and dialog then holds the one found.
        // The extra parentheses mark the assignment as meant.
        QTRY_VERIFY((dialog = openDialog(root)));
        QQuickItem *input = pinInput(dialog);
        QVERIFY(input);
        QVERIFY(!input->hasActiveFocus());  // the prompt's field does not take the focus itself
        QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(input));
        QTRY_VERIFY(input->hasActiveFocus());

        test::typeText(&view.view(), QStringLiteral("a 1"));  // letters and blanks are dropped
        QCOMPARE(input->property("text").toString(), QStringLiteral("1"));
        // Together with the 1 already there this makes 1234, so the check starts on the third
        // digit typed here.
        test::typeText(&view.view(), QStringLiteral("234"));  // four wrong digits
        QCOMPARE(input->property("text").toString(), QString());
        QCOMPARE(dialog->property("contentItem").value<QQuickItem *>()->property("error").toString(),
                 QStringLiteral("Wrong PIN"));
        // A wrong PIN leaves the prompt open, so the next attempt goes into the same dialog and
        // the same future.
        QVERIFY(!answer.isFinished());

        test::typeText(&view.view(), QStringLiteral("4821"));
        // result() would block until there is an answer, and a blocked event loop could not
        // deliver one, so the test waits here first.
        QTRY_VERIFY(answer.isFinished());
        QVERIFY(answer.result());
        QVERIFY(parentalUnlocked());
        // The next test expects the run to be locked.
        setParentalUnlocked(false);
    }

    void escapeClosesThePromptWithFalse()
    {
        m_settings.set(QStringLiteral("parentalPin"), QStringLiteral("4821"));
        test::KitView view;
        QQuickItem *root = view.show(QStringLiteral("Item {}"));
        QFuture<bool> answer = askParentalPin(root, QStringLiteral("Locked category"), PinEntry::unlocksRun);
        QTRY_VERIFY(openDialog(root));
        // The field has not been clicked, so the dialog has to react to Escape without its input
        // having the focus.
        QTest::keyClick(&view.view(), Qt::Key_Escape);
        QTRY_VERIFY(answer.isFinished());
        QVERIFY(!answer.result());
        QVERIFY(!parentalUnlocked());
        // The answer may be there before the closing transition ends, so the dialog's end is
        // awaited on its own.
        QTRY_VERIFY(!openDialog(root));
    }

    void promptOverAClosingScreenGivesFalse()
    {
        test::KitView view;
        QQuickItem *root = view.show(QStringLiteral("Item { Item { objectName: 'screen' } }"));
        QVERIFY(root);
        QQuickItem *screen = view.find("screen");
        QFuture<bool> answer = askParentalPin(screen, QStringLiteral("Locked"), PinEntry::unlocksRun);
        QTRY_VERIFY(openDialog(screen));
        // The dialog belongs to the screen and goes with it. Code waiting for the answer must
        // still get one, or it would wait without end.
        delete screen;
        // Checked without waiting: the answer has to be there by the time delete returns.
        QVERIFY(answer.isFinished());
        QVERIFY(!answer.result());
    }

    void setPinDialogReturnsTheNewPin()
    {
        test::KitView view;
        QQuickItem *root = view.show(QStringLiteral("Item {}"));
        QFuture<std::optional<QString>> answer = showSetPinDialog(root);
        QObject *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog(root)));
        auto *first = dialog->findChild<QQuickItem *>(QStringLiteral("firstPin"));
        auto *repeat = dialog->findChild<QQuickItem *>(QStringLiteral("repeatPin"));
        QVERIFY(first && repeat);
        auto *firstInput = first->property("input").value<QQuickItem *>();
        auto *repeatInput = repeat->property("input").value<QQuickItem *>();
        QTRY_VERIFY(firstInput->hasActiveFocus());  // the first field takes the focus
        test::typeText(&view.view(), QStringLiteral("1234"));
        // Four digits in the first field neither check nor close anything; the decision falls in
        // the repeat field.
        QVERIFY(!answer.isFinished());
        QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(repeatInput));
        test::typeText(&view.view(), QStringLiteral("4321"));
        QCOMPARE(repeat->property("error").toString(), tovik::tr(QStringLiteral("pin_two_pins_do_not_match")));
        QCOMPARE(repeatInput->property("text").toString(), QString());
        QCOMPARE(firstInput->property("text").toString(), QStringLiteral("1234"));
        // The mismatch emptied the repeat field but left the focus in it, so a new repeat can be
        // typed without another click and is checked at its fourth digit.
        test::typeText(&view.view(), QStringLiteral("1234"));
        QTRY_VERIFY(answer.isFinished());
        QCOMPARE(answer.result(), std::optional<QString>(QStringLiteral("1234")));
    }

    void escapeClosesTheSetPinDialogWithoutPin()
    {
        test::KitView view;
        QQuickItem *root = view.show(QStringLiteral("Item {}"));
        QFuture<std::optional<QString>> answer = showSetPinDialog(root);
        QTRY_VERIFY(openDialog(root));
        // A part entry comes first, so that nothing of it may find its way into the answer. No
        // value means the dialog was left without a PIN.
        test::typeText(&view.view(), QStringLiteral("12"));
        QTest::keyClick(&view.view(), Qt::Key_Escape);
        QTRY_VERIFY(answer.isFinished());
        QCOMPARE(answer.result(), std::nullopt);
    }

    // "fa" has no flag but still gets one box of full size. Mirroring changes the side on which
    // the flags stand, not the number or size of the boxes.
    void flagBadgeLayout_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QSizeF>("boxSize");
        QTest::newRow("en") << "en" << false << 2 << QSizeF(18.72, 12.48);
        QTest::newRow("en, right to left") << "en" << true << 2 << QSizeF(18.72, 12.48);
        QTest::newRow("de") << "de" << false << 1 << QSizeF(26, 26.0 * 2 / 3);
        QTest::newRow("fa") << "fa" << false << 1 << QSizeF(26, 26.0 * 2 / 3);
    }
    void flagBadgeLayout()
    {
        QFETCH(QString, code);
        QFETCH(bool, rightToLeft);
        QFETCH(int, boxes);
        QFETCH(QSizeF, boxSize);
        test::KitView view;
        // childrenInherit hands the mirroring down to the badge, which does not set it itself.
        QVERIFY(view.show(QStringLiteral("Item { LayoutMirroring.enabled: %1; LayoutMirroring.childrenInherit: true\n"
                                         "LanguageFlagBadge { objectName: 'badge'; code: '%2'; size: 26 } }")
                              .arg(rightToLeft ? "true" : "false", code)));
        auto *badge = view.find("badge");
        QList<QQuickItem *> items = itemsOfType(badge, "FlagBox");
        QCOMPARE(items.size(), boxes);
        for (QQuickItem *item : items)
            QCOMPARE(item->size(), boxSize);
        if (boxes == 2) {
            // The order in the visual tree need not be the order of the flags, so flagIndex
            // decides which box is the first.
            QQuickItem *first = items[0]->property("flagIndex").toInt() == 0 ? items[0] : items[1];
            QQuickItem *second = first == items[0] ? items[1] : items[0];
            // The left edges are one box and one gap apart, 18.72 + 4 = 22.72. The absolute value
            // makes this hold in both directions.
            QCOMPARE(qAbs(second->x() - first->x()), 18.72 + 4);
            QCOMPARE(first->x() < second->x(), !rightToLeft);  // the first flag on the start side
            QCOMPARE(badge->width(), 2 * 18.72 + 4);
        }
        // Without a flag the box shows the code itself as text, in upper case.
        if (code == QLatin1String("fa")) {
            QList<QQuickItem *> texts = itemsOfType(badge, "QQuickText");
            QCOMPARE(texts.size(), 1);
            QVERIFY(texts[0]->isVisible());
            QCOMPARE(texts[0]->property("text").toString(), QStringLiteral("FA"));
        }
    }

private:
    // Reads the list that the snippet of the search box test keeps on its root item; a root
    // without such a property gives an empty list.
    static QStringList calls(test::KitView &view) { return view.view().rootObject()->property("calls").toStringList(); }

    // Made with the test object, so it is there before the first view is loaded and outlives each
    // of them.
    test::KitSettings m_settings;
};

QTEST_MAIN(TestControlsView)
#include "tst_controls_view.moc"
