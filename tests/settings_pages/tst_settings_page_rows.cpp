/*
 * Drives the settings pages with clicks, drags and key presses and compares what the rows show
 * with what reaches the settings service. Rows are found by type name and tied to their setting by
 * the settingKey property, so one loop can test a whole page without naming its rows. The defaults
 * test gathers what six pages show into one table; the tests after it take single controls through
 * scaling, snapping, unusual stored values and keyboard focus. Each test works on a fixture of its
 * own and opens its pages in a view over that fixture.
 */
#include "core/setting_values.h"
#include "settings_fixture.h"
#include "settings_pages/setting_text.h"
#include "support/accessible_tree.h"

#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik {

namespace {

// Gives the setting a row stands for. An item without that property yields an empty string, which
// would then fail as a key.
QString keyOf(const QQuickItem *row)
{
    return row->property("settingKey").toString();
}

// Maps a key's declared type to the exact type its stored variant must have. Integers are expected
// as qint64, not int, and types without a case of their own as strings. The lookup result is used
// unchecked, so the key has to be a known one.
QMetaType storedTypeOf(const QString &key)
{
    switch (findSettingKey(key)->type) {
    case SettingKey::Type::Bool:
        return QMetaType::fromType<bool>();
    case SettingKey::Type::Int:
        return QMetaType::fromType<qint64>();
    case SettingKey::Type::Double:
        return QMetaType::fromType<double>();
    default:
        return QMetaType::fromType<QString>();
    }
}

QQuickItem *slider(QQuickItem *row)
{
    return row->findChild<QQuickItem *>(QStringLiteral("settingsSlider"));
}

// Drags the slider's thumb to that share of its travel.
void dragSliderTo(QQuickView &view, QQuickItem *row, double share)
{
    // The slider is looked up inside the row, so several slider rows on one page do not get mixed
    // up.
    QQuickItem *bar = slider(row);
    const auto *handle = bar->findChild<QQuickItem *>(QStringLiteral("sliderThumb"));
    // Scrolling comes before any point is computed, because the points below are scene positions
    // and would be stale once the page moved.
    test::scrollIntoView(view, bar);
    // The thumb's centre cannot reach the edges of the track: it runs from half a thumb inside the
    // left end to half a thumb inside the right. With no padding, 200 available and a thumb of 20,
    // the travel is 180 and a share of 0.35 puts the centre at 10 + 63 = 73.
    const double left = bar->property("leftPadding").toDouble() + handle->width() / 2;
    const double travel = bar->property("availableWidth").toDouble() - handle->width();
    const auto at = [&](double x) { return bar->mapToScene(QPointF(x, bar->height() / 2)).toPoint(); };
    // The press has to land on the thumb where it is now, so that the gesture starts as a drag and
    // not as a click elsewhere on the track.
    const QPoint from = at(handle->x() + handle->width() / 2);
    const QPoint to = at(left + share * travel);
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    // Ten moves with a short delay make this a drag rather than a jump. Multiplying before
    // dividing keeps the last move exactly on the target: for 63 pixels step 10 gives 63, while
    // rounding a tenth to 6 first would end at 60.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&view, from + (to - from) * step / 10, 10);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to, 10);
}

}  // namespace

