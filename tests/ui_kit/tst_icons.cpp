/*
 * Checks the SVG documents that the icon functions build, first as text and then as pictures. The
 * text tests compare whole documents, so attribute order, letter case and number format all count.
 * The drawing test collects the documents as data rows, reads their path data with a small grammar
 * check, renders them and looks for the expected colour in the pixels. The last test covers the
 * cache that keeps rendered pictures by document and size.
 */
#include "ui_kit/brand_colors.h"
#include "ui_kit/icons.h"
#include "ui_kit/svg_raster_cache.h"

#include <QRegularExpression>
#include <QTest>

using namespace tovik;

namespace {

const QString kRoot24 = QStringLiteral("<svg viewBox=\"0 0 24 24\" xmlns=\"http://www.w3.org/2000/svg\">");
// Differs from white and from the fixed icon colours used below, so a drawn icon shows whether it
// took the ambient colour or kept its own.
const QColor kAmbient = QColor(0x30, 0x80, 0xc0);

// The renderer skips some faults in path data silently, so the data is also
// read here by the grammar: a command letter, then whole groups of numbers.
QString pathDataFault(const QString &data)
{
    // How many numbers one group of each command takes. Lookups use the upper case letter, so
    // relative commands share these entries.
    static const QHash<QChar, int> arity = {{'M', 2}, {'L', 2}, {'H', 1}, {'V', 1}, {'C', 6},
                                            {'S', 4}, {'Q', 4}, {'T', 2}, {'A', 7}, {'Z', 0}};
    // Anchored, because it is matched against the rest of the data at the current position. It
    // stops at a second point or a sign, so compact data splits properly: "0.5.5" reads as 0.5 and
    // .5, and "1-2" as 1 and -2.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    QChar command;
    int numbers = 0;
    // Judges the command that is ending, so it has to run at the next letter and once more at the
    // end of the data. In "M1 1L2Z" the Z closes an L that has one number, which gives "L with 1
    // numbers". Before the first command there is nothing to judge.
    auto closeCommand = [&]() -> QString {
        if (command.isNull())
            return {};
        const int wanted = arity.value(command.toUpper());
        // Several groups may follow one letter: "m15.5 15.5 4.5 4.5" has 4 numbers for an arity of
        // 2 and passes. Z must have none, and it is tested apart because a remainder by 0 is
        // undefined.
        const bool complete = wanted == 0 ? numbers == 0 : numbers > 0 && numbers % wanted == 0;
        return complete ? QString() : QStringLiteral("%1 with %2 numbers").arg(command).arg(numbers);
    };
    qsizetype at = 0;
    while (at < data.size()) {
        const QChar c = data.at(at);
        if (c.isSpace() || c == QLatin1Char(',')) {
            ++at;
        } else if (arity.contains(c.toUpper())) {
            if (const QString fault = closeCommand(); !fault.isEmpty())
                return fault;
            // Path data has to begin with a move, absolute or relative.
            if (command.isNull() && c.toUpper() != QLatin1Char('M'))
                return QStringLiteral("starts with %1").arg(c);
            command = c;
            numbers = 0;
            ++at;
        } else {
            const QRegularExpressionMatch match = number.match(QStringView(data).mid(at));
            // Catches unknown letters as well as numbers ahead of the first command. In "M1 1L2
            // 2Lx 3 3Z" the x is neither a command nor a number, so the result is "unexpected 'x'
            // at 9".
            if (!match.hasMatch() || command.isNull())
                return QStringLiteral("unexpected '%1' at %2").arg(c).arg(at);
            ++numbers;
            // A match holds at least one digit, so the position moves forward and the loop ends.
            at += match.capturedLength();
        }
    }
    return closeCommand();
}

int pixelsOfColour(const QImage &image, const QColor &colour)
{
    // rgb() sets alpha to 255, so the blended, partly transparent pixels at the edge of a shape
    // are not counted.
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == wanted)
                ++count;
        }
    }
    return count;
}

}  // namespace

class TestIcons : public QObject {
    Q_OBJECT

private slots:
    void colorToHexDropsAlpha_data()
    {
        QTest::addColumn<QRgb>("argb");
        QTest::addColumn<QString>("text");
        QTest::newRow("accent") << QRgb(0xFFFFC46B) << "#ffc46b";
        QTest::newRow("alpha lost") << QRgb(0x80000000) << "#000000";
        QTest::newRow("leading zeros kept") << QRgb(0xFF0A0806) << "#0a0806";
        QTest::newRow("transparent white") << QRgb(0x00FFFFFF) << "#ffffff";
    }
    void colorToHexDropsAlpha()
    {
        QFETCH(QRgb, argb);
        QFETCH(QString, text);
        QCOMPARE(colorToHex(QColor::fromRgba(argb)), text);
    }

