// The kit's controls as a screen reader and the keyboard find them, in a real window.
#include "kit_fixture.h"
#include "support/accessible_tree.h"
#include "ui_kit/parental_pin.h"

#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Links the kit's QML plugin into the test binary, so that the import of its module finds the
// types when the plugin is a static library.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)

using namespace tovik;
using test::AccessibleNode;

namespace {

// One scene for three of the tests. The order of the controls matters, since it is the Tab order
// expected below. "Back" adds 1 to taps and "Refresh" adds 10, so the total tells which of the two
// was pressed. Both reach the counter as parent.parent: the Row, then the Column.
const char *const kControls = R"(Column {
    property int taps: 0
    spacing: 8
    Row {
        GlassIconButton { objectName: "back"; tooltip: "Back"; onTap: parent.parent.taps += 1 }
        ToolbarIconButton { tooltip: "Refresh"; action: function() { parent.parent.taps += 10 } }
        ToolbarIconButton { tooltip: "Search" }
        // Tab stops where their users switch them on, as a card does.
        OverlayIconButton { activeFocusOnTab: true }
        FavoriteButton { activeFocusOnTab: true; isFavorite: true }
        PillButton { label: "Season 1"; selected: true }
        SearchClearButton {}
    }
    Row {
        SearchBox { boxWidth: 260; hint: "Search channels" }
        PinField { label: "PIN"; error: "Wrong PIN" }
    }
    SectionTab { width: 340; kind: "live"; label: "Live channels"; count: 1284 }
    MarqueeText { width: 120; text: "A marquee far too long for its room"; allowMarquee: true }
    PageNote { text: "A note of the page"; width: 200 }
    LanguageFlagBadge { code: "de" }
    PictureFallback { width: 80; height: 40 }
    Row {
        PosterCard { width: 120; height: 180; item: ({ name: "A film", logo: "", rating: "7.2" }) }
        ChannelLogoCard { width: 160; height: 110; item: ({ name: "Channel One", logo: "" }) }
        LandscapePosterCard { cardWidth: 200; height: 120; item: ({ name: "Rail item", logo: "" }) }
    }
})";

}  // namespace

// Each test shows its own view, so focus, taps or an open dialog from one test do not reach the
// next.
class TestKitAccessibility : public QObject {
    Q_OBJECT

