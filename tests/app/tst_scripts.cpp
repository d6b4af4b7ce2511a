// Every interface language draws with real glyphs from the fonts the set-up
// installs; the launcher and two settings pages in the real window are kept as
// screenshots in the languages whose scripts are not Latin.
#include "app/navigator.h"
#include "app_test_support.h"
#include "core/translator.h"
#include "layout_checks.h"
#include "support/missing_glyphs.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace tovik;

namespace {

// The visible text items under `item`.
void collectTextItems(QQuickItem *item, QList<QQuickItem *> &texts)
{
    if (!item->isVisible())
        return;
    if (item->inherits("QQuickText"))
        texts << item;
    for (QQuickItem *child : item->childItems())
        collectTextItems(child, texts);
}

QList<QQuickItem *> textItems(QQuickWindow &window)
{
    QList<QQuickItem *> texts;
    collectTextItems(window.contentItem(), texts);
    return texts;
}

bool showsText(QQuickWindow &window, const QString &text)
{
    const QList<QQuickItem *> texts = textItems(window);
    return std::any_of(texts.begin(), texts.end(), [&](QQuickItem *item) { return item->property("text") == text; });
}

}  // namespace

class ScriptsTest : public QObject {
    Q_OBJECT

    test::TestSettings m_settings;

    // Once the page `pageName` has come to rest, the window's texts draw
    // without a box, whole, clear of each other and from the reading side, and
    // one of them is `key` in the current language; the shot is kept as `shotName`.
    static void checkAndKeep(QQuickWindow &window, const char *pageName, const QString &key, const QString &shotName)
    {
        QTRY_VERIFY(window.findChild<QQuickItem *>(pageName));
        const QList<QQuickItem *> items = window.contentItem()->findChildren<QQuickItem *>();
        for (QQuickItem *item : items) {
            if (item->inherits("QQuickStackView"))
                QTRY_VERIFY(!item->property("busy").toBool());  // the push transition is over
        }
        QTRY_VERIFY2(showsText(window, tovik::tr(key)), qPrintable(key));
        QTest::qWait(1500);  // the page drawn where it rests, also on a loaded machine
        const QList<test::ShownText> texts = test::shownTexts(window);
        const QStringList faults = test::boxedTexts(texts) + test::cutTexts(texts, {}) + test::overlappingTexts(texts)
            + test::misalignedTexts(texts, Translator::instance().isRightToLeftLanguage());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QDir().mkpath(ARTIFACTS_DIR);
        QVERIFY(window.grabWindow().save(QDir(ARTIFACTS_DIR).filePath(shotName + ".png")));
    }

private slots:
    void cleanup() { Translator::instance().setLanguage(QStringLiteral("en")); }

    void aCharacterNoFontHoldsIsFound()
    {
        // A private-use character has no glyph in any font the set-up installs.
        const QString privateUse = QString(QChar(0xE000));
        QCOMPARE(test::missingGlyphs("ab" + privateUse + "b" + privateUse, QGuiApplication::font()), privateUse);
        QCOMPARE(test::missingGlyphs(QString::fromUtf8("한국어 עברית العربية"), QGuiApplication::font()), QString());
    }

    void emojiInProviderNamesDraw()
    {
        // Names as panels send them: pictographs, a flag pair, a keycap and a joined sequence.
        const QString name =
            QString::fromUtf8("⚽ Spor 1 HD 🇹🇷 | 📺 Kids 🎬 | 1️⃣ | 👨‍👩‍👧 Aile");
        QCOMPARE(test::missingGlyphs(name, QGuiApplication::font()), QString());
    }

    void everyTableDrawsWithRealGlyphs_data()
    {
        QTest::addColumn<QString>("code");
        for (const SupportedLanguage &language : supportedLanguages())
            QTest::newRow(language.code) << QString::fromLatin1(language.code);
    }
    void everyTableDrawsWithRealGlyphs()
    {
        QFETCH(QString, code);
        const TranslationTable table = loadTranslationAsset(code);
        QVERIFY2(!table.isEmpty(), qPrintable(code + " has no bundled table"));
        QStringList faults;
        const auto check = [&](const QString &key, const QString &text) {
            const QString missing = test::missingGlyphs(text, QGuiApplication::font());
            if (!missing.isEmpty())
                faults << key + ": " + missing;
        };
        for (auto it = table.texts.begin(); it != table.texts.end(); ++it)
            check(it.key(), it.value());
        for (auto it = table.pluralForms.begin(); it != table.pluralForms.end(); ++it) {
            for (auto form = it->begin(); form != it->end(); ++form)
                check(it.key() + "." + form.key(), form.value());
        }
        // The name the languages page lists it under.
        for (const SupportedLanguage &language : supportedLanguages()) {
            if (code == QLatin1String(language.code)) {
                const QString missing =
                    test::missingGlyphs(QString::fromUtf8(language.nativeName), QGuiApplication::font());
                if (!missing.isEmpty())
                    faults << "native name: " + missing;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void pagesInEachScript_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *code : {"ar", "he", "ko", "ru"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void pagesInEachScript()
    {
        QFETCH(QString, code);
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        Translator::instance().setLanguage(code);
        SettingsService::instance().setValue(setting::consentVersion, QVariant::fromValue<qint64>(1));
        addAppRoutes(Navigator::instance());

        test::AppWindow app;
        QVERIFY(app.open([](QQuickWindow &window) { window.resize(1280, 800); }));
        QVERIFY(QTest::qWaitForWindowExposed(app.window));
        checkAndKeep(*app.window, "addAccountLauncher", "launcher_m3u_playlist", "scripts-launcher-" + code);

        Navigator::instance().push(route::settings);
        checkAndKeep(*app.window, "settingsHub", "common_parental_control", "scripts-settings-" + code);

        Navigator::instance().push(route::settingsAppearance);
        checkAndKeep(*app.window, "appearanceSettings", "appearance_show_rating_badge", "scripts-appearance-" + code);
        Navigator::instance().closeToFirst();
    }
};

QTEST_MAIN(ScriptsTest)
#include "tst_scripts.moc"
