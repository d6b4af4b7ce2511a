/*
 * Shows settings pages in a real view, clicks or tabs through them, and compares what the pages
 * display with what ends up stored. Each test builds its own SettingsFixture before the PageView,
 * so the view is destroyed first and the settings outlive the page that uses them. Options are
 * found by setting key and then by visible label, so a test picks what a user would see. The tab
 * test works differently: the helpers derive the expected list of accessible names from the item
 * tree, and the real focus order must match it.
 */
#include "settings_fixture.h"
#include "support/accessible_tree.h"
#include "support/test_support.h"

#include <QAccessible>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Static QML plugins are dropped by the linker unless something refers to them; without these two
// lines the pages' imports could fail at run time.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik {

namespace {

// Gives the first group with this key, or null when the page has none.
QQuickItem *groupOf(QQuickItem *root, const QString &key)
{
    for (QQuickItem *group : test::itemsOfType(root, QStringLiteral("SettingsChoiceGroup")))
        if (group->property("settingKey").toString() == key)
            return group;
    return nullptr;
}

QQuickItem *optionLabelled(QQuickItem *group, const QString &label)
{
    for (QQuickItem *option : test::itemsOfType(group, QStringLiteral("SettingsRadioOption")))
        if (option->property("label").toString() == label)
            return option;
    return nullptr;
}

// An item without an accessible interface gives an empty name, which then shows up as a mismatch
// in the compared lists instead of a crash.
QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
    return node ? node->text(QAccessible::Name) : QString();
}

// What a keyboard user should meet, in reading order: the back button, then
// each row, a choice group once at the option it is entered at and a slider
// row by its slider.
void collectRows(QQuickItem *item, QStringList &names)
{
    // isVisible() is also false when a parent is hidden, so a hidden branch adds no names, just as
    // Tab would pass over it.
    if (!item->isVisible())
        return;
    const QString type = QString::fromLatin1(item->metaObject()->className());
    // QML types report class names such as SettingsSliderRow_QMLTYPE_12. Matching the name plus
    // the underscore ignores the changing suffix and keeps a longer type name with the same
    // beginning from matching.
    const auto is = [&](const char *name) { return type.startsWith(QLatin1String(name) + QLatin1Char('_')); };
    if (is("SettingsChoiceGroup")) {
        const QList<QQuickItem *> options = test::itemsOfType(item, QStringLiteral("SettingsRadioOption"));
        // A group is a single tab stop, so only the option at entryIndex counts. value() returns
        // null for an index out of range, which becomes an empty name. Returning here keeps the
        // other options from being gathered as rows.
        names.append(accessibleName(options.value(item->property("entryIndex").toInt())));
        return;
    }
    if (is("SettingsSwitchRow") || is("SettingsValueRow")) {
        names.append(accessibleName(item));
        return;
    }
    if (is("SettingsSliderRow")) {
        names.append(accessibleName(item->findChild<QQuickItem *>(QStringLiteral("settingsSlider"))));
        return;
    }
    // Anything that is not a known row is only a container. Its children are taken in childItems()
    // order, so the result is the reading order only while the rows are declared from top to
    // bottom. A new kind of focusable row needs its own case above, or the tab test will find a
    // name too many.
    for (QQuickItem *child : item->childItems())
        collectRows(child, names);
}

QStringList readingOrder(QQuickItem *root)
{
    // The back button is put in by hand because the walk starts at the settings list.
    QStringList names{tovik::tr(QStringLiteral("common_back"))};
    collectRows(root->findChild<QQuickItem *>(QStringLiteral("settingsList")), names);
    return names;
}

// A failed QVERIFY in here leaves only this helper: the failure is recorded, but the calling test
// goes on. The artifacts folder must be a string literal macro, since it is joined to the file
// name pattern at compile time.
void keepShot(QQuickView &view, const QString &name)
{
    QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR));
    QVERIFY(view.grabWindow().save(QStringLiteral(TOVIK_ARTIFACTS_DIR "/%1.png").arg(name)));
}

}  // namespace