    test::KitSettings m_settings;

private slots:
    void everyControlHasItsRoleAndName()
    {
        test::KitView view;
        view.view().resize(1200, 900);
        QVERIFY(view.show(QString::fromUtf8(kControls)));
        const QList<AccessibleNode> nodes = test::accessibleNodes(&view.view());
        // The role and name expected of the controls in the scene. Names the scene does not give
        // come from the translator: the favourite button, shown with isFavorite true, has to offer
        // removal, and the badge with code "de" reads as "DE". A field's error is a text node of
        // its own beside the field.
        const QList<AccessibleNode> wanted = {
            {QAccessible::Button, QStringLiteral("Back"), {}},
            {QAccessible::Button, QStringLiteral("Refresh"), {}},
            {QAccessible::Button, QStringLiteral("Search"), {}},
            {QAccessible::Button, tovik::tr("common_remove_from_keep_watching"), {}},
            {QAccessible::Button, tovik::tr("catalog_remove_from_favourites"), {}},
            {QAccessible::Button, QStringLiteral("Season 1"), {}},
            {QAccessible::Button, tovik::tr("common_clear"), {}},
            {QAccessible::EditableText, QStringLiteral("Search channels"), {}},
            {QAccessible::EditableText, QStringLiteral("PIN"), {}},
            {QAccessible::StaticText, QStringLiteral("Wrong PIN"), {}},
            {QAccessible::Button, QStringLiteral("Live channels"), {}},
            {QAccessible::StaticText, QStringLiteral("A marquee far too long for its room"), {}},
            {QAccessible::StaticText, QStringLiteral("A note of the page"), {}},
            {QAccessible::Graphic, QStringLiteral("DE"), {}},
            {QAccessible::Button, QStringLiteral("A film"), {}},
            {QAccessible::Button, QStringLiteral("Channel One"), {}},
            {QAccessible::Button, QStringLiteral("Rail item"), {}},
        };
        // The helper returns a text naming what was not found, so an empty string means success
        // and anything else becomes the failure message.
        const QString missing = test::missingNodes(nodes, wanted);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        // Looks at the whole tree, so it also catches a control without a name that the wanted
        // list does not mention.
        const QString unnamed = test::unnamedControls(nodes);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));

        // Labels inside a control, copies of a sliding text and decoration stay out.
        const auto count = [&](const QString &name) {
            return std::count_if(nodes.begin(), nodes.end(),
                                 [&](const AccessibleNode &node) { return node.name == name; });
        };
        // The check for missing nodes would pass with duplicates, so exact counts are needed. If
        // the label inside the pill button were a node too, "Season 1" would count 2.
        QCOMPARE(count(QStringLiteral("Season 1")), 1);
        QCOMPARE(count(QStringLiteral("Live channels")), 1);
        QCOMPARE(count(QStringLiteral("A marquee far too long for its room")), 1);
        QCOMPARE(count(QStringLiteral("TOVIK")), 0);
        // The comparison is case-sensitive: the badge's "DE" does not count here, a raw language
        // code would.
        QCOMPARE(count(QStringLiteral("de")), 0);
    }

    void tabVisitsTheControlsInReadingOrder()
    {
        test::KitView view;
        view.view().resize(1200, 900);
        QVERIFY(view.show(QString::fromUtf8(kControls)));
        // An item gets active focus, and with it the keys, only in an active window. Without the
        // wait the Tab walk could start before the window takes keys.
        view.view().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view.view()));
        // The search button has no action: it is skipped.
        QCOMPARE(test::tabOrder(&view.view()),
                 (QStringList{"Back", "Refresh", tovik::tr("common_remove_from_keep_watching"),
                              tovik::tr("catalog_remove_from_favourites"), "Season 1", tovik::tr("common_clear"),
                              "Search channels", "PIN", "Live channels", "A film", tovik::tr("catalog_add_favourites"),
                              "Channel One", tovik::tr("catalog_add_favourites"), "Rail item"}));
    }

    void keysAndTheScreenReaderPressTheFocusedButton()
    {
        test::KitView view;
        QQuickItem *root = view.show(QString::fromUtf8(kControls));
        QVERIFY(root);
        view.view().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view.view()));
        QQuickItem *back = view.find("back");
        // Focus is set directly, as if Tab had brought it, so this test does not depend on the Tab
        // order checked above.
        back->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&view.view(), Qt::Key_Space);
        QTest::keyClick(&view.view(), Qt::Key_Return);
        // Space and Return must press once each: 0 + 1 + 1 = 2. A key that fired twice would give
        // 3, and one that reached "Refresh" would add 10.
        QCOMPARE(root->property("taps").toInt(), 2);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(back);
        QVERIFY(node && node->actionInterface());
        // This is the way a screen reader presses a button: through the accessible action, with no
        // key or mouse event. It has to run the same onTap, which makes the third tap.
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(root->property("taps").toInt(), 3);
    }

    void thePinDialogsReadAsTheirTitleFieldsAndButtons()
    {
        test::KitView view;
        // An empty item that fills the window is enough as the host of the dialogs.
        QQuickItem *root = view.show(QStringLiteral("Item { anchors.fill: parent }"));
        QVERIFY(root);
        view.view().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view.view()));
        // The call returns a future at once while the dialog is open, so the test can go on to
        // look at the dialog and send it keys.
        QFuture<std::optional<QString>> answer = showSetPinDialog(root);
        // The dialog may take some turns of the event loop to appear. The tree is read afresh on
        // each try until the heading is there.
        QTRY_VERIFY(test::missingNodes(test::accessibleNodes(&view.view()),
                                       {{QAccessible::Heading, tovik::tr("common_set_pin"), {}}})
                        .isEmpty());
        const QList<AccessibleNode> nodes = test::accessibleNodes(&view.view());
        // The title names both the heading and the first field, and "again" is both a visible text
        // and the name of the second field. The role is what tells the pairs apart.
        const QString missing =
            test::missingNodes(nodes,
                               {{QAccessible::Heading, tovik::tr("common_set_pin"), {}},
                                {QAccessible::StaticText, tovik::tr("pin_choose_four_digit_pin_forgotten"), {}},
                                {QAccessible::EditableText, tovik::tr("common_set_pin"), {}},
                                {QAccessible::StaticText, tovik::tr("pin_again"), {}},
                                {QAccessible::EditableText, tovik::tr("pin_again"), {}},
                                {QAccessible::Button, tovik::tr("common_cancel"), {}},
                                {QAccessible::Button, tovik::tr("pin_save"), {}}});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        const QString unnamed = test::unnamedControls(nodes);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
        // Escape has to finish the future. Waiting for that also keeps the first dialog from being
        // open when the second is asked for.
        QTest::keyClick(&view.view(), Qt::Key_Escape);
        QTRY_VERIFY(answer.isFinished());

        // Here the caller's own title must turn up twice, as the heading and as the name of the
        // PIN field.
        QFuture<bool> unlocked = askParentalPin(root, QStringLiteral("Locked category"), PinEntry::unlocksRun);
        QTRY_VERIFY(test::missingNodes(test::accessibleNodes(&view.view()),
                                       {{QAccessible::EditableText, QStringLiteral("Locked category"), {}},
                                        {QAccessible::Heading, QStringLiteral("Locked category"), {}},
                                        {QAccessible::Button, tovik::tr("pin_ok"), {}}})
                        .isEmpty());
        QTest::keyClick(&view.view(), Qt::Key_Escape);
        // Checks that Escape ends the question, not which answer the future holds.
        QTRY_VERIFY(unlocked.isFinished());
    }
};

// The .moc file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestKitAccessibility)
#include "tst_kit_accessibility.moc"
