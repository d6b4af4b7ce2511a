// What a screen reader finds on every page of the route table, in the real
// window over an account of the fake provider: every control shown is named,
// of a control's role and in its own state (disabled, checked, a password),
// every text drawn as a heading reads as one, and every Tab stop is found at
// all.
#include "app_pages_fixture.h"
#include "support/accessible_tree.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

using namespace tovik;

class AccessiblePagesTest : public QObject {
    Q_OBJECT

    test::AppPages m_app{[] {
        fake::ProviderOptions options;
        options.mediaDir = WALK_MEDIA_DIR;
        return options;
    }()};

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        const QString fault = m_app.start();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void cleanupTestCase() { m_app.stop(); }

    void everyRouteIsChecked()
    {
        QStringList checked;
        for (const auto &[name, arguments] : m_app.pages()) {
            if (name != QLatin1String("home") && !checked.contains(name))
                checked << name;
        }
        checked.sort();
        QCOMPARE(checked, Navigator::instance().routeNames());
    }

    void everyControlReadsRightOnEveryPage()
    {
        QStringList faults;
        for (const auto &[name, arguments] : m_app.pages()) {
            QVERIFY(m_app.open(name, arguments));
            QStringList found = test::misreadControls(m_app.window());
            found << test::unreachableStops(m_app.currentPage());
            for (const QString &fault : found)
                faults << name + QStringLiteral(": ") + fault;
            QVERIFY(m_app.closeToFirst());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(AccessiblePagesTest)
#include "tst_accessible_pages.moc"
