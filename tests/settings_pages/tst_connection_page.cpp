#include "account_fixture.h"
#include "core/settings_service.h"
#include "settings_fixture.h"
#include "support/accessible_tree.h"

#include <QDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik {

namespace {

QString valueOf(QQuickItem *root, const char *row)
{
    return test::namedItem(root, QString::fromLatin1(row))->property("value").toString();
}

}  // namespace

class ConnectionPageTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithATestAndTriesAgain()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        account.load(CatalogMode::live);
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ConnectionSettingsPage"), account.pageArguments());
        QVERIFY(root);
        QTRY_COMPARE(valueOf(root, "reachingRow"),
                     trArgs(QStringLiteral("network_reached_0"), {QStringLiteral("200")}));
        QCOMPARE(valueOf(root, "serverRow"), test::text("network_found"));
        QVERIFY(valueOf(root, "latencyRow").endsWith(QStringLiteral(" ms")));
        QTRY_COMPARE(valueOf(root, "postersRow"), test::text("network_found"));
        const int asked = account.server().requestCount("/player_api.php");

        QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR));
        view.view().grabWindow().save(QStringLiteral(TOVIK_ARTIFACTS_DIR "/connection_page.png"));

        account.server().addFault({.match = "/player_api.php", .status = 401});
        test::clickItem(view.view(), test::namedItem(root, QStringLiteral("tryNow")));
        QTRY_COMPARE(valueOf(root, "reachingRow"), test::text("network_reaching"));
        QCOMPARE(account.server().requestCount("/player_api.php"), asked + 1);
    }

    void dataSaverDimsTheRowsItGoverns()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        SettingsService::instance().setValue(QStringLiteral("dataSaver"), true);
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ConnectionSettingsPage"), account.pageArguments());
        QVERIFY(root);
        QQuickItem *posters = test::namedItem(root, QStringLiteral("postersSwitch"));
        for (const char *name : {"outsideGuideSwitch", "guideCountryLink", "postersSwitch"}) {
            QQuickItem *row = test::namedItem(root, QString::fromLatin1(name));
            QVERIFY2(!row->isEnabled(), name);
            QCOMPARE(row->property("live").toBool(), false);
        }
        // Off whatever loadPosters holds, and a tap stores nothing.
        QVERIFY(SettingsService::instance().boolValue(QStringLiteral("loadPosters")));
        QCOMPARE(posters->property("value").toBool(), false);
        test::clickItem(view.view(), posters);
        test::clickItem(view.view(), test::namedItem(root, QStringLiteral("guideCountryLink")));
        QVERIFY(SettingsService::instance().boolValue(QStringLiteral("loadPosters")));
        QVERIFY(settings.opened.isEmpty());

        test::clickItem(view.view(), test::namedItem(root, QStringLiteral("dataSaverSwitch")));
        QTRY_VERIFY(posters->isEnabled());
        QCOMPARE(posters->property("value").toBool(), true);
        test::clickItem(view.view(), posters);
        QTRY_VERIFY(!SettingsService::instance().boolValue(QStringLiteral("loadPosters")));
        test::clickItem(view.view(), test::namedItem(root, QStringLiteral("guideCountryLink")));
        QCOMPARE(settings.opened, QStringList{QStringLiteral("settingsGuideCountry")});
    }

    void networkSettingsThatCannotOpenSaySo()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ConnectionSettingsPage"), account.pageArguments());
        QVERIFY(root);
        // This machine has no desktop network panel.
        test::clickItem(view.view(), test::namedItem(root, QStringLiteral("networkSettings")));
        QTRY_VERIFY(test::namedItem(root, QStringLiteral("tovikInfoSnackHost")));
        auto *snack = root->findChild<QObject *>(QStringLiteral("tovikInfoSnackHost"));
        QTRY_COMPARE(snack->property("queue").value<QObject *>()->property("text").toString(),
                     test::text("network_could_not_open_network_settings"));
    }

    void rowsAreNamedAndReachedByTabInReadingOrder()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("ConnectionSettingsPage"), account.pageArguments());
        QVERIFY(root);
        QCOMPARE(test::unnamedControls(test::accessibleNodes(&view.view())), QString());
        const QStringList order = test::tabOrder(&view.view());
        const QStringList wanted = {test::text("network_try_now"),
                                    test::text("network_open_windows_network_settings"),
                                    test::choiceStopFor(root, test::text("network_10_seconds_fast_connection")),
                                    test::choiceStopFor(root, test::text("network_no_retry")),
                                    test::choiceStopFor(root, test::text("network_small_starts_soonest")),
                                    test::text("network_data_saver"),
                                    test::text("network_use_open_guide_listings"),
                                    test::text("network_guide_country"),
                                    test::text("network_load_posters")};
        const QString problem = test::tabOrderProblem(order, wanted);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::ConnectionPageTest)
#include "tst_connection_page.moc"
