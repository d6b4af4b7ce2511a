/*
 * Checks the functions that choose, find and label audio and subtitle tracks, without a player or
 * a window. Most cases sit in `_data` tables, and the slot of the same name runs once for each
 * row, fetching the columns by name. Two helpers build the track lists, and the fixed automatic
 * and off entries come first in lists that imitate a full menu. An empty string in an expected
 * column means that no track was picked.
 */
#include "core/translator.h"
#include "playback/track_choice.h"

#include <QTest>

namespace tovik {

namespace {

// The language comes before the title here, while `TrackInfo` is filled as id, title, language.
// `track("1", "en", "Main")` therefore gives the title "Main" and the language "en".
TrackInfo track(const char *id, std::optional<QString> language, std::optional<QString> title = std::nullopt)
{
    return {QString::fromLatin1(id), std::move(title), std::move(language)};
}

// The automatic entry lands at index 0 and the off entry at index 1, so the first real track is at
// index 2.
QList<TrackInfo> withFixedEntries(const QList<TrackInfo> &tracks)
{
    return QList<TrackInfo>{TrackInfo::automatic(), TrackInfo::off()} + tracks;
}

}  // namespace

class TrackChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The label tests compare English words such as "Automatic" and "Track 3", so the texts
        // are loaded once before any of them runs.
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
    }

    void matchTrackByLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<TrackInfo>>("candidates");
        QTest::addColumn<QString>("expected");  // "" for none

        // Track "1" is English and track "2" German. The preference "ger" must still reach "2",
        // although that track spells its language "deu".
        const QList<TrackInfo> enDeu =
            withFixedEntries({track("1", QStringLiteral("en")), track("2", QStringLiteral("deu"))});
        QTest::newRow("ger against en, deu") << "ger" << enDeu << "2";
        QTest::newRow("eng against en, deu") << "eng" << enDeu << "1";
        QTest::newRow("pt-BR matches por") << "por" << QList{track("4", QStringLiteral("pt-BR"))} << "4";
        QTest::newRow("en_US matches eng") << "eng" << QList{track("3", QStringLiteral("en_US"))} << "3";
        QTest::newRow("capitals and spaces") << "eng" << QList{track("5", QStringLiteral("  EN "))} << "5";
        // A region is cut off only after some text: "pt-BR" is read as "pt", but "-en" must not
        // turn into "en" or into an empty code that matches something.
        QTest::newRow("leading minus cuts nothing") << "eng" << QList{track("6", QStringLiteral("-en"))} << "";
        QTest::newRow("first match wins")
            << "fre" << QList{track("1", QStringLiteral("fr")), track("2", QStringLiteral("fra"))} << "1";
        // The automatic and off entries are candidates too, so the empty result also shows that
        // neither is taken as a fallback.
        QTest::newRow("no language never matches") << "eng" << withFixedEntries({track("1", std::nullopt)}) << "";
        QTest::newRow("empty preference") << "" << enDeu << "";
        // Spellings work in one direction. "deu" is accepted as the language of a track, as the
        // "ger" row shows, but as a preference it finds nothing, even with a "deu" track in the
        // list.
        QTest::newRow("unknown preference") << "deu" << enDeu << "";
        QTest::newRow("no candidate matches") << "tur" << enDeu << "";
    }

    void matchTrackByLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QList<TrackInfo>, candidates);
        QFETCH(QString, expected);
        // The namespace is needed because this slot has the same name and would hide the function
        // under test. `value_or` turns "no match" into the empty string that the table uses.
        QCOMPARE(tovik::matchTrackByLanguage(code, candidates).value_or(QString()), expected);
    }

    void everyAliasListStartsWithItsCode()
    {
        // The exact count makes adding or dropping a language a deliberate change here as well.
        // `first()` also requires that no alias list is empty.
        QCOMPARE(languageAliases().size(), 20);
        for (auto it = languageAliases().cbegin(); it != languageAliases().cend(); ++it)
            QCOMPARE(it->first(), it.key());
    }

    void automaticChoice_data()
    {
        QTest::addColumn<QString>("audioLanguage");
        QTest::addColumn<QString>("subtitleLanguage");
        QTest::addColumn<QString>("audio");  // "" for keeping the engine's choice
        QTest::addColumn<QString>("subtitle");

        QTest::newRow("both empty keep the engine's choice") << ""
                                                             << ""
                                                             << ""
                                                             << "";
        QTest::newRow("german audio") << "ger"
                                      << ""
                                      << "2"
                                      << "";
        // The subtitle list does hold an English track, yet the answer must be "no", the id of the
        // off entry. The audio preference is empty and stays undecided.
        QTest::newRow("off beats an existing track") << ""
                                                     << "off"
                                                     << ""
                                                     << "no";
        // Audio and subtitles are separate lists with their own ids, so both answers are "1"
        // although they name different tracks.
        QTest::newRow("english subtitles") << "eng"
                                           << "eng"
                                           << "1"
                                           << "1";
        // A wanted language that is absent leaves the choice unset. It must not switch subtitles
        // off, which would show as "no".
        QTest::newRow("missing language keeps the engine's choice") << "tur"
                                                                    << "tur"
                                                                    << ""
                                                                    << "";
    }

    void automaticChoice()
    {
        QFETCH(QString, audioLanguage);
        QFETCH(QString, subtitleLanguage);
        QFETCH(QString, audio);
        QFETCH(QString, subtitle);
        TrackLists lists;
        lists.audio = withFixedEntries(
            {track("1", QStringLiteral("en"), QStringLiteral("Main")), track("2", QStringLiteral("deu"))});
        lists.subtitle = withFixedEntries({track("1", QStringLiteral("eng"))});

        const TrackChoice choice = chooseTracks(lists, audioLanguage, subtitleLanguage);
        // An unset choice is compared as an empty string, so an id and "keep the engine's choice"
        // fit in one column.
        QCOMPARE(choice.audio ? choice.audio->id : QString(), audio);
        QCOMPARE(choice.subtitle ? choice.subtitle->id : QString(), subtitle);
        // The id comparison above returns on failure, so `audio` is known to name a listed entry
        // here and the result of `findTrack` can be dereferenced.
        if (choice.audio)
            QCOMPARE(*choice.audio, *findTrack(lists.audio, audio));  // the whole entry, title and language
    }

    void onlyTheMediaTracksCountAsAList()
    {
        TrackLists lists;
        QVERIFY(!listsMediaTracks(lists));  // the reset notice of every open
        // A video track alone must not count, while one subtitle or one audio track is enough, as
        // the next steps show.
        lists.video.append(track("1", std::nullopt));
        QVERIFY(!listsMediaTracks(lists));
        lists.subtitle.append(track("1", QStringLiteral("eng")));
        QVERIFY(listsMediaTracks(lists));
        // Puts the subtitle list back to its default state, so the last check depends on the audio
        // track alone.
        lists.subtitle = TrackLists().subtitle;
        lists.audio.append(track("1", std::nullopt));
        QVERIFY(listsMediaTracks(lists));
    }

    void findTrackByIdOnly()
    {
        const QList<TrackInfo> list = withFixedEntries({track("1", QStringLiteral("en"))});
        QCOMPARE(findTrack(list, QStringLiteral("1"))->language, std::optional<QString>(QStringLiteral("en")));
        // "no" finds the fixed off entry like any other id, while an id that is not listed gives
        // an empty optional.
        QCOMPARE(findTrack(list, QStringLiteral("no")), std::optional<TrackInfo>(TrackInfo::off()));
        QVERIFY(!findTrack(list, QStringLiteral("7")));
    }

    void trackLabel_data()
    {
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<std::optional<QString>>("language");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        const std::optional<QString> none;
        // The spaces around " Director " are trimmed before the language is added in brackets.
        QTest::newRow("title and language") << std::optional<QString>(QStringLiteral(" Director "))
                                            << std::optional<QString>(QStringLiteral("en")) << "3"
                                            << "Director (en)";
        QTest::newRow("title only") << std::optional<QString>(QStringLiteral("Director")) << none << "3"
                                    << "Director";
        // A title of spaces only counts as missing. The language then stands alone, without
        // brackets.
        QTest::newRow("blank title, language")
            << std::optional<QString>(QStringLiteral("  ")) << std::optional<QString>(QStringLiteral("deu")) << "3"
            << "deu";
        QTest::newRow("neither") << none << none << "3"
                                 << "Track 3";
        // The ids "auto" and "no" get their own words. Any other id without title and language
        // becomes a numbered label, as "3" does above.
        QTest::newRow("automatic") << none << none << "auto"
                                   << "Automatic";
        QTest::newRow("off") << none << none << "no"
                             << "Off";
    }

    void trackLabel()
    {
        QFETCH(std::optional<QString>, title);
        QFETCH(std::optional<QString>, language);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QCOMPARE(tovik::trackLabel(title, language, id), expected);
    }

    void menuListsEveryEntryAndMarksTheSelection()
    {
        const QList<TrackInfo> list = withFixedEntries({track("1", QStringLiteral("en"), QStringLiteral("Main"))});
        // Index 2 is the "Main" track, behind the two fixed entries. The set must name it by its
        // id, not by its position.
        const OptionSet set = trackOptionSet(list, list[2]);
        QCOMPARE(set.selected, QStringLiteral("1"));
        const QList<OptionItem> expected{{QStringLiteral("auto"), QStringLiteral("Automatic")},
                                         {QStringLiteral("no"), QStringLiteral("Off")},
                                         {QStringLiteral("1"), QStringLiteral("Main (en)")}};
        QCOMPARE(set.options, expected);
    }
};

}  // namespace tovik

QTEST_GUILESS_MAIN(tovik::TrackChoiceTest)
#include "tst_track_choice.moc"
