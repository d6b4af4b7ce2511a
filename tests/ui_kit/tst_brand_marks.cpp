/*
 * Checks painted artwork by its pixels and its scaling by numbers: the grain, the backgrounds, the
 * marks, the wordmark and the gear's turn. The helpers paint into images that start transparent,
 * and the tests then sample, average or compare them. The program has two roles: main() normally
 * runs the tests, but with kPrintGrainHash as first argument it prints the grain's hash and exits.
 * The grain test starts this same executable in that second role to compare two processes.
 */
#include "ui_kit/brand_colors.h"
#include "ui_kit/brand_items.h"
#include "ui_kit/brand_painters.h"
#include "ui_kit/fonts.h"

#include <QCryptographicHash>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>

using namespace tovik;

namespace {

const char *const kPrintGrainHash = "--print-grain-hash";

// Hashes the grain row by row, width * 4 bytes each, so the texture must have four bytes a pixel:
// 1024 bytes a row at 256 wide.
QByteArray grainHash()
{
    const QImage &grain = grainTexture();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < grain.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(grain.constScanLine(y)), grain.width() * 4));
    return hash.result().toHex();
}

// The image starts transparent, so a spot the background failed to cover would show as alpha below
// 255.
QImage paintedBackground(BackgroundTone::Value tone, QSize size = {800, 600})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintAppBackground(painter, size, tone);
    return image;
}

// The mean over an area evens out single grain dots, which could tip a one-pixel check. QRect's
// bottom() and right() are the last row and column inside it, hence `<=`; an empty area would
// divide by zero.
double meanRed(const QImage &image, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qRed(image.pixel(x, y));
    }
    return sum / (area.width() * area.height());
}

template <typename Paint> QImage paintedMark(QSize size, Paint paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QSizeF(size));
    return image;
}

// For QRect(0, 0, 100, 100) the inside is 0 to 99 both ways, so a single tinted pixel at x = 100
// already fails.
bool transparentOutside(const QImage &image, const QRect &square)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!square.contains(x, y) && qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

}  // namespace

