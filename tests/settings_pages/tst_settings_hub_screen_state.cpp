/*
 * Shows the settings hub in a window and checks its tiles from outside, by object name, geometry
 * and mouse input. Each test builds a fixture, opens the page in a view over it and waits for the
 * tiles to exist before it touches them. Clicks are judged by what the fixture recorded: the pages
 * asked for in opened, their arguments in openedWith and the presses of the back button in backs.
 * The fixture is declared ahead of the view, so it outlives the page that reports to it.
 */
#include "data/catalog_repository.h"
#include "settings_fixture.h"
#include "settings_pages/setting_text.h"

#include <QDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// A statically linked QML plugin is registered only when something refers to it; without these
// imports the engine could not find the modules' types.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik {

namespace {

QQuickItem *tile(QQuickItem *root, int index)
{
    return test::namedItem(root, QStringLiteral("hubTile%1").arg(index));
}

}  // namespace

class SettingsHubTest : public QObject {
    Q_OBJECT

private slots:
    void tilesAreLaidOutByTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("tileWidth");
        QTest::addColumn<double>("firstX");
        // At 1280 the insets leave 1080, which five tiles of 204.8 fill with four gaps of 14; at
        // 980 they leave 932, which four tiles of 222.5 fill with three gaps of 14.
        QTest::newRow("1280") << 1280 << 204.8 << 100.0;
        QTest::newRow("980") << 980 << 222.5 << 24.0;
    }
    void tilesAreLaidOutByTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(double, tileWidth);
        QFETCH(double, firstX);
        test::SettingsFixture settings;
        test::PageView view(settings, width, 900);
        QQuickItem *root = view.show(QStringLiteral("SettingsHubScreen"));
        QVERIFY(root);
        QTRY_VERIFY(tile(root, 0));
        QCOMPARE(tile(root, 0)->width(), tileWidth);
        QCOMPARE(tile(root, 0)->mapToScene(QPointF(0, 0)).x(), firstX);
        // The tiles of the first row end at the right inset.
        const int columns = hubColumns(width - 2 * hubSideInset(width));
        QQuickItem *lastOfRow = tile(root, columns - 1);
        QCOMPARE(lastOfRow->mapToScene(QPointF(lastOfRow->width(), 0)).x(), width - firstX);
        // Indexes count from 0, so the tile at index columns is the first one of the second row.
        QVERIFY(tile(root, columns)->mapToScene(QPointF(0, 0)).y() > lastOfRow->mapToScene(QPointF(0, 0)).y());

        // Saving an image does not create missing directories, so the directory is made first. The
        // width in the file name keeps the two data rows from overwriting each other's picture.
        QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR));
        view.view().grabWindow().save(QStringLiteral(TOVIK_ARTIFACTS_DIR "/settings_hub_%1.png").arg(width));
    }

    void tilesOpenTheirPagesAndBackLeaves()
    {
        test::SettingsFixture settings;
        test::PageView view(settings, 1280, 900);
        QQuickItem *root = view.show(QStringLiteral("SettingsHubScreen"));
        QVERIFY(root);
        // Index 12 is the highest one this test uses, so it is the one to wait for.
        QTRY_VERIFY(tile(root, 12));
        QCOMPARE(tile(root, 0)->property("title").toString(), tovik::tr(QStringLiteral("common_general")));
        QCOMPARE(tile(root, 12)->property("title").toString(), tovik::tr(QStringLiteral("common_languages")));

        // Nine clicks leave eight entries: index 3 adds none, so index 4 matches
        // settingsAutomation, the fourth name.
        for (int index : {0, 1, 2, 3, 4, 5, 6, 11, 12})
            QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(tile(root, index)));
        // Without an account the clear-data page has nothing to show: its tile opens nothing.
        QCOMPARE(settings.opened,
                 (QStringList{QStringLiteral("settingsGeneral"), QStringLiteral("settingsAppearance"),
                              QStringLiteral("settingsStreamFormat"), QStringLiteral("settingsAutomation"),
                              QStringLiteral("settingsPlayer"), QStringLiteral("settingsClock"),
                              QStringLiteral("settingsAbout"), QStringLiteral("settingsLanguage")}));

        QTest::mouseClick(&view.view(), Qt::LeftButton, {},
                          test::centreOf(root->findChild<QQuickItem *>(QStringLiteral("settingsBack"))));
        QCOMPARE(settings.backs, 1);
    }

    void theAccountsPagesOpenWithItsRepository()
    {
        test::SettingsFixture settings;
        // The page gets a bare pointer to this object, so it is declared before the view and
        // destroyed after it.
        CatalogRepository repository(Profile{});
        test::PageView view(settings, 1280, 900);
        QQuickItem *root = view.show(QStringLiteral("SettingsHubScreen"),
                                     {{QStringLiteral("repository"), QVariant::fromValue(&repository)}});
        QVERIFY(root);
        QTRY_VERIFY(tile(root, 12));
        for (int index : {3, 7, 8, 9, 10, 12})
            QTest::mouseClick(&view.view(), Qt::LeftButton, {}, test::centreOf(tile(root, index)));
        QCOMPARE(settings.opened,
                 (QStringList{QStringLiteral("settingsClearData"), QStringLiteral("settingsConnection"),
                              QStringLiteral("settingsParentalControl"), QStringLiteral("subscription"),
                              QStringLiteral("settingsFeedback"), QStringLiteral("settingsLanguage")}));
        // Entries 0 to 4 come from tiles 3 and 7 to 10 and carry the repository; entry 5, the
        // language page, opens without arguments.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(settings.openedWith.at(i).value(QStringLiteral("repository")).value<QObject *>(), &repository);
        QVERIFY(settings.openedWith.at(5).isEmpty());
    }

    void tileGrowsUnderThePointer()
    {
        test::SettingsFixture settings;
        test::PageView view(settings, 1280, 900);
        QQuickItem *root = view.show(QStringLiteral("SettingsHubScreen"));
        QVERIFY(root);
        QTRY_VERIFY(tile(root, 4));
        QTest::mouseMove(&view.view(), test::centreOf(tile(root, 4)));
        // The size may take a moment to settle, so the comparison is retried. The neighbour must
        // stay at 1.0, which shows that only the tile under the pointer reacts.
        QTRY_COMPARE(tile(root, 4)->scale(), 1.03);
        QCOMPARE(tile(root, 5)->scale(), 1.0);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::SettingsHubTest)
#include "tst_settings_hub_screen_state.moc"
