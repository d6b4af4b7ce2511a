/*
 * Checks the language page: that a pick changes the texts and the stored language at once, that a
 * missing table falls back to English, and that the options stand in one or two columns by the
 * window's width. The first two tests swap the translator's tables for a temporary directory,
 * which must stay in place while the page is used. The translator is shared by the whole process,
 * so a click on the page can be checked both there and in the page's own texts.
 */
#include "settings_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik {

namespace {

// The bundled English table beside a small Arabic one.
class ArabicTables {
public:
    // The bundled directory is read before the translator is pointed elsewhere. English is copied
    // along because it is the fallback for texts the Arabic table lacks, and for languages without
    // a table.
    ArabicTables()
    {
        const QString bundled = Translator::assetsDirectory();
        QFile::copy(QDir(bundled).filePath(QStringLiteral("en.json")), m_dir.filePath(QStringLiteral("en.json")));
        QFile arabic(m_dir.filePath(QStringLiteral("ar.json")));
        if (arabic.open(QIODevice::WriteOnly))
            arabic.write(R"({"common_languages": "اللغات", "language_app_language": "لغة التطبيق"})");
        // Closing writes out the buffered text, so the translator finds a complete file.
        arabic.close();
        Translator::setAssetsDirectory(m_dir.path());
    }

private:
    // Deletes the directory and the tables in it when the object goes, so the object has to
    // outlive the page that reads them.
    QTemporaryDir m_dir;
};

QList<QQuickItem *> languageOptions(QQuickItem *root)
{
    return test::itemsOfType(test::namedItem(root, QStringLiteral("languageChoice")),
                             QStringLiteral("SettingsRadioOption"));
}

QString titleOf(QQuickItem *root)
{
    return root->findChild<QQuickItem *>(QStringLiteral("settingsTitle"))->property("text").toString();
}

}  // namespace

class LanguageSettingsPageTest : public QObject {
    Q_OBJECT

private slots:
    void pickingALanguageSwitchesTheTextsAtOnceAndStoresIt()
    {
        test::SettingsFixture settings;
        ArabicTables tables;
        test::PageView view(settings);
        QQuickItem *root = view.show(QStringLiteral("LanguageSettingsPage"));
        QVERIFY(root);
        // These same items are used after each switch, so the test also shows that changing the
        // language doesn't replace the options.
        QList<QQuickItem *> options = languageOptions(root);
        QCOMPARE(options.size(), 20);
        QCOMPARE(options.value(0)->property("label").toString(), QStringLiteral("العربية"));
        QCOMPARE(options.value(0)->property("flagCode").toString(), QStringLiteral("ar"));
        QCOMPARE(titleOf(root), QStringLiteral("Languages"));

        test::clickItem(view.view(), options.value(0));
        QCOMPARE(Translator::instance().currentLanguage(), QStringLiteral("ar"));
        QVERIFY(Translator::instance().isRightToLeftLanguage());
        // The marks that set the writing direction are taken out, since the table's own text has
        // none.
        QTRY_COMPARE(test::withoutDirectionMarks(titleOf(root)), QStringLiteral("اللغات"));
        QVERIFY(options.value(0)->property("selected").toBool());
        // A text the Arabic table lacks falls back to English.
        QCOMPARE(root->findChild<QQuickItem *>(QStringLiteral("settingsSubtitle"))->property("text").toString(),
                 tovik::tr(QStringLiteral("language_language_app")));
        // The stored value and a fresh read through the service are checked separately: the first
        // shows what was written, the second that it is read back as the language.
        QCOMPARE(settings.storedValue(QStringLiteral("language")), QVariant(QStringLiteral("ar")));
        QCOMPARE(settings.freshRead([](SettingsService &s) { return s.stringValue(setting::language); }),
                 QStringLiteral("ar"));

        // The language in force, picked again, is loaded and stored again.
        const int revision = Translator::instance().revision();
        test::clickItem(view.view(), options.value(0));
        // The revision goes up by exactly one, so picking the current language is not skipped and
        // does not load twice.
        QCOMPARE(Translator::instance().revision(), revision + 1);
        QCOMPARE(test::withoutDirectionMarks(titleOf(root)), QStringLiteral("اللغات"));

        test::clickItem(view.view(), options.value(3));  // English
        QTRY_COMPARE(titleOf(root), QStringLiteral("Languages"));
        // The direction must go back together with the texts, or English would stay laid out from
        // right to left.
        QVERIFY(!Translator::instance().isRightToLeftLanguage());
        QVERIFY(options.value(3)->property("selected").toBool());
        QVERIFY(!options.value(0)->property("selected").toBool());
        QCOMPARE(settings.freshRead([](SettingsService &s) { return s.stringValue(setting::language); }),
                 QStringLiteral("en"));
    }

    void aMissingTableShowsEnglish()
    {
        test::SettingsFixture settings;
        ArabicTables tables;  // holds no German table
        test::PageView view(settings);
        QQuickItem *root = view.show(QStringLiteral("LanguageSettingsPage"));
        QVERIFY(root);
        test::clickItem(view.view(), languageOptions(root).value(2));  // Deutsch
        // The choice stands although its table is missing: German is current and stored, and only
        // the texts shown are English.
        QCOMPARE(Translator::instance().currentLanguage(), QStringLiteral("de"));
        QCOMPARE(titleOf(root), QStringLiteral("Languages"));
        QCOMPARE(settings.storedValue(QStringLiteral("language")), QVariant(QStringLiteral("de")));
    }

    void optionsStandInColumnsByTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The options get the window less 24 px each side and 18 px each side
        // inside the card, in a column of at most 720 px: two columns at most.
        QTest::newRow("narrow") << 400 << 1;
        QTest::newRow("459 px") << 543 << 1;
        // 544 - 48 - 36 = 460 px. Two columns with a gap of 10 px are then 225 px wide each; one
        // pixel less keeps a single column.
        QTest::newRow("460 px") << 544 << 2;
        // The 720 px limit leaves 720 - 36 = 684 px. Three columns with two gaps would get about
        // 221 px each, less than the 225 px at the switch to two.
        QTest::newRow("wide window, 684 px") << 1280 << 2;
    }
    void optionsStandInColumnsByTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        test::SettingsFixture settings;
        test::PageView view(settings, width, 700);
        QQuickItem *root = view.show(QStringLiteral("LanguageSettingsPage"));
        QVERIFY(root);
        auto *grid = test::namedItem(root, QStringLiteral("choiceGrid"));
        QCOMPARE(grid->property("columns").toInt(), columns);
        const QList<QQuickItem *> options = languageOptions(root);
        // Index columns - 1 is the last option of the first line, so it must stand at the same
        // height as the first option.
        QCOMPARE(options.value(columns - 1)->y(), options.value(0)->y());
        // The distance from the first option's right edge to the second option's left edge is the
        // gap between columns.
        if (columns > 1)
            QCOMPARE(options.value(1)->x() - options.value(0)->x() - options.value(0)->width(), 10.0);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::LanguageSettingsPageTest)
#include "tst_language_settings_page.moc"