class TestBrandMarks : public QObject {
    Q_OBJECT

private slots:
    void grainIsTheSameInEveryRun()
    {
        const QImage &grain = grainTexture();
        QCOMPARE(grain.size(), QSize(256, 256));
        int dotted = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x)
                dotted += qAlpha(grain.pixel(x, y)) != 0;
        }
        // Guards against an empty texture, which would hash the same in every run; 1000 dots are
        // about 1.5 % of the 65536 pixels.
        QVERIFY2(dotted > 1000, qPrintable(QString::number(dotted)));

        // A second process is needed because calling grainTexture() twice here would not reveal a
        // seed that changes from run to run. trimmed() below takes off the newline that main()
        // prints.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPrintGrainHash)});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput().trimmed(), grainHash());
    }

    void flatBackgroundHasNoGlows()
    {
        const QImage flat = paintedBackground(BackgroundTone::Flat);
        const QImage plain = paintedBackground(BackgroundTone::Plain);
        QCOMPARE(paintedBackground(BackgroundTone::Settings), plain);

        // Near the bottom middle the gold glow is strongest and the vignette has not begun.
        const QRect glowArea(380, 520, 40, 30);
        // Flat must stay within one level of the base colour where Plain is more than ten levels
        // redder, so the two checks together prove that the glow exists and that Flat lacks it.
        const double base = qRed(brand::pageBase);
        QVERIFY2(meanRed(flat, glowArea) < base + 1, qPrintable(QString::number(meanRed(flat, glowArea))));
        QVERIFY2(meanRed(plain, glowArea) > base + 10, qPrintable(QString::number(meanRed(plain, glowArea))));
        // The vignette darkens the corners of both.
        QVERIFY(meanRed(flat, QRect(0, 580, 20, 20)) < base - 1);
    }

    void backgroundIsOpaqueBaseColourWithGrain()
    {
        const QImage flat = paintedBackground(BackgroundTone::Flat, {256, 256});
        const QRgb centre = flat.pixel(128, 128);
        QCOMPARE(qAlpha(centre), 255);
        // Four levels of leeway, since the centre pixel may carry a grain dot.
        QVERIFY(qAbs(qRed(centre) - qRed(brand::pageBase)) <= 4);
        QVERIFY(qAbs(qBlue(centre) - qBlue(brand::pageBase)) <= 4);
    }

    // The item shows the painted picture at its size, again after it is resized and its
    // tone changes.
    void backgroundItemShowsThePaintedPicture_data()
    {
        // `tone` is what the item starts with; `resized` and `retoned` are applied together after
        // the first picture was checked. The first row changes nothing and so checks that a
        // repeated grab stays the same.
        QTest::addColumn<int>("tone");
        QTest::addColumn<QSize>("resized");
        QTest::addColumn<int>("retoned");
        QTest::newRow("plain") << int(BackgroundTone::Plain) << QSize(640, 400) << int(BackgroundTone::Plain);
        QTest::newRow("flat, then smaller")
            << int(BackgroundTone::Flat) << QSize(500, 300) << int(BackgroundTone::Flat);
        QTest::newRow("then another tone")
            << int(BackgroundTone::Flat) << QSize(640, 400) << int(BackgroundTone::Plain);
    }
    void backgroundItemShowsThePaintedPicture()
    {
        QFETCH(int, tone);
        QFETCH(QSize, resized);
        QFETCH(int, retoned);
        QQuickWindow window;
        window.resize(640, 400);
        auto *background = new AppBackground(window.contentItem());
        background->setTone(BackgroundTone::Value(tone));
        background->setSize(QSizeF(640, 400));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window stays 640 x 400 while the item may shrink, so the grab is cropped to the
        // item. Both sides of the comparison go to RGB32 because QImage equality also looks at the
        // format.
        const auto shown = [&](QSize size) {
            return window.grabWindow().copy(QRect({0, 0}, size)).convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(shown({640, 400}),
                 paintedBackground(BackgroundTone::Value(tone), {640, 400}).convertToFormat(QImage::Format_RGB32));

        // Both changes come before the next grab, so that one frame has to show the new size and
        // the new tone.
        background->setSize(resized);
        background->setTone(BackgroundTone::Value(retoned));
        QCOMPARE(shown(resized),
                 paintedBackground(BackgroundTone::Value(retoned), resized).convertToFormat(QImage::Format_RGB32));
    }

    void marksUseTheSquareOfTheShorterSide()
    {
        // The square sits at the top left and isn't centred: 200 x 100 and 100 x 200 both give (0,
        // 0, 100, 100).
        const QImage tile = paintedMark({200, 100}, [](QPainter &p, QSizeF area) { paintLogoTile(p, area); });
        QVERIFY(transparentOutside(tile, QRect(0, 0, 100, 100)));
        QCOMPARE(tile.pixel(50, 50), QColor::fromRgba(brand::playMark).rgba());
        QCOMPARE(qAlpha(tile.pixel(20, 80)), 255);

        const QImage disc = paintedMark({100, 200}, [](QPainter &p, QSizeF area) { paintAvatarDisc(p, area); });
        QVERIFY(transparentOutside(disc, QRect(0, 0, 100, 100)));
        QCOMPARE(qAlpha(disc.pixel(50, 15)), 255);
        // The person is a hole: head and body show what lies below.
        QCOMPARE(qAlpha(disc.pixel(50, 36)), 0);
        QCOMPARE(qAlpha(disc.pixel(50, 75)), 0);
    }

    void wordmarkScalesAsAWhole()
    {
        // The expected values are fixed shares of the size: 0.42 * 42 = 17.64 for the font, 0.09 *
        // 42 = 3.78 for the spacing and 0.34 * 42 = 14.28 for the gap.
        const WordmarkMetrics metrics = wordmarkMetrics(42);
        QCOMPARE(metrics.glyphSize, 42.0);
        QVERIFY(qFuzzyCompare(metrics.fontPixelSize, 17.64));
        QVERIFY(qFuzzyCompare(metrics.letterSpacing, 3.78));
        QVERIFY(qFuzzyCompare(metrics.gap, 14.28));

        // Registered before the wordmarks are made, as their widths depend on the font.
        QVERIFY(registerUiKitFonts());
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Michroma")));
        Wordmark small;
        small.setSize(42);
        Wordmark large;
        large.setSize(84);
        QCOMPARE(small.implicitHeight(), 42.0);
        // A lower bound for glyph, gap and five letters at 0.6 of the font size each: 42 + 14.28 +
        // 52.92 = 109.2.
        QVERIFY(small.implicitWidth() > 42 + 14.28 + 5 * 17.64 * 0.6);
        QVERIFY(qAbs(large.implicitWidth() - 2 * small.implicitWidth()) < 0.01);
    }

    void settingsGearSettlesSlowly()
    {
        QCOMPARE(settingsGearTurn(0), 0.0);
        QVERIFY(qFuzzyCompare(settingsGearTurn(1), 1.0));
        // A quarter of the way in, more than 60 % of the turn is done, so the rest is spread over
        // the remaining three quarters.
        QVERIFY(settingsGearTurn(0.25) > 0.6);

        SettingsGearButton gear;
        QCOMPARE(gear.size(), 30.0);
        gear.setAnimation(0.5);
        // Progress maps to degrees through the same curve: the turn's share at 0.5 times 360.
        QVERIFY(qFuzzyCompare(gear.rotation(), 360 * settingsGearTurn(0.5)));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Must come before qExec(), which would reject the flag as an unknown option.
    if (argc > 1 && qstrcmp(argv[1], kPrintGrainHash) == 0) {
        std::printf("%s\n", grainHash().constData());
        return 0;
    }
    TestBrandMarks test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_brand_marks.moc"
