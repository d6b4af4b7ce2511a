// Starts the real player under the test X server and looks at its window.
#include "support/test_support.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT

    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // The top-level window of that title and the player's window class, from
    // the X server's window tree ("WxH+X+Y" after the names).
    static std::optional<Geometry> findWindow(const QString &title)
    {
        QProcess info;
        info.start("xwininfo", {"-root", "-tree"});
        if (!info.waitForFinished(5000))
            return std::nullopt;
        const QRegularExpression line('"' + QRegularExpression::escape(title)
                                      + "\": \\(\"tovik-player\".*\\)\\s+(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)");
        const auto m = line.match(QString::fromUtf8(info.readAllStandardOutput()));
        if (!m.hasMatch())
            return std::nullopt;
        return Geometry{m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(), m.captured(2).toInt()};
    }

private slots:
    void opensTheTitledWindowFilledWithItsBackground()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        tovik::test::TestHome home;
        QProcess player;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path());
        env.remove("QT_QPA_PLATFORM");
        player.setProcessEnvironment(env);
        player.start(PLAYER_BINARY, {});
        QVERIFY(player.waitForStarted());

        std::optional<Geometry> window;
        // The window may be found while still being sized and mapped.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         window = findWindow("Tovik Player");
                         return window && window->width == 1280;
                     },
                     20000),
                 window ? qPrintable(QString::number(window->width)) : "no window");
        QCOMPARE(window->width, 1280);
        QCOMPARE(window->height, 720);

        // The first frames follow once the root application is built.
        QImage shot;
        const bool drawn = QTest::qWaitFor(
            [&] {
                shot = QGuiApplication::primaryScreen()
                           ->grabWindow(0, window->x, window->y, window->width, window->height)
                           .toImage();
                return shot.pixelColor(640, 25) == QColor(0x0B, 0x0B, 0x0E);
            },
            10000);
        // The title bar over the top, the first page on the background below it
        // (its grain and vignette shade the base colour a little).
        QVERIFY2(drawn, qPrintable(shot.pixelColor(640, 25).name()));
        const QColor corner = shot.pixelColor(20, 700);
        QVERIFY2(std::abs(corner.red() - 0x0A) <= 10 && std::abs(corner.green() - 0x08) <= 10
                     && std::abs(corner.blue() - 0x06) <= 10,
                 qPrintable(corner.name()));

        player.terminate();
        QVERIFY(player.waitForFinished(5000));
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
