// A search box in a real window: its field reports its focus to the window's
// focus tracker, so the cursor comes back to it when the window does.
#include "kit_fixture.h"
#include "ui_kit/focus_tracker.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)

namespace tovik {

class SearchBoxFocusTest : public QObject {
    Q_OBJECT

    test::KitSettings m_settings;

private slots:
    void theFieldGetsTheCursorBackWhenTheWindowComesBack()
    {
        test::KitView view;
        QQuickItem *root = view.show(
            QStringLiteral("Column {\n"
                           "  SearchBox { objectName: 'search'; width: 300; hint: 'Search' }\n"
                           "  Item { objectName: 'elsewhere'; width: 10; height: 10; activeFocusOnTab: true }\n"
                           "}\n"));
        QVERIFY(root);
        auto *field = view.find<QQuickItem>("search")->property("field").value<QQuickItem *>();
        QVERIFY(field);
        view.view().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view.view()));
        QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        WindowFocusTracker &tracker = WindowFocusTracker::instance();
        QVERIFY(tracker.trackedNode());

        // The viewer switches to another program: the field loses the cursor with the window.
        tracker.windowBlurred();
        view.find<QQuickItem>("elsewhere")->forceActiveFocus();
        QVERIFY(!field->hasActiveFocus());
        tracker.windowFocused();
        QTRY_VERIFY(field->hasActiveFocus());
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::SearchBoxFocusTest)
#include "tst_search_box_focus.moc"
