// The consent screen in a real window, as start-up shows it, in a left-to-right
// and a right-to-left language.
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/window_setup.h"
#include "app_test_support.h"
#include "core/translator.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace tovik;

namespace {

const QColor kTitleBarColor(0x0B, 0x0B, 0x0E);

int channelDistance(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

}  // namespace

class ConsentScreenshotsTest : public QObject {
    Q_OBJECT

    test::TestSettings m_settings;

private slots:
    void consentScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("English") << "en" << false;
        QTest::newRow("Arabic") << "ar" << true;
    }

    void consentScreen()
    {
        QFETCH(QString, language);
        QFETCH(bool, rightToLeft);
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        Translator::instance().setLanguage(language);
        SettingsService::instance().setValue(setting::consentVersion, QVariant::fromValue<qint64>(0));

        test::AppWindow app;
        QVERIFY(app.open());
        QQuickWindow *window = app.window;
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *consent = window->findChild<QQuickItem *>("consentScreen");
        QVERIFY(consent);
        QTRY_VERIFY(consent->isVisible());
        QTest::qWait(300);  // colour animations and the first frames

        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        const QString folder = QDir(ARTIFACTS_DIR).filePath("consent-" + language + ".png");
        QDir().mkpath(ARTIFACTS_DIR);
        QVERIFY(shot.save(folder));

        // The title bar: 50 px of its own colour over the whole width.
        const int middle = shot.width() / 2;
        int barHeight = 0;
        while (barHeight < shot.height() && shot.pixelColor(middle, barHeight) == kTitleBarColor)
            ++barHeight;
        QCOMPARE(barHeight, 50);
        QCOMPARE(shot.pixelColor(shot.width() - 300, 25), kTitleBarColor);

        // The page background, beside the centred column.
        const QColor background = shot.pixelColor(12, 400);
        QVERIFY2(channelDistance(background, kWindowBackground) <= 10, qPrintable(background.name()));

        // The accept button lies at the end of the bottom row.
        auto *accept = window->findChild<QQuickItem *>("consentAccept");
        QVERIFY(accept);
        const QPointF centre = accept->mapToScene(QPointF(accept->width() / 2, accept->height() / 2));
        QCOMPARE(centre.x() < window->width() / 2, rightToLeft);
        // Disabled: dark grey, since the text does not fit.
        QCOMPARE(accept->isEnabled(), false);
        const QPointF edge = accept->mapToScene(QPointF(6, accept->height() / 2));
        QCOMPARE(shot.pixelColor(edge.toPoint()), QColor(0x2A, 0x2A, 0x2E));
    }
};

QTEST_MAIN(ConsentScreenshotsTest)
#include "tst_consent_screenshots.moc"
