/*
 * Checks the texts and option lists that four settings state objects compute, without opening a
 * page. Where settings matter, a test writes them through the settings service, hands the
 * fixture's services to a new state object and reads the result. Tests that depend on the time
 * also set a fixed instant first, so their outcome does not change with the day they run. The
 * expected texts are English, apart from language names written in their own language.
 */
#include "settings_fixture.h"
#include "settings_pages/automation_settings_state.h"
#include "settings_pages/clock_settings_state.h"
#include "settings_pages/language_settings_state.h"
#include "settings_pages/player_settings_state.h"
#include "support/test_support.h"

#include <QtTest>

namespace tovik {

namespace {

// Takes only the value of each option and keeps the order, so a whole list can be compared in one
// step. An option without a value shows up as an empty string instead of being dropped.
QStringList valuesOf(const QVariantList &options)
{
    QStringList values;
    for (const QVariant &option : options)
        values.append(option.toMap().value(QStringLiteral("value")).toString());
    return values;
}

// The clock test uses only the date and supplies its own time; the refresh test uses the full
// instant and counts ages back from it.
const QDateTime kNow(QDate(2026, 8, 16), QTime(20, 45));

}  // namespace

// The texts the clock, automation, player and language pages compute.
class SettingsPageTextsTest : public QObject {
    Q_OBJECT

private slots:
    void clockPreviewAtAFixedInstant_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("clock24");
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QString>("preview");
        // The separator has two spaces on each side of the middle dot, and the expected texts must
        // match it exactly.
        const QString dot = QStringLiteral("  \u00B7  ");
        QTest::newRow("24 numeric") << QTime(20, 45) << true << "numeric"
                                    << "20:45" + dot + "16.08.2026";
        QTest::newRow("24 short") << QTime(20, 45) << true << "short"
                                  << "20:45" + dot + "Aug 16, 2026";
        QTest::newRow("12 short") << QTime(20, 45) << false << "short"
                                  << "8:45 PM" + dot + "Aug 16, 2026";
        QTest::newRow("12 numeric") << QTime(20, 45) << false << "numeric"
                                    << "8:45 PM" + dot + "16.08.2026";
        // The hour is where the two clocks differ: 00:05 reads 12:05 AM and 12:05 reads 12:05 PM.
        // A single-digit hour has no leading zero on the 12-hour clock, but has one on the 24-hour
        // clock, as in 9:07 AM and 09:07.
        QTest::newRow("12 past midnight") << QTime(0, 5) << false << "short"
                                          << "12:05 AM" + dot + "Aug 16, 2026";
        QTest::newRow("24 past midnight") << QTime(0, 5) << true << "short"
                                          << "00:05" + dot + "Aug 16, 2026";
        QTest::newRow("12 past noon") << QTime(12, 5) << false << "numeric"
                                      << "12:05 PM" + dot + "16.08.2026";
        QTest::newRow("12 morning") << QTime(9, 7) << false << "numeric"
                                    << "9:07 AM" + dot + "16.08.2026";
        // A style that is neither numeric nor short must not give an empty date; it falls back to
        // the short form.
        QTest::newRow("unknown style is short") << QTime(9, 7) << true << "long"
                                                << "09:07" + dot + "Aug 16, 2026";
    }
    void clockPreviewAtAFixedInstant()
    {
        QFETCH(QTime, time);
        QFETCH(bool, clock24);
        QFETCH(QString, dateFormat);
        QFETCH(QString, preview);
        test::SettingsFixture settings;
        // The instant is set before the state object exists, so the state cannot pick up the real
        // time first.
        test::PagesClock at(settings, QDateTime(kNow.date(), time));
        QVERIFY(SettingsService::instance().setValue(setting::clock24, clock24));
        QVERIFY(SettingsService::instance().setValue(setting::dateFormat, dateFormat));
        ClockSettingsState state;
        state.setServicesHolder(&settings.services);
        QCOMPARE(test::withoutDirectionMarks(state.preview()), preview);
    }