class PlayerClockAutomationPagesTest : public QObject {
    Q_OBJECT

private slots:
    void playerChoicesStoreTheirValues()
    {
        test::SettingsFixture settings;
        test::PageView view(settings);
        QQuickItem *root = view.show(QStringLiteral("PlayerSettingsPage"));
        QVERIFY(root);

        QQuickItem *subtitles = groupOf(root, QStringLiteral("subtitleLanguage"));
        QVERIFY(optionLabelled(subtitles, tovik::tr(QStringLiteral("player_whatever_file_says")))
                    ->property("selected")
                    .toBool());
        // "Off" is no language, so it must carry no flag.
        QCOMPARE(optionLabelled(subtitles, QStringLiteral("Off"))->property("flagCode").toString(), QString());
        QQuickItem *turkish = optionLabelled(subtitles, QStringLiteral("Türkçe"));
        // The flag uses the two-letter code "tr", while the stored value checked below is the
        // three-letter "tur"; the two must not be mixed up.
        QCOMPARE(turkish->property("flagCode").toString(), QStringLiteral("tr"));
        test::clickItem(view.view(), turkish);
        QTRY_VERIFY(turkish->property("selected").toBool());
        QCOMPARE(settings.storedValue(QStringLiteral("subtitleLanguage")), QVariant(QStringLiteral("tur")));
        test::clickItem(view.view(), optionLabelled(subtitles, QStringLiteral("Off")));
        QTRY_COMPARE(settings.storedValue(QStringLiteral("subtitleLanguage")), QVariant(QStringLiteral("off")));

        test::clickItem(view.view(),
                        optionLabelled(groupOf(root, QStringLiteral("defaultSpeed")), QStringLiteral("0.75x")));
        // The label "0.75x" is only for display; the number 0.75 is what gets stored.
        QTRY_COMPARE(settings.storedValue(QStringLiteral("defaultSpeed")), QVariant(0.75));
        // Shows the page again, so the selection has to come from the stored speed and not from
        // the click. The group is looked up afresh from the new root.
        root = view.show(QStringLiteral("PlayerSettingsPage"));
        QVERIFY(optionLabelled(groupOf(root, QStringLiteral("defaultSpeed")), QStringLiteral("0.75x"))
                    ->property("selected")
                    .toBool());
    }

    void clockPickChangesThePreview()
    {
        test::SettingsFixture settings;
        // A fixed time makes the preview text exact: 20:45 must turn into 8:45 PM once the 12-hour
        // clock is picked.
        test::PagesClock at(settings, QDateTime(QDate(2026, 8, 16), QTime(20, 45)));
        test::PageView view(settings);
        QQuickItem *root = view.show(QStringLiteral("ClockSettingsPage"));
        QVERIFY(root);
        auto *preview = test::namedItem(root, QStringLiteral("clockPreview"));
        QCOMPARE(test::withoutDirectionMarks(preview->property("value").toString()),
                 QStringLiteral("20:45  \u00B7  Aug 16, 2026"));

        test::clickItem(view.view(),
                        optionLabelled(groupOf(root, QStringLiteral("clock24")),
                                       tovik::tr(QStringLiteral("clock_12_hour_8_45_pm"))));
        QTRY_COMPARE(test::withoutDirectionMarks(preview->property("value").toString()),
                     QStringLiteral("8:45 PM  \u00B7  Aug 16, 2026"));
        // The key holds a boolean although the page offers two texts: "12" is stored as false.
        QCOMPARE(settings.storedValue(QStringLiteral("clock24")), QVariant(false));
        test::clickItem(view.view(),
                        optionLabelled(groupOf(root, QStringLiteral("dateFormat")),
                                       tovik::tr(QStringLiteral("clock_figures_16_08_2026"))));
        // The time part stays at 8:45 PM, which shows that the date format changes without undoing
        // the earlier clock pick.
        QTRY_COMPARE(test::withoutDirectionMarks(preview->property("value").toString()),
                     QStringLiteral("8:45 PM  \u00B7  16.08.2026"));

        root = view.show(QStringLiteral("ClockSettingsPage"));
        QCOMPARE(groupOf(root, QStringLiteral("clock24"))->property("current").toString(), QStringLiteral("12"));
    }

