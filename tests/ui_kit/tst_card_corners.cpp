/*
 * Draws cards and a strip in a real window and compares chosen pixels of a grab with the colours
 * expected there. The page behind them is magenta, so magenta at a point means that nothing covers
 * it. The card test gets its one-colour picture from a PictureServer of its own and must wait for
 * it to be shown before grabbing. The settings are shared by the tests, so init() puts the picture
 * settings and the loader back before each one.
 */
#include "kit_fixture.h"
#include "picture_server.h"
#include "ui_kit/image_loader.h"

#include <QDir>
#include <QtQml/qqmlextensionplugin.h>

// Links the plugin in statically; without it `import Tovik.UiKit` in the scenes would find no
// types. The macro has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)

using namespace tovik;
using test::PictureServer;

namespace {

// Opposite colours on purpose: they differ by 255 in each channel, so an even blend is the grey
// 0x80, far from both.
constexpr QRgb kBackground = 0xffff00ff;
constexpr QRgb kFilling = 0xff00ff00;

// The tolerance holds for each channel by itself and includes its limit: for 0x80 wanted, 0x76
// passes and 0x75 doesn't. Alpha is ignored.
bool near(QRgb seen, QRgb wanted, int tolerance = 10)
{
    return std::abs(qRed(seen) - qRed(wanted)) <= tolerance && std::abs(qGreen(seen) - qGreen(wanted)) <= tolerance
        && std::abs(qBlue(seen) - qBlue(wanted)) <= tolerance;
}

QString describe(QRgb colour)
{
    return QColor::fromRgb(colour).name();
}

// Kept under the build folder's test artifacts for people to look at.
void keep(const QImage &shot, const QString &name)
{
    QVERIFY(QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR)));
    QVERIFY(shot.save(QDir(QStringLiteral(TOVIK_ARTIFACTS_DIR)).filePath(name)));
}

// Matches the start of the class name because the QML engine adds a suffix of its own to the names
// of QML types. An item without a `shown` property counts as not shown. `card` must not be null.
bool pictureShown(QQuickItem *card)
{
    const QList<QQuickItem *> items = card->findChildren<QQuickItem *>();
    return std::any_of(items.begin(), items.end(), [](QQuickItem *item) {
        return QByteArray(item->metaObject()->className()).startsWith("RemoteImage")
            && item->property("shown").toBool();
    });
}

// Each point of the window's picture in its colour.
void expectColours(const QImage &shot, const QList<std::pair<QPoint, QRgb>> &points)
{
    // Stops at the first wrong point. QVERIFY2 returns from this helper only, so the calling test
    // is marked as failed but runs on.
    for (const auto &[point, colour] : points) {
        const QRgb seen = shot.pixel(point);
        QVERIFY2(near(seen, colour),
                 qPrintable(QStringLiteral("(%1, %2) is %3, not %4")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(describe(seen), describe(colour))));
    }
}

}  // namespace

// The rounded shapes of the cards and the faded ends of a strip, as the real window draws them.
class TestCardCorners : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function. The loader is emptied so that a picture from an earlier test
    // can't stand in for one this test should fetch.
    void init()
    {
        ImageLoader::instance().clear();
        m_settings.set(QStringLiteral("dataSaver"), false);
        m_settings.set(QStringLiteral("loadPosters"), true);
    }

    void postersAreCutRoundAtTheirCorners()
    {
        // Declared before the view, so the view is destroyed first, while its server still exists.
        PictureServer server;
        test::KitView view;
        QVERIFY(view.show(
            QStringLiteral("Rectangle { color: '#ff00ff'; property string address: '%1'\n"
                           "PosterCard { objectName: 'poster'; x: 20; y: 20; width: 200; height: 300\n"
                           "    item: ({ name: 'Film', logo: parent.address, rating: '' }) }\n"
                           "LandscapePosterCard { objectName: 'landscape'; x: 240; y: 20; cardWidth: 240; height: 150\n"
                           "    item: ({ name: 'Rail', logo: parent.address }) } }")
                .arg(server.address("/poster.png"))));
        // The window being exposed doesn't mean that the pictures are in. QTRY_VERIFY keeps the
        // event loop turning, which the server in this same thread needs to answer.
        for (const char *card : {"poster", "landscape"}) {
            QTRY_VERIFY(pictureShown(view.find(card)));
        }
        const QImage shot = view.view().grabWindow();
        keep(shot, QStringLiteral("ui_kit_card_corners.png"));
        // The points next to the arc follow from its centre. For the poster card that is (38, 38):
        // pixel (24, 24) lies about 19.1 away, beyond the radius of 18, and (27, 27) about 14.8,
        // inside it. For the rail card's (256, 38), pixel (245, 27) is about 14.8 away, within 16.
        const QRgb poster = PictureServer::kPosterColor;
        // The poster card, 200 x 300 at (20, 20), radius 18: its four corners show what lies
        // below, the edges and the inside of the arc its picture.
        expectColours(shot,
                      {{{21, 21}, kBackground},
                       {{218, 21}, kBackground},
                       {{21, 318}, kBackground},
                       {{218, 318}, kBackground},
                       {{24, 24}, kBackground},
                       {{27, 27}, poster},
                       {{120, 21}, poster},
                       {{21, 120}, poster},
                       {{218, 120}, poster}});
        // The rail card, 240 x 146 at (240, 22), radius 16.
        expectColours(shot,
                      {{{241, 23}, kBackground},
                       {{478, 23}, kBackground},
                       {{241, 166}, kBackground},
                       {{478, 166}, kBackground},
                       {{245, 27}, poster},
                       {{360, 23}, poster},
                       {{241, 95}, poster}});
    }

    void aStripFadesOutAtBothEnds()
    {
        test::KitView view;
        QVERIFY(view.show(QStringLiteral(
            "Item { Rectangle { id: page; width: 900; height: 700; color: '#ff00ff' }\n"
            "AutoScrollStrip { x: 0; y: 20; width: 600; height: 100; itemCount: 12; itemExtent: 100; speed: 0\n"
            "    rowInset: 0; backdrop: page\n"
            "    itemBuilder: Component { Rectangle { property int itemIndex; width: 100; height: 100;"
            " color: '#00ff00' } } } }")));
        // Speed 0 is meant to keep the row still for the grab, and twelve items of 100 make it
        // 1200 wide, more than the strip's 600, so the filling reaches both ends.
        const QImage shot = view.view().grabWindow();
        keep(shot, QStringLiteral("ui_kit_strip_ends.png"));
        // Clear at the edges, full from 4 % to 94 % of the width; half way up each ramp, half.
        const QRgb halfway = qRgb(0x80, 0x80, 0x80);
        // On 600 pixels the left ramp ends at 24 and the right one starts at 564, which puts their
        // middles at 12 and 582. Row 70 is the middle of the strip, which spans 20 to 120.
        expectColours(shot,
                      {{{0, 70}, kBackground},
                       {{599, 70}, kBackground},
                       {{30, 70}, kFilling},
                       {{300, 70}, kFilling},
                       {{560, 70}, kFilling},
                       {{12, 70}, halfway},
                       {{582, 70}, halfway}});
    }

private:
    // Lives as long as the test object, so a setting changed in one test carries over unless
    // init() sets it again.
    test::KitSettings m_settings;
};

// Creates the application before the test object, so m_settings is built with an application in
// place.
QTEST_MAIN(TestCardCorners)
#include "tst_card_corners.moc"