class SettingsPageRowsTest : public QObject {
    Q_OBJECT

private slots:
    void everyRowWritesItsKey_data()
    {
        // The second column is the number of switch, choice and slider rows together, so a row
        // added to or removed from a page needs its count changed here.
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("rows");
        QTest::newRow("general") << QStringLiteral("GeneralSettingsPage") << 8;
        QTest::newRow("stream format") << QStringLiteral("StreamFormatSettingsPage") << 2;
        QTest::newRow("appearance") << QStringLiteral("AppearanceSettingsPage") << 23;
        QTest::newRow("player") << QStringLiteral("PlayerSettingsPage") << 7;
        QTest::newRow("clock") << QStringLiteral("ClockSettingsPage") << 2;
        QTest::newRow("automation") << QStringLiteral("AutomationSettingsPage") << 7;
    }
    void everyRowWritesItsKey()
    {
        QFETCH(QString, page);
        QFETCH(int, rows);
        test::SettingsFixture settings;
        test::PageView view(settings);
        QQuickItem *root = view.show(page);
        QVERIFY(root);

        const QList<QQuickItem *> switches = test::itemsOfType(root, QStringLiteral("SettingsSwitchRow"));
        const QList<QQuickItem *> choices = test::itemsOfType(root, QStringLiteral("SettingsChoiceGroup"));
        const QList<QQuickItem *> sliders = test::itemsOfType(root, QStringLiteral("SettingsSliderRow"));
        // Without this count the loops below would pass on a page where no rows were found, as
        // they would have nothing to run over.
        QCOMPARE(switches.size() + choices.size() + sliders.size(), rows);

        for (QQuickItem *row : switches) {
            const QString key = keyOf(row);
            // The value is read before the click, so the test holds whichever way the switch
            // stands at first.
            const bool before = SettingsService::instance().boolValue(key);
            test::clickItem(view.view(), row);
            QTRY_COMPARE(row->property("value").toBool(), !before);
            // The variant's type is checked as well as its value, since a bool kept as a string
            // could still read back correctly through boolValue.
            QCOMPARE(settings.storedValue(key).metaType(), storedTypeOf(key));
            QCOMPARE(settings.freshRead([&](SettingsService &s) { return s.boolValue(key); }), !before);
        }
        for (QQuickItem *group : choices) {
            const QString key = keyOf(group);
            // The last option not now in effect.
            QQuickItem *picked = nullptr;
            // The loop has no break, so the last match wins: of three options with the third
            // selected, the second is picked. An option already in effect would not do, because
            // clicking it could not show a change.
            for (QQuickItem *option : test::itemsOfType(group, QStringLiteral("SettingsRadioOption")))
                if (!option->property("selected").toBool())
                    picked = option;
            // Stays null when the group has no options or each one counts as selected; the message
            // then names the setting.
            QVERIFY2(picked, qPrintable(key));
            test::clickItem(view.view(), picked);
            QTRY_VERIFY2(picked->property("selected").toBool(), qPrintable(key));
            QCOMPARE(settings.storedValue(key).metaType(), storedTypeOf(key));
            const QString shown = group->property("current").toString();
            // The stored value may be a number or a bool while the group shows a text, so the
            // value is turned into the text of its choice before the two are compared.
            QCOMPARE(settings.freshRead([&](SettingsService &s) {
                return settingChoiceText(key, SettingValues::of(s).property(key.toLatin1()));
            }),
                     shown);
        }
        for (QQuickItem *row : sliders) {
            const QString key = keyOf(row);
            // A share of 0.35 is 35 on a scale of 0 to 100 and falls on a step of the slider, so
            // no snapping blurs the result. The read is inside the retried expression and
            // therefore runs anew on each attempt.
            dragSliderTo(view.view(), row, 0.35);
            QTRY_COMPARE(settings.freshRead([&](SettingsService &s) { return s.doubleValue(key); }), 35.0);
        }
    }