    // When a write fails, the picked value still holds for the running program: the preview, the
    // group and the service all follow it, and the page reports that it was not saved.
    void aChangeTheDiskRefusesHoldsAndIsToldOnThePage()
    {
        test::SettingsFixture settings;
        test::PagesClock at(settings, QDateTime(QDate(2026, 8, 16), QTime(20, 45)));
        test::PageView view(settings);
        QQuickItem *root = view.show(QStringLiteral("ClockSettingsPage"));
        QVERIFY(root);
        // A folder where the preferences file goes: the disk refuses every write.
        QFile::remove(settings.preferencesPath());
        // The file has to be removed first, because mkpath() fails where a plain file already has
        // that name.
        QVERIFY(QDir().mkpath(settings.preferencesPath()));

        test::clickItem(view.view(),
                        optionLabelled(groupOf(root, QStringLiteral("clock24")),
                                       tovik::tr(QStringLiteral("clock_12_hour_8_45_pm"))));
        auto *preview = test::namedItem(root, QStringLiteral("clockPreview"));
        QTRY_COMPARE(test::withoutDirectionMarks(preview->property("value").toString()),
                     QStringLiteral("8:45 PM  \u00B7  Aug 16, 2026"));
        QCOMPARE(groupOf(root, QStringLiteral("clock24"))->property("current").toString(), QStringLiteral("12"));
        QVERIFY(!SettingsService::instance().boolValue(QStringLiteral("clock24")));  // what the rest uses
        QTRY_COMPARE(test::snackText(root), tovik::tr(QStringLiteral("settings_not_saved")));
        keepShot(view.view(), QStringLiteral("settings_not_saved"));
        QVERIFY(QDir(settings.preferencesPath()).removeRecursively());
    }

    void automationShowsTheLastRefreshAge()
    {
        test::SettingsFixture settings;
        test::PagesClock at(settings, QDateTime(QDate(2026, 8, 16), QTime(20, 45)));
        test::PageView view(settings);
        QQuickItem *root = view.show(QStringLiteral("AutomationSettingsPage"));
        QVERIFY(root);
        auto *age = test::namedItem(root, QStringLiteral("lastRefresh"));
        QCOMPARE(age->property("value").toString(), QStringLiteral("Not refreshed yet"));

        // 59 minutes is 3540 seconds, just short of an hour, so the age must still be told in
        // minutes. It is counted back from the page's own clock, not the system's, which keeps the
        // text exact.
        QVERIFY(SettingsService::instance().saveLastRefresh(at.clock.now().addSecs(-59 * 60)));
        QTRY_COMPARE(test::withoutDirectionMarks(age->property("value").toString()), QStringLiteral("59 minutes ago"));
        test::clickItem(view.view(),
                        optionLabelled(groupOf(root, QStringLiteral("autoRefreshHours")),
                                       tovik::tr(QStringLiteral("automation_once_day"))));
        QTRY_COMPARE(settings.storedValue(QStringLiteral("autoRefreshHours")), QVariant(qint64(24)));
    }

    void tabReachesEveryRowInReadingOrder_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("player") << QStringLiteral("PlayerSettingsPage");
        QTest::newRow("clock") << QStringLiteral("ClockSettingsPage");
        QTest::newRow("automation") << QStringLiteral("AutomationSettingsPage");
        QTest::newRow("language") << QStringLiteral("LanguageSettingsPage");
    }
    void tabReachesEveryRowInReadingOrder()
    {
        QFETCH(QString, page);
        test::SettingsFixture settings;
        test::PageView view(settings, 1000, 1080);
        QQuickItem *root = view.show(page);
        QVERIFY(root);
        keepShot(view.view(), QStringLiteral("settings_%1").arg(page));
        auto *list = root->findChild<QQuickItem *>(QStringLiteral("settingsList"));
        // The furthest the list can scroll: content 1500 high in a list of 1080 gives 420. Zero or
        // less means that everything fits and the first picture shows it all.
        const double bottom = list->property("contentHeight").toDouble() - list->height();
        if (bottom > 0) {
            list->setProperty("contentY", bottom);
            // Lets the scrolled list be laid out and drawn before the window is grabbed.
            QTest::qWait(50);
            keepShot(view.view(), QStringLiteral("settings_%1_end").arg(page));
            // Back to the top, so that the tab walk starts from the same state whether or not the
            // page scrolled.
            list->setProperty("contentY", 0);
        }

        // Comparing with an empty string, rather than checking a flag, makes a failure print what
        // was found.
        QCOMPARE(test::unnamedControls(test::accessibleNodes(&view.view())), QString());
        // Gathered before tabOrder() moves the focus, so the expected names describe the page as
        // first entered.
        const QStringList expected = readingOrder(root);
        QCOMPARE(test::tabOrder(&view.view(), 100), expected);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::PlayerClockAutomationPagesTest)
#include "tst_player_clock_automation_pages.moc"