    void pathIconWritesOnePathPerPiece()
    {
        // The bar separates pieces and does not appear in the result; both paths carry the same
        // fill.
        QCOMPARE(pathIcon(QStringLiteral("M1 1H4V4Z|M6 6H9V9Z"), QColor::fromRgba(0xFFFF1F3D)),
                 kRoot24
                     + "<path fill=\"#ff1f3d\" fill-rule=\"evenodd\" d=\"M1 1H4V4Z\"/>"
                       "<path fill=\"#ff1f3d\" fill-rule=\"evenodd\" d=\"M6 6H9V9Z\"/></svg>");
    }

    void themedPathIconIsPathIconInTheAmbientColour()
    {
        const QString paths = QStringLiteral("M1 1H4V4Z|M6 6H9V9Z");
        QCOMPARE(resolveAmbientColor(themedPathIcon(paths), Qt::gray), pathIcon(paths, Qt::gray));
        // An invalid ambient colour falls back to white.
        QCOMPARE(resolveAmbientColor(themedPathIcon(paths), QColor()), pathIcon(paths, Qt::white));
    }

    void themedStrokeIconTakesTheAmbientColourAlsoInItsBody()
    {
        QCOMPARE(
            resolveAmbientColor(themedStrokeIcon(QStringLiteral("<rect fill=\"CURRENT\"/>")), QColor(0x80, 0x80, 0x80)),
            QStringLiteral("<svg viewBox=\"0 0 24 24\" xmlns=\"http://www.w3.org/2000/svg\" fill=\"none\" "
                           "stroke=\"#808080\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
                           "<rect fill=\"#808080\"/></svg>"));
    }