    void nothingStoredShowsTheDefaults()
    {
        test::SettingsFixture settings;
        test::PageView view(settings);
        // One table serves the six pages. Values are copied out as plain strings before the next
        // page is shown, so nothing in it depends on items of an earlier page. A key found twice
        // would keep its later value.
        QHash<QString, QString> shown;
        for (const QString &page : {QStringLiteral("GeneralSettingsPage"), QStringLiteral("StreamFormatSettingsPage"),
                                    QStringLiteral("AppearanceSettingsPage"), QStringLiteral("PlayerSettingsPage"),
                                    QStringLiteral("ClockSettingsPage"), QStringLiteral("AutomationSettingsPage")}) {
            QQuickItem *root = view.show(page);
            QVERIFY(root);
            for (QQuickItem *group : test::itemsOfType(root, QStringLiteral("SettingsChoiceGroup")))
                shown.insert(keyOf(group), group->property("current").toString());
            for (QQuickItem *row : test::itemsOfType(root, QStringLiteral("SettingsSwitchRow")))
                shown.insert(keyOf(row),
                             row->property("value").toBool() ? QStringLiteral("on") : QStringLiteral("off"));
        }
        // Switches are written as on and off, choices as the text of their current option. Only
        // the keys listed here are compared; others that the pages show are left alone.
        const QHash<QString, QString> expected = {
            {QStringLiteral("startScreen"), QStringLiteral("home")},
            {QStringLiteral("fullscreenOnStart"), QStringLiteral("off")},
            {QStringLiteral("showContinueCategory"), QStringLiteral("on")},
            {QStringLiteral("continueLimit"), QStringLiteral("30")},
            {QStringLiteral("reverseCategories"), QStringLiteral("off")},
            {QStringLiteral("showcaseLimit"), QStringLiteral("30")},
            {QStringLiteral("matchLimit"), QStringLiteral("30")},
            {QStringLiteral("dockVisible"), QStringLiteral("on")},
            {QStringLiteral("liveFormat"), QStringLiteral("m3u8")},
            {QStringLiteral("movieContainer"), QStringLiteral("server")},
            {QStringLiteral("posterSize"), QStringLiteral("medium")},
            {QStringLiteral("posterTitleLines"), QStringLiteral("2")},
            {QStringLiteral("uiScale"), QStringLiteral("1.0")},
            {QStringLiteral("hardwareAcceleration"), QStringLiteral("off")},
            {QStringLiteral("defaultFit"), QStringLiteral("contain")},
            {QStringLiteral("defaultSpeed"), QStringLiteral("1.0")},
            {QStringLiteral("skipSeconds"), QStringLiteral("10")},
            {QStringLiteral("audioLanguage"), QString()},
            {QStringLiteral("subtitleLanguage"), QString()},
            {QStringLiteral("clock24"), QStringLiteral("24")},
            {QStringLiteral("dateFormat"), QStringLiteral("short")},
            {QStringLiteral("autoRefreshLive"), QStringLiteral("on")},
            {QStringLiteral("autoRefreshMovies"), QStringLiteral("on")},
            {QStringLiteral("autoRefreshSeries"), QStringLiteral("on")},
            {QStringLiteral("autoRefreshHours"), QStringLiteral("0")},
            {QStringLiteral("refreshOnStart"), QStringLiteral("off")},
            {QStringLiteral("autoNextEpisode"), QStringLiteral("on")},
            {QStringLiteral("autoResume"), QStringLiteral("on")},
        };
        // The presence check is needed because looking up a missing key gives an empty string,
        // which would pass for audioLanguage and subtitleLanguage, whose expected value is empty.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QVERIFY2(shown.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(shown.value(it.key()), it.value());
        }
        // This default depends on the country of the system the test runs on, on for TR and off
        // elsewhere, so it cannot be a fixed entry in the table.
        const QString matches =
            systemCountryCode() == QLatin1String("TR") ? QStringLiteral("on") : QStringLiteral("off");
        QCOMPARE(shown.value(QStringLiteral("showMatchesRow")), matches);
    }

    void textScaleResizesTheWholeWindow()
    {
        test::SettingsFixture settings;
        test::PageView view(settings);
        QQuickItem *root = view.show(QStringLiteral("AppearanceSettingsPage"));
        QVERIFY(root);
        auto *title = root->findChild<QQuickItem *>(QStringLiteral("settingsTitle"));
        // The starting size is the base for the later check: 24 × 1.25 = 30.
        QCOMPARE(title->property("font").value<QFont>().pixelSize(), 24);

        QQuickItem *scale = nullptr;
        for (QQuickItem *group : test::itemsOfType(root, QStringLiteral("SettingsChoiceGroup")))
            if (keyOf(group) == QLatin1String("uiScale"))
                scale = group;
        QVERIFY(scale);
        // The options are searched within the group, as the page has other groups with options of
        // the same type. The count is fixed so that last() means the 1.25 option.
        const QList<QQuickItem *> options = test::itemsOfType(scale, QStringLiteral("SettingsRadioOption"));
        QCOMPARE(options.size(), 4);
        test::clickItem(view.view(), options.last());  // "1.25"
        // The stored value is compared at once, so the click must have written it by the time it
        // returns; the title's font is given time to follow.
        QCOMPARE(settings.storedValue(QStringLiteral("uiScale")), QVariant(1.25));
        QTRY_COMPARE(title->property("font").value<QFont>().pixelSize(), 30);
        QVERIFY(options.last()->property("selected").toBool());

        // Reopened, the page still selects it.
        root = view.show(QStringLiteral("AppearanceSettingsPage"));
        // The group is looked up again under the new root instead of reusing the one found before
        // the page was reopened.
        for (QQuickItem *group : test::itemsOfType(root, QStringLiteral("SettingsChoiceGroup")))
            if (keyOf(group) == QLatin1String("uiScale"))
                QCOMPARE(group->property("current").toString(), QStringLiteral("1.25"));
    }

    void blurSliderLabelAndSteps()
    {
        test::SettingsFixture settings;
        test::PageView view(settings);
        QQuickItem *root = view.show(QStringLiteral("AppearanceSettingsPage"));
        QVERIFY(root);
        // value(0) gives a null pointer for an empty list, which the next check reports; indexing
        // the list would stop the program instead.
        QQuickItem *row = test::itemsOfType(root, QStringLiteral("SettingsSliderRow")).value(0);
        QVERIFY(row);
        auto *label = row->findChild<QQuickItem *>(QStringLiteral("sliderLabel"));
        QCOMPARE(label->property("text").toString(), tovik::tr(QStringLiteral("common_off")));

        // The drag aims at 37 and settles at 35, which shows that the slider snaps. The label and
        // the stored value both have to carry the snapped number.
        dragSliderTo(view.view(), row, 0.37);
        QTRY_COMPARE(label->property("text").toString(), QStringLiteral("35"));
        QCOMPARE(settings.storedValue(QStringLiteral("detailBlur")), QVariant(35.0));
        // At the very start of the travel the label changes from a number to the text for off, so
        // 0 is never shown as a digit here.
        dragSliderTo(view.view(), row, 0.0);
        QTRY_COMPARE(label->property("text").toString(), tovik::tr(QStringLiteral("common_off")));

        // A stored value out of range shows the thumb at the end.
        QVERIFY(SettingsService::instance().setValue(QStringLiteral("detailBlur"), 130.0));
        // The drag before this left the slider at 0, so 100 can only come from the new stored
        // value. The service accepts 130, and the slider holds it to the end of its range.
        QTRY_COMPARE(slider(row)->property("value").toDouble(), 100.0);
    }

    void choiceEdgeCases()
    {
        test::SettingsFixture settings;
        // Stored values that none of the options write as select nothing.
        QVERIFY(SettingsService::instance().setValue(QStringLiteral("continueLimit"), qint64(42)));
        test::PageView view(settings);
        // The page is shown only after 42 has been stored, so this checks how a page comes up with
        // such a value, not how it reacts to a change.
        QQuickItem *root = view.show(QStringLiteral("GeneralSettingsPage"));
        QVERIFY(root);
        QQuickItem *limit = nullptr;
        for (QQuickItem *group : test::itemsOfType(root, QStringLiteral("SettingsChoiceGroup")))
            if (keyOf(group) == QLatin1String("continueLimit"))
                limit = group;
        const QList<QQuickItem *> options = test::itemsOfType(limit, QStringLiteral("SettingsRadioOption"));
        for (QQuickItem *option : options)
            QVERIFY(!option->property("selected").toBool());

        // The group must still work after starting with nothing selected: the first pick selects
        // the option and replaces the 42.
        test::clickItem(view.view(), options.value(3));  // "100"
        QTRY_VERIFY(options.value(3)->property("selected").toBool());
        QCOMPARE(settings.storedValue(QStringLiteral("continueLimit")), QVariant(qint64(100)));
        // Tapping the selected option writes it again.
        const int revision = SettingsService::instance().revision();
        test::clickItem(view.view(), options.value(3));
        // The value is 100 before and after the click, so comparing it would prove nothing; the
        // rising revision is what shows the second write.
        QTRY_VERIFY(SettingsService::instance().revision() > revision);
    }

    void controlsAreNamedAndReachedByTab()
    {
        test::SettingsFixture settings;
        test::PageView view(settings);
        QQuickItem *root = view.show(QStringLiteral("StreamFormatSettingsPage"));
        QVERIFY(root);
        // The helper returns the unnamed controls as one text, so comparing with an empty string
        // prints them when the check does not hold.
        QCOMPARE(test::unnamedControls(test::accessibleNodes(&view.view())), QString());
        // Back, then each choice group once, at its chosen option (the first when none is).
        QStringList wanted{tovik::tr(QStringLiteral("common_back"))};
        QList<QList<QQuickItem *>> groups;
        // The expected list is built in the order the groups are found, so that order has to match
        // the order in which Tab visits them.
        for (QQuickItem *group : test::itemsOfType(root, QStringLiteral("SettingsChoiceGroup"))) {
            groups.append(test::itemsOfType(group, QStringLiteral("SettingsRadioOption")));
            const auto chosen = std::find_if(groups.last().begin(), groups.last().end(),
                                             [](QQuickItem *option) { return option->property("selected").toBool(); });
            // A group is a single Tab stop, so it adds one label however many options it has.
            wanted << (chosen == groups.last().end() ? groups.last().first() : *chosen)->property("label").toString();
        }
        QCOMPARE(groups.size(), 2);
        // The walk starts at the current focus and ends when it returns to its first stop. With
        // two groups that makes three names, and the fourth press comes back to the back button.
        QCOMPARE(test::tabOrder(&view.view()), wanted);
    }

    void theArrowsGoFromOptionToOptionAndSpacePicks()
    {
        test::SettingsFixture settings;
        test::PageView view(settings);
        QQuickItem *root = view.show(QStringLiteral("StreamFormatSettingsPage"));
        QVERIFY(root);
        const QList<QQuickItem *> groups = test::itemsOfType(root, QStringLiteral("SettingsChoiceGroup"));
        const QList<QQuickItem *> formats = test::itemsOfType(groups.value(0), QStringLiteral("SettingsRadioOption"));
        // The size is checked first because the options are indexed directly from here on.
        QCOMPARE(formats.size(), 2);
        const QVariant before = settings.storedValue(QStringLiteral("liveFormat"));
        // Focus is placed by hand on the first option, so the arrow keys start from a known place
        // without walking there by Tab.
        formats[0]->forceActiveFocus(Qt::TabFocusReason);
        // Moving does not pick; the ends hold the focus.
        QTest::keyClick(&view.view(), Qt::Key_Down);
        QVERIFY(formats[1]->hasActiveFocus());
        QTest::keyClick(&view.view(), Qt::Key_Down);
        QVERIFY(formats[1]->hasActiveFocus());
        // Compared with the value taken before the first key press, so the check holds whether or
        // not anything was stored then.
        QCOMPARE(settings.storedValue(QStringLiteral("liveFormat")), before);
        QTest::keyClick(&view.view(), Qt::Key_Space);
        QCOMPARE(settings.storedValue(QStringLiteral("liveFormat")), QVariant(QStringLiteral("ts")));
        QTRY_VERIFY(formats[1]->property("selected").toBool());
        // Up goes back by one and Right goes forward like Down, so both pairs of arrows work along
        // the same list.
        QTest::keyClick(&view.view(), Qt::Key_Up);
        QVERIFY(formats[0]->hasActiveFocus());
        QTest::keyClick(&view.view(), Qt::Key_Right);
        QVERIFY(formats[1]->hasActiveFocus());
        // Tab leaves the group for the next one, which it enters at its chosen option.
        QTest::keyClick(&view.view(), Qt::Key_Tab);
        // Tab must skip the remaining options of a group. Only the group is checked here, not
        // which of its options took the focus.
        QVERIFY(groups.value(1)->isAncestorOf(view.view().activeFocusItem()));
        // Back from there comes to the first group's chosen option, the one picked.
        QTest::keyClick(&view.view(), Qt::Key_Backtab);
        QVERIFY(formats[1]->hasActiveFocus());
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::SettingsPageRowsTest)
#include "tst_settings_page_rows.moc"
