#include "kit_fixture.h"
#include "ui_kit/fonts.h"

#include <QDir>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)

using namespace tovik;

// Every control of the kit in its states on one page, saved as
// test-artifacts/ui_kit_controls.png in the build folder.
class TestControlsScreenshot : public QObject {
    Q_OBJECT

private slots:
    void everyControlOnOnePage()
    {
        QVERIFY(registerUiKitFonts());
        test::KitView view;
        view.view().resize(1400, 1000);
        view.view().setSource(QUrl::fromLocalFile(QStringLiteral(TOVIK_TEST_DIR "/controls_page.qml")));
        QCOMPARE(view.view().status(), QQuickView::Ready);
        view.view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&view.view()));
        // Hover one card so its glow and lift show.
        QQuickItem *hoverMe = view.find("hoverMe");
        QVERIFY(hoverMe);
        QTest::mouseMove(&view.view(), test::centreOf(hoverMe));
        QTest::qWait(600);
        const QImage shot = view.view().grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR)));
        const QString path = QDir(QStringLiteral(TOVIK_ARTIFACTS_DIR)).filePath(QStringLiteral("ui_kit_controls.png"));
        QVERIFY(shot.save(path));
        qInfo().noquote() << "screenshot:" << path;
    }

private:
    test::KitSettings m_settings;
};

QTEST_MAIN(TestControlsScreenshot)
#include "tst_controls_screenshot.moc"