    void lastRefreshAgeAtFixedAges_data()
    {
        QTest::addColumn<qint64>("ageSeconds");  // -1: never refreshed
        QTest::addColumn<QString>("text");
        QTest::newRow("never") << qint64(-1) << "Not refreshed yet";
        QTest::newRow("in the future") << qint64(-3600) << "Just now";
        // Ages are cut down to whole units, not rounded: 59 seconds is still just now, 3599
        // seconds is 59 minutes, and 23 hours 59 minutes is 23 hours.
        QTest::newRow("59 seconds") << qint64(59) << "Just now";
        QTest::newRow("1 minute") << qint64(60) << "1 minute ago";
        QTest::newRow("59 minutes") << qint64(59 * 60 + 59) << "59 minutes ago";
        QTest::newRow("1 hour") << qint64(3600) << "1 hour ago";
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23 hours ago";
        QTest::newRow("25 hours") << qint64(25 * 3600) << "1 day ago";
        QTest::newRow("9 days") << qint64(9 * 86400 + 5) << "9 days ago";
    }
    void lastRefreshAgeAtFixedAges()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(QString, text);
        test::SettingsFixture settings;
        test::PagesClock at(settings, kNow);
        // An age of -1 means that nothing is saved, so the state finds no earlier refresh. Other
        // negative ages lie ahead of the clock: -3600 saves 21:45 while the clock stands at 20:45.
        if (ageSeconds != -1)
            QVERIFY(SettingsService::instance().saveLastRefresh(kNow.addSecs(-ageSeconds)));
        AutomationSettingsState state;
        state.setServicesHolder(&settings.services);
        QCOMPARE(test::withoutDirectionMarks(state.lastRefreshText()), text);
    }

    void volumeLabelRoundsTheStoredVolume_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("label");
        // An invalid variant stands for no stored value and must read as full volume, which
        // differs from a stored 0.0.
        QTest::newRow("nothing stored") << QVariant() << "%100";
        QTest::newRow("35") << QVariant(35.0) << "%35";
        QTest::newRow("rounded") << QVariant(42.6) << "%43";
        QTest::newRow("silent") << QVariant(0.0) << "%0";
    }
    void volumeLabelRoundsTheStoredVolume()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, label);
        test::SettingsFixture settings;
        // The check is for validity, not for a non-zero value; otherwise the silent row would
        // store nothing and show 100.
        if (stored.isValid())
            QVERIFY(SettingsService::instance().setValue(setting::defaultVolume, stored));
        PlayerSettingsState state;
        state.setServicesHolder(&settings.services);
        QCOMPARE(state.volumeLabel(), label);
    }

    void trackLanguagesInTheirFixedOrder()
    {
        test::SettingsFixture settings;
        // The order follows the two-letter codes of the same languages, not these three-letter
        // ones: ger stands between bos and eng because its short code is de, and alb comes after
        // rus because its is sq.
        const QStringList codes = {"ara", "bos", "ger", "eng", "spa", "fre", "heb", "hrv", "hun", "ind",
                                   "ita", "kor", "may", "por", "rum", "rus", "alb", "srp", "tur", "ukr"};
        PlayerSettingsState state;
        state.setServicesHolder(&settings.services);
        QCOMPARE(valuesOf(state.audioOptions()), QStringList{QString()} + codes);
        // Subtitles have two options ahead of the languages and audio has one. That shifts the
        // indexes: Turkish is at 18 in the codes and at 2 + 18 = 20 in this list.
        QCOMPARE(valuesOf(state.subtitleOptions()), (QStringList{QString(), QStringLiteral("off")} + codes));

        // Each language is named in itself and led by its flag; the first
        // options carry no flag.
        const QVariantMap turkish = state.subtitleOptions().value(2 + codes.indexOf("tur")).toMap();
        QCOMPARE(turkish.value("label").toString(), QStringLiteral("Türkçe"));
        QCOMPARE(turkish.value("flag").toString(), QStringLiteral("tr"));
        const QVariantMap off = state.subtitleOptions().value(1).toMap();
        QCOMPARE(off.value("label").toString(), QStringLiteral("Off"));
        // The key has to be absent altogether; an empty flag would not pass.
        QVERIFY(!off.contains("flag"));
        QCOMPARE(state.audioOptions().value(0).toMap().value("label").toString(),
                 QStringLiteral("Whatever the file says"));
    }

    void interfaceLanguagesInTheirFixedOrder()
    {
        test::SettingsFixture settings;
        // No services are handed over here, so the list must not depend on them.
        const QVariantList options = LanguageSettingsState().options();
        QCOMPARE(valuesOf(options), (QStringList{"ar", "bs", "de", "en", "es", "fr", "he", "hr", "hu", "id",
                                                 "it", "ko", "ms", "pt", "ro", "ru", "sq", "sr", "tr", "uk"}));
        // The flag is the language's own code, not a country's: the entry for ar carries the flag
        // ar.
        for (const QVariant &option : options)
            QCOMPARE(option.toMap().value("flag"), option.toMap().value("value"));
        QCOMPARE(options.value(0).toMap().value("label").toString(), QStringLiteral("العربية"));
    }

    void storedLanguageDefaultsToTheSystemLanguage()
    {
        test::SettingsFixture settings;
        LanguageSettingsState state;
        state.setServicesHolder(&settings.services);
        // Nothing has been stored yet, so the state must fall back to the language worked out from
        // the system.
        QCOMPARE(state.current(), defaultUiLanguage());
        QVERIFY(SettingsService::instance().setValue(setting::language, QStringLiteral("de")));
        // The same state object is asked again after the write, so it must not hold on to its
        // first answer.
        QCOMPARE(state.current(), QStringLiteral("de"));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::SettingsPageTextsTest)
#include "tst_settings_page_texts.moc"
