// Right-to-left texts that begin with a Latin name read right to left in the
// real window: the name stands at the right end of its line, the bracket that
// closes it stays with it, and the colon after it follows it to the left.
#include "app/navigator.h"
#include "app_test_support.h"
#include "app_window_helpers.h"
#include "core/translator.h"

#include <QGlyphRun>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextLayout>
#include <QtTest>

using namespace tovik;

namespace {

// The shown text item whose text is `text`.
QQuickItem *textItem(QQuickItem *root, const QString &text)
{
    if (root->isVisible() && root->inherits("QQuickText") && root->property("text").toString() == text)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = textItem(child, text))
            return found;
    }
    return nullptr;
}

// Where each character of the item's first line is drawn, laid out as the
// item lays it out (its font, width and wrapping).
struct DrawnLine {
    QList<qreal> xs;  // by position in the text: where its glyph starts; -1 off the line
};

DrawnLine drawnFirstLine(QQuickItem *item)
{
    const QString text = item->property("text").toString();
    QTextLayout layout(text, item->property("font").value<QFont>());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(item->width());
    layout.endLayout();
    DrawnLine drawn{QList<qreal>(text.size(), -1)};
    for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i) {
        // The glyphs drawn for this one character, wherever the bidi algorithm put them.
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        if (!runs.isEmpty() && !runs.first().positions().isEmpty())
            drawn.xs[i] = runs.first().positions().first().x();
    }
    return drawn;
}

}  // namespace

class ReadingOrderTest : public QObject {
    Q_OBJECT

    test::TestSettings m_settings;

    // In `item`, `name` reads left to right with nothing between its letters,
    // stands right of the rest of the line, and the character after it (a
    // colon or a blank) stands left of it.
    static QString nameFault(QQuickItem *item, const QString &name)
    {
        const QString text = item->property("text").toString();
        const qsizetype start = text.indexOf(name);
        if (start < 0)
            return QStringLiteral("\"%1\" is not in \"%2\"").arg(name, text);
        const DrawnLine line = drawnFirstLine(item);
        for (qsizetype i = start + 1; i < start + name.size(); ++i) {
            if (line.xs[i] <= line.xs[i - 1])
                return QStringLiteral("\"%1\" of \"%2\" is drawn left of the letter before it")
                    .arg(QString(name.at(i - start)), name);
        }
        const qreal nameLeft = line.xs[start];
        for (qsizetype i = start + name.size(); i < text.size(); ++i) {
            const bool shows = !text.at(i).isSpace() && text.at(i).category() != QChar::Other_Format;
            if (line.xs[i] >= 0 && shows && line.xs[i] > nameLeft)
                return QStringLiteral("\"%1\" after \"%2\" is drawn right of it").arg(QString(text.at(i)), name);
        }
        return {};
    }

private slots:
    void cleanup() { Translator::instance().setLanguage(QStringLiteral("en")); }

    void latinNamesInRightToLeftPages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        for (const char *language : {"ar", "he"}) {
            QTest::addRow("%s consent", language) << language << "consent_player_does_not_provide_host"
                                                  << "Tovik Player";
            QTest::addRow("%s stream format", language) << language << "format_hls_m3u8_pieces_stands_up"
                                                        << "HLS (.m3u8)";
        }
    }
    void latinNamesInRightToLeftPages()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, name);
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        Translator::instance().setLanguage(language);
        const bool onConsent = key.startsWith("consent_");
        SettingsService::instance().setValue(setting::consentVersion, QVariant::fromValue<qint64>(onConsent ? 0 : 1));
        addAppRoutes(Navigator::instance());

        test::AppWindow app;
        QVERIFY(app.open([](QQuickWindow &window) { window.resize(1280, 720); }));
        QVERIFY(QTest::qWaitForWindowExposed(app.window));
        if (!onConsent)
            Navigator::instance().push(route::settingsStreamFormat);
        QQuickItem *item = nullptr;
        QTRY_VERIFY2((item = textItem(app.window->contentItem(), tovik::tr(key))), qPrintable(key));

        // The paragraph starts at the right: its first line ends at the item's right edge.
        QTRY_COMPARE(item->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        const QRectF drawn = item->mapRectToScene(item->boundingRect());
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        QVERIFY2(qAbs(drawn.right() - box.right()) < 1, qPrintable(key));

        const QString fault = nameFault(item, name);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(test::keepShot(*app.window, ARTIFACTS_DIR, "reading-order-" + language + "-" + key));
        Navigator::instance().closeToFirst();
    }
};

QTEST_MAIN(ReadingOrderTest)
#include "tst_reading_order.moc"