    void strokeSvgIconWritesTheStrokeBeforeTheRootsAttributes_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("widthText");
        // A negative width is a mark for this test alone: it selects the call without a width
        // argument, which has to write 2.1.
        QTest::newRow("default") << -1.0 << "2.1";
        // Whole widths keep one decimal, so 2 is written as "2.0".
        QTest::newRow("whole number") << 2.0 << "2.0";
        QTest::newRow("shield") << 1.8 << "1.8";
    }
    void strokeSvgIconWritesTheStrokeBeforeTheRootsAttributes()
    {
        QFETCH(double, width);
        QFETCH(QString, widthText);
        const QString document = QStringLiteral("<svg viewBox=\"0 0 32 32\"><path d=\"M1 1l3 3\"/></svg>");
        const QColor gold = QColor::fromRgba(brand::gold);
        const QString icon = width < 0 ? strokeSvgIcon(document, gold) : strokeSvgIcon(document, gold, width);
        // The stroke attributes go straight after "<svg", and the document's own viewBox follows
        // unchanged.
        QCOMPARE(icon,
                 QStringLiteral("<svg fill=\"none\" stroke=\"#e9a23b\" stroke-width=\"%1\" stroke-linecap=\"round\" "
                                "stroke-linejoin=\"round\" viewBox=\"0 0 32 32\"><path d=\"M1 1l3 3\"/></svg>")
                     .arg(widthText));
    }

    void settingsStrokeIconIsFixedWhiteIn32Units()
    {
        QCOMPARE(
            settingsStrokeIcon(QStringLiteral("<path d=\"M6 9h20\"/>")),
            QStringLiteral("<svg viewBox=\"0 0 32 32\" xmlns=\"http://www.w3.org/2000/svg\" fill=\"none\" "
                           "stroke=\"#FFFFFF\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
                           "<path d=\"M6 9h20\"/></svg>"));
    }

    void sectionIconsAreOnePathInTheAccent_data()
    {
        QTest::addColumn<QString>("key");
        for (const char *key : {"live", "movies", "series", "settings", "brand"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void sectionIconsAreOnePathInTheAccent()
    {
        QFETCH(QString, key);
        const QString icon = sectionIcon(key);
        QVERIFY(icon.startsWith(kRoot24));
        QCOMPARE(icon.count(QStringLiteral("<path ")), 1);
        QCOMPARE(icon.count(QStringLiteral("fill=\"#ffc46b\"")), 1);
        // The template's placeholder word must have been replaced by the path.
        QVERIFY(!icon.contains(QStringLiteral("BODY")));
    }

    void unknownSectionKeysGetTheBrandTile()
    {
        QCOMPARE(sectionIcon(QStringLiteral("brand")), sectionIcon(QString()));
        QVERIFY(sectionIcon(QStringLiteral("brand")).contains(QStringLiteral("M9.6 16.3L16.6 12L9.6 7.7Z")));
        const QStringList keys = {"live", "movies", "series", "settings", "brand"};
        // A set drops equal documents. If one of the section keys fell through to the brand tile,
        // it would hold 4 entries instead of 5.
        QSet<QString> documents;
        for (const QString &key : keys)
            documents.insert(sectionIcon(key));
        QCOMPARE(documents.size(), keys.size());
    }

    // Draws every document and finds its colour, so a typo in path data that
    // stops the renderer (or draws nothing) fails here.
    void everyIconDrawsInItsColour_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QColor>("colour");

        const QColor white = Qt::white;
        // Expected colour by icon name. Icons listed with kAmbient follow the colour passed in;
        // the others keep their own whatever the ambient colour is. A new named icon needs an
        // entry here.
        const QHash<QString, QColor> namedColours = {
            {"refresh", white},   {"heartOutline", white},   {"heartFilled", QColor(0xFF, 0x1F, 0x3D)},
            {"trash", white},     {"back", white},           {"close", kAmbient},
            {"tv", kAmbient},     {"chevronDown", kAmbient}, {"chevron", kAmbient},
            {"pause", kAmbient},  {"play", kAmbient},        {"multiView", kAmbient},
            {"search", kAmbient}, {"strokeBack", kAmbient},  {"playCircle", kAmbient},
            {"broom", white},     {"trashOutline", white},
        };
        for (const NamedIcon &icon : namedIcons()) {
            const QString name = QString::fromLatin1(icon.name);
            // Without this check a missing name would give an invalid colour, and the row would
            // fail later with a misleading pixel count.
            QVERIFY2(namedColours.contains(name), qPrintable("no colour expected for " + name));
            QTest::newRow(icon.name) << resolveAmbientColor(icon.document(), kAmbient) << namedColours.value(name);
        }
        for (const char *key : {"live", "movies", "series", "settings", "brand"})
            QTest::addRow("section %s", key)
                << sectionIcon(QString::fromLatin1(key)) << QColor::fromRgba(brand::accent);
        QTest::newRow("shieldCheck") << shieldCheckIcon(kAmbient) << kAmbient;
        QTest::newRow("appIconGlyph") << appIconGlyph() << QColor::fromRgba(brand::gold);
    }
    void everyIconDrawsInItsColour()
    {
        QFETCH(QString, document);
        QFETCH(QColor, colour);
        // The leading space keeps attributes that merely end in d, such as id, from being taken
        // for path data.
        static const QRegularExpression pathData(QStringLiteral("\\sd=\"([^\"]*)\""));
        for (const QRegularExpressionMatch &match : pathData.globalMatch(document)) {
            const QString fault = pathDataFault(match.captured(1));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        // Any warning logged while drawing fails the row, so this has to be set before renderSvg()
        // runs.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const int side = 96;
        const QImage image = renderSvg(document, side);
        QVERIFY(!image.isNull());
        // At least a fiftieth of the picture must show the colour: 96 * 96 / 50 is 184 in whole
        // numbers, so 185 pixels are enough and a stray dot is not.
        QVERIFY2(pixelsOfColour(image, colour) > side * side / 50,
                 qPrintable(QStringLiteral("%1 pixels of the colour").arg(pixelsOfColour(image, colour))));
        // Nothing is drawn in any other opaque colour.
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Partly transparent pixels are let through, since smoothed edges may be rounded
                // to a slightly different colour.
                if (qAlpha(pixel) == 255 && pixel != colour.rgb())
                    QFAIL(qPrintable(QStringLiteral("opaque pixel %1 at %2,%3").arg(pixel, 8, 16).arg(x).arg(y)));
            }
        }
    }

    void pathDataGrammarFindsTypos_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("sound");
        QTest::newRow("lines") << "M1 1L2 2 3 3Z" << true;
        QTest::newRow("compact relative") << "m15.5 15.5 4.5 4.5" << true;
        QTest::newRow("arc") << "M12 3.9A8.1 8.1 0 1 1 4.99 7.95Z" << true;
        QTest::newRow("letter in number") << "M1 1L2 2Lx 3 3Z" << false;
        QTest::newRow("number missing") << "M1 1L2Z" << false;
        // The arc has 6 numbers where a group needs 7.
        QTest::newRow("arc short") << "M1 1A2 2 0 0 1 3Z" << false;
        QTest::newRow("no move first") << "L1 1" << false;
    }
    void pathDataGrammarFindsTypos()
    {
        QFETCH(QString, data);
        QFETCH(bool, sound);
        QCOMPARE(pathDataFault(data).isEmpty(), sound);
    }

    void rasterCacheKeepsOnePicturePerDocumentAndSize()
    {
        SvgRasterCache cache;
        const QString document = closeIcon();
        const QImage first = cache.image(document, 40);
        QCOMPARE(first.size(), QSize(40, 40));
        // Copies of a QImage share their cacheKey() until one is changed, so equal keys mean the
        // stored picture came back and was not drawn again.
        QCOMPARE(cache.image(document, 40).cacheKey(), first.cacheKey());
        QVERIFY(cache.image(document, 41).cacheKey() != first.cacheKey());
        // The colour is part of the document text, so recolouring an icon makes a separate entry.
        QVERIFY(cache.image(resolveAmbientColor(document, Qt::gray), 40).cacheKey() != first.cacheKey());
        // A side of 0 gives a null image.
        QVERIFY(cache.image(document, 0).isNull());
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
