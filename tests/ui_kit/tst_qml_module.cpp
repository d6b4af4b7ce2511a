/*
 * Loads the kit's QML module into a bare engine, without a window, and checks what QML code gets
 * from it: that the types load, that the singletons are the objects the C++ side uses, and that
 * texts, settings, colours and icons follow their sources. Each test builds its objects through
 * create(), which keeps them alive until cleanup(). The settings service and the translator are
 * shared by the whole process, so tests put back the values they change. Icons are checked by
 * painting them into an image and reading its pixels.
 */
#include "core/preferences_store.h"
#include "core/setting_values.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"
#include "ui_kit/brand_items.h"
#include "ui_kit/fonts.h"
#include "ui_kit/icon_theme.h"
#include "ui_kit/svg_icon.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <memory>

// The module is compiled into the binary as a plugin; this reference keeps the linker from
// dropping it.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)

using namespace tovik;

namespace {

// Painted columns of the icon's middle row, split into its left and right halves.
std::pair<int, int> paintedHalves(SvgIcon &icon)
{
    // The icon is painted straight into an image of its own size, so no window or scene is needed.
    // The image must be cleared first, as a new QImage holds random memory.
    QImage image(int(icon.width()), int(icon.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter);
    painter.end();
    int left = 0;
    int right = 0;
    const int row = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        // Counts only pixels more than half opaque, so the faint edges left by smoothing do not
        // make a half look painted.
        if (qAlpha(image.pixel(x, row)) > 128)
            (x < image.width() / 2 ? left : right) += 1;
    }
    return {left, right};
}

}  // namespace

class TestQmlModule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The module's files are compiled into the resources under this path; without it the
        // import in create() would depend on the engine's default paths.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_store = std::make_unique<PreferencesStore>(m_home.filePath(QStringLiteral("preferences.json")));
        SettingsService::instance().loadSettings(*m_store, m_secure);

        // Both languages hold the same two keys with different words, so a test can tell which
        // language a text came from. The count has its {0} at different places in the two.
        test::writeFile(m_home.filePath(QStringLiteral("en.json")),
                        R"({"uikit_test_greeting": "Hello", "uikit_test_count_0": "{0} left"})");
        test::writeFile(m_home.filePath(QStringLiteral("de.json")),
                        R"({"uikit_test_greeting": "Hallo", "uikit_test_count_0": "noch {0}"})");
        Translator::setAssetsDirectory(m_home.path());
        // The files and the directory have to be in place before a language is chosen, since the
        // texts are to come from them.
        Translator::instance().setLanguage(QStringLiteral("en"));
        QVERIFY(registerUiKitFonts());
    }

    void cleanup()
    {
        // Destroying the objects first keeps their bindings from running again when the language
        // is set back. This also happens after a failed test, so the next one starts in English.
        m_objects.clear();
        Translator::instance().setLanguage(QStringLiteral("en"));
    }

    void everyTypeOfTheModuleLoads_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("AppLogoMark") << "AppLogoMark { size: 22 }";
        QTest::newRow("AvatarDisc") << "AvatarDisc { size: 36 }";
        QTest::newRow("Wordmark") << "Wordmark { size: 42 }";
        QTest::newRow("AppBackground") << "AppBackground { tone: BackgroundTone.Flat }";
        QTest::newRow("GrainLayer") << "GrainLayer {}";
        QTest::newRow("SettingsGearButton") << "SettingsGearButton { animation: 0.5 }";
        QTest::newRow("AppIconGlyph") << "AppIconGlyph { size: 42 }";
        QTest::newRow("KitIcon") << "KitIcon { name: \"refresh\" }";
        QTest::newRow("DockDivider") << "DockDivider {}";
        QTest::newRow("PictureFallback") << "PictureFallback { width: 100; height: 60 }";
        QTest::newRow("SvgIcon") << "SvgIcon { svg: Icons.pathIcon(\"M1 1H9V9Z\", Theme.gold) }";
    }
    void everyTypeOfTheModuleLoads()
    {
        QFETCH(QString, source);
        // A type can load and still warn about a broken binding or a missing property. With this
        // any warning fails the row.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QObject *object = create(source);
        QVERIFY(object);
    }

    void singletonsAreTheCoreInstances()
    {
        QObject *object = create(
            QStringLiteral("QtObject { property QtObject l10n: Translator; property QtObject settings: Settings; "
                           "property real scale: Theme.uiScale; property string close: Icons.named(\"refresh\") }"));
        QVERIFY(object);
        // The addresses are compared, not the contents: a second instance made for QML would look
        // the same but would miss changes made from C++.
        QCOMPARE(object->property("l10n").value<QObject *>(), &Translator::instance());
        QCOMPARE(object->property("settings").value<QObject *>(), &SettingValues::of(SettingsService::instance()));
        QCOMPARE(object->property("scale").toDouble(), 1.0);
        QVERIFY(object->property("close").toString().startsWith(QStringLiteral("<svg ")));
    }

    // A binding follows the setting it reads; nothing QML reaches in the kit's
    // singletons gives the parental PIN.
    void settingsFollowTheirKeysAndThePinIsOutOfReach()
    {
        // The PIN gets a known value first, otherwise the search for it below would find nothing
        // even if it were readable.
        QVERIFY(SettingsService::instance().setValue(setting::parentalPin, QStringLiteral("4821")));
        // Three ways to the PIN are tried: a property of its own name, the general read and write
        // functions, and a walk over the singletons that turns each value into text and looks for
        // the digits. A hit is recorded as singleton and key, so a failure names the place.
        QObject *reader = create(QStringLiteral(R"(QtObject {
            property bool glow: Settings.glowCatalog
            property real blur: Settings.detailBlur
            property var pin: Settings.parentalPin
            readonly property var readers: [typeof Settings.getString, typeof Settings.stringValue,
                                            typeof Settings.setValue, typeof Settings.value]
            readonly property var holders: {
                const found = []
                const objects = { Settings, ParentalPin, Images, Theme, ControlRules, Translator, KeyboardFocus, UiKit, Icons,
                                  LanguageFlags }
                for (const name in objects) {
                    for (const key in objects[name]) {
                        const value = objects[name][key]
                        if (typeof value !== "function" && String(value).indexOf("4821") >= 0)
                            found.push(name + "." + key)
                    }
                }
                return found
            }
        })"));
        QVERIFY(reader);
        // A property that does not exist is undefined in QML, which arrives here as an invalid
        // QVariant.
        QCOMPARE(reader->property("pin"), QVariant());
        for (const QVariant &reader : reader->property("readers").toList())
            QCOMPARE(reader.toString(), QStringLiteral("undefined"));
        QCOMPARE(reader->property("holders").toStringList(), QStringList());

        QVERIFY(reader->property("glow").toBool());
        QVERIFY(SettingsService::instance().setValue(setting::glowCatalog, false));
        QVERIFY(SettingsService::instance().setValue(setting::detailBlur, 8.0));
        // The change may reach QML through the event loop, so the test waits for the first value.
        // The second was set before the wait and is then expected to be there too.
        QTRY_VERIFY(!reader->property("glow").toBool());
        QCOMPARE(reader->property("blur").toDouble(), 8.0);
        QVERIFY(SettingsService::instance().setValue(setting::glowCatalog, true));
        QVERIFY(SettingsService::instance().setValue(setting::detailBlur, 0.0));
        // Puts back the stored values, the PIN included, because the settings service outlives
        // this test. The wait after it lets the binding follow back as well.
        QVERIFY(SettingsService::instance().setValue(setting::parentalPin, QString()));
        QTRY_VERIFY(reader->property("glow").toBool());
    }

    // A named colour is the very colour its QML spelling gave, to the last bit Qt keeps: an alpha
    // fraction rounded to bytes would draw texts and lines a shade off. The row is the name.
    void themeColoursAreTheirSpellings_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("activeGold") << "\"#DE9B2E\"";
        // With eight digits the first pair is the alpha, so this is an opaque colour; in
        // "#99000000" the alpha is 0x99, or 153 of 255.
        QTest::newRow("accent") << "\"#FFFFC46B\"";
        QTest::newRow("mutedText") << "Qt.rgba(1, 1, 1, 0.55)";
        QTest::newRow("divider") << "Qt.rgba(1, 1, 1, 20 / 255)";
        QTest::newRow("buttonShadow") << "Qt.rgba(0, 0, 0, 0.32)";
        QTest::newRow("cardShadow") << "Qt.rgba(0, 0, 0, 115 / 255)";
        QTest::newRow("scrim") << "\"#99000000\"";
        QTest::newRow("panelBase") << "Qt.rgba(5 / 255, 5 / 255, 5 / 255, 1)";
        QTest::newRow("highlightGold") << "Qt.rgba(192 / 255, 122 / 255, 18 / 255, 224 / 255)";
    }
    void themeColoursAreTheirSpellings()
    {
        QFETCH(QString, spelling);
        // The row's tag goes into the QML source as the name of the property of Theme, so a row
        // with a misspelt name fails.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QObject *colours =
            create(QStringLiteral("QtObject { property color named: Theme.%1; property color spelled: %2 }")
                       .arg(name, spelling));
        QVERIFY(colours);
        // QColor keeps 16 bits a channel and compares all of them. An alpha of 0.55 is kept as
        // 36044; rounded to a byte first it would be 140, kept as 35980, and the two would differ.
        QCOMPARE(colours->property("named").value<QColor>(), colours->property("spelled").value<QColor>());
    }

    void translatedTextFollowsALanguageSwitch()
    {
        // Both texts are bindings and nobody assigns them again. The switch of language alone has
        // to make them run anew, also for the text with a number put in.
        QObject *texts = create(QStringLiteral("QtObject { property string greeting: L10n.tr(\"uikit_test_greeting\"); "
                                               "property string count: L10n.trArgs(\"uikit_test_count_0\", [3]) }"));
        QVERIFY(texts);
        QCOMPARE(texts->property("greeting").toString(), QStringLiteral("Hello"));
        QCOMPARE(texts->property("count").toString(), QStringLiteral("3 left"));
        Translator::instance().setLanguage(QStringLiteral("de"));
        // Read without waiting: the texts have to be new by the time setLanguage returns.
        QCOMPARE(texts->property("greeting").toString(), QStringLiteral("Hallo"));
        QCOMPARE(texts->property("count").toString(), QStringLiteral("noch 3"));
        Translator::instance().setLanguage(QStringLiteral("en"));
        QCOMPARE(texts->property("greeting").toString(), QStringLiteral("Hello"));
    }

    void uiTextIsPlainAndFollowsTheTextScale()
    {
        // The tags in the text are the test: names from outside may contain such signs, and they
        // have to be shown as they are, not read as markup.
        QObject *text = create(QStringLiteral("UiText { pixelSize: 20; text: \"<b>x</b>\" }"));
        QVERIFY(text);
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(text->property("font").value<QFont>().pixelSize(), 20);

        QVERIFY(SettingsService::instance().setValue(setting::uiScale, 1.5));
        // The scale multiplies the asked size, 20 * 1.5 = 30, and the existing text has to follow
        // without being made again.
        QTRY_COMPARE(text->property("font").value<QFont>().pixelSize(), 30);
        QVERIFY(SettingsService::instance().setValue(setting::uiScale, 1.0));
        QTRY_COMPARE(text->property("font").value<QFont>().pixelSize(), 20);
    }

    void buttonTooltipsArePlain_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("givenText");
        QTest::newRow("ToolbarIconButton") << "ToolbarIconButton { tooltip: \"<b>x</b>\" }" << true;
        QTest::newRow("GlassIconButton") << "GlassIconButton { tooltip: \"<b>x</b>\" }" << true;
        QTest::newRow("OverlayIconButton") << "OverlayIconButton { tooltip: \"<b>x</b>\" }" << true;
        // These two buttons bring their own tooltip, so there is no text to compare and the test
        // only asks that it is not empty.
        QTest::newRow("FavoriteButton") << "FavoriteButton {}" << false;
        QTest::newRow("SearchClearButton") << "SearchClearButton {}" << false;
    }
    void buttonTooltipsArePlain()
    {
        QFETCH(QString, source);
        QFETCH(bool, givenText);
        QObject *button = create(source);
        QVERIFY(button);
        const QList<QObject *> children = button->findChildren<QObject *>();
        // The tooltip is found by its class name among all descendants, since QQuickToolTip is not
        // a public C++ type.
        const auto tip = std::find_if(children.begin(), children.end(),
                                      [](QObject *child) { return child->inherits("QQuickToolTip"); });
        QVERIFY(tip != children.end());
        auto *content = (*tip)->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        // The format is checked on the item that draws the text, because that is where tags would
        // be turned into markup.
        QCOMPARE(content->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(!content->property("text").toString().isEmpty());
        if (givenText)
            QCOMPARE(content->property("text").toString(), QStringLiteral("<b>x</b>"));
    }

    void backArrowsTurnRoundInRightToLeft_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("pointsRight");
        QTest::newRow("back") << "back" << false << false;
        QTest::newRow("back, right to left") << "back" << true << true;
        QTest::newRow("strokeBack") << "strokeBack" << false << false;
        QTest::newRow("strokeBack, right to left") << "strokeBack" << true << true;
        // Only the back arrows turn round. The plain chevron points right already and has to go on
        // doing so in a mirrored page.
        QTest::newRow("chevron stays, right to left") << "chevron" << true << true;
    }
    void backArrowsTurnRoundInRightToLeft()
    {
        QFETCH(QString, name);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, pointsRight);
        // Mirroring is set on the outermost item and the icon sits two levels below, so it must
        // take the direction by inheritance, as in a real page.
        QObject *page =
            create(QStringLiteral("Item { LayoutMirroring.enabled: %1; LayoutMirroring.childrenInherit: true; "
                                  "Item { KitIcon { objectName: \"icon\"; name: \"%2\"; size: 48 } } }")
                       .arg(rightToLeft ? "true" : "false", name));
        QVERIFY(page);
        auto *icon = page->findChild<SvgIcon *>(QStringLiteral("icon"));
        QVERIFY(icon);
        // A chevron's point is in the middle row; its open ends are not.
        const auto [left, right] = paintedHalves(*icon);
        QCOMPARE(right > 0, pointsRight);
        // Both halves are checked: paint has to be on the side of the point and absent on the
        // other. An icon that drew nothing would pass one of the checks but not both.
        QCOMPARE(left > 0, !pointsRight);
    }

    void themedIconsTakeTheNearestAmbientColour()
    {
        // "pause" has no colour of its own and sits inside a plain item, so it has to look further
        // up to the page. "close" sets its own colour, which is nearer than the page's.
        QObject *page = create(QStringLiteral(
            "Item { IconTheme.color: \"#808080\"; Item { KitIcon { objectName: \"pause\"; name: \"pause\"; size: 48 } } "
            "KitIcon { objectName: \"close\"; name: \"close\"; IconTheme.color: \"#e9a23b\" } }"));
        QVERIFY(page);
        auto *pause = page->findChild<SvgIcon *>(QStringLiteral("pause"));
        auto *close = page->findChild<SvgIcon *>(QStringLiteral("close"));
        QVERIFY(pause && close);
        QCOMPARE(pause->ambientColor(), QColor(0x80, 0x80, 0x80));
        QCOMPARE(close->ambientColor(), QColor(0xe9, 0xa2, 0x3b));
        QCOMPARE(pause->resolvedSvg().count(QStringLiteral("\"#808080\"")), 3);  // stroke and both bars' fill

        // The bars are filled with the ambient colour too.
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        pause->paint(&painter);
        painter.end();
        // A pixel in the middle row, left of the centre, where one of the bars is. It shows that
        // the colour reaches the painting and not only the text of the SVG.
        QCOMPARE(image.pixel(18, 24), QColor(0x80, 0x80, 0x80).rgba());

        // With false the call does not make a new attached object, so it yields the one the QML
        // above created, or null if there is none.
        auto *pageTheme = qobject_cast<IconTheme *>(qmlAttachedPropertiesObject<IconTheme>(page, false));
        QVERIFY(pageTheme);
        pageTheme->setColor(Qt::red);
        QCOMPARE(pause->ambientColor(), QColor(Qt::red));
        // Once the page's colour is taken away, no item above "pause" sets one, and it falls back
        // to white. "close" keeps its own colour through both changes.
        pageTheme->resetColor();
        QCOMPARE(pause->ambientColor(), QColor(Qt::white));
        QCOMPARE(close->ambientColor(), QColor(0xe9, 0xa2, 0x3b));
    }

private:
    // Builds an object from a piece of QML with the two imports put in front. On a mistake in the
    // QML it prints the errors and returns null, so callers have to check the result before they
    // use it.
    QObject *create(const QString &body)
    {
        QQmlComponent component(&m_engine);
        component.setData(("import QtQuick\nimport Tovik.UiKit\n" + body).toUtf8(),
                          QUrl(QStringLiteral("qrc:/test.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (!object) {
            qWarning() << component.errors();
            return nullptr;
        }
        // The list owns the object and the caller gets a plain pointer, valid until cleanup().
        // Growing the list moves the owners, not the objects, so earlier pointers stay good.
        m_objects.push_back(std::move(object));
        return m_objects.back().get();
    }

    test::TestHome m_home;
    test::MemorySecureStore m_secure;
    std::unique_ptr<PreferencesStore> m_store;
    QQmlEngine m_engine;
    // Declared after the engine on purpose to keep: members are destroyed in reverse order, so
    // objects still alive at the end go before the engine they belong to.
    std::vector<std::unique_ptr<QObject>> m_objects;
};

QTEST_MAIN(TestQmlModule)
#include "tst_qml_module.moc"
