/*
 * Checks the C++ rules and state objects behind the kit's controls without loading QML: button and
 * card states, which image addresses load and at what size, how typed text, snacks and PIN entries
 * are handled, and how flags are chosen and painted. Many tests are Qt Test tables, where a
 * function ending in _data fills rows and its namesake runs once per row, reading columns by name.
 * The PIN tests share one settings object and an unlocked state kept outside the test, so those
 * that need a stored PIN write it first and the one that unlocks locks again. The flag tests paint
 * into a 90 x 60 picture through two helpers and read single pixels.
 */
#include "kit_fixture.h"
#include "ui_kit/blur.h"
#include "ui_kit/control_rules.h"
#include "ui_kit/image_loader.h"
#include "ui_kit/language_flags.h"
#include "ui_kit/parental_pin.h"
#include "ui_kit/search_box_state.h"
#include "ui_kit/snack_queue.h"

#include <QPainter>
#include <QSignalSpy>

using namespace tovik;

// Makes the type known to Qt's meta-type system, which QTest::addColumn needs for a column type.
// The macro specialises a Qt template, so it has to stand outside any namespace and before the
// type is first used as a column.
Q_DECLARE_METATYPE(std::optional<bool>)

class TestControlRules : public QObject {
    Q_OBJECT

private slots:
    // An unset flag leaves the decision to hasAction. A set flag wins either way: false turns off
    // a button that has an action, true turns on one that has none.
    void toolbarButtonEnabledState_data()
    {
        QTest::addColumn<std::optional<bool>>("enabled");
        QTest::addColumn<bool>("hasAction");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("expectEnabled");
        QTest::addColumn<bool>("expectHot");
        // Hovered is true although nothing may be hot: hover alone does not make a disabled button
        // hot.
        QTest::newRow("no action, no flag") << std::optional<bool>() << false << true << false << false;
        QTest::newRow("action") << std::optional<bool>() << true << true << true << true;
        QTest::newRow("action, not hovered") << std::optional<bool>() << true << false << true << false;
        QTest::newRow("action, disabled by flag") << std::optional<bool>(false) << true << true << false << false;
        QTest::newRow("no action, enabled by flag") << std::optional<bool>(true) << false << true << true << true;
    }
    void toolbarButtonEnabledState()
    {
        QFETCH(std::optional<bool>, enabled);
        QFETCH(bool, hasAction);
        QFETCH(bool, hovered);
        QFETCH(bool, expectEnabled);
        QFETCH(bool, expectHot);
        // The hot rule takes the result of the enabled rule, not the raw flag. With the flag false
        // and an action present, effective is false, so a hovered button still comes out as not
        // hot.
        const bool effective = toolbarButtonEnabled(enabled, hasAction);
        QCOMPARE(effective, expectEnabled);
        QCOMPARE(toolbarButtonHot(hovered, effective), expectHot);
    }

    // Zero and negative counts give an empty text, meaning no chip. QString compares a null and an
    // empty string as equal, so the rule may return either.
    void countChip_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("negative") << -3 << QString();
        QTest::newRow("one") << 1 << QStringLiteral("1");
        // Plain digits are expected, with no thousands separator and no shortening.
        QTest::newRow("many") << 12840 << QStringLiteral("12840");
    }
    void countChip()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(countChipText(count), text);
    }

    // Five inputs come first, then four expected results. Cells are matched to columns by
    // position, and two bools in the wrong order have the right type, so keep the order when
    // adding a row.
    void posterCardLook_data()
    {
        QTest::addColumn<bool>("showTitle");
        QTest::addColumn<bool>("showFavorite");
        QTest::addColumn<bool>("showRatingBadge");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<bool>("hasRemove");
        QTest::addColumn<bool>("titleShown");
        QTest::addColumn<bool>("favoriteShown");
        QTest::addColumn<QString>("badge");  // "" for none
        QTest::addColumn<bool>("removeShown");
        QTest::newRow("defaults") << true << true << true << "7.2" << false << true << true << "7.2" << false;
        // The badge text is trimmed, so "  8.1 " is shown as "8.1". The next row follows from
        // this: a rating of blanks trims to nothing and counts as no rating.
        QTest::newRow("rating trimmed") << true << true << true << "  8.1 " << false << true << true << "8.1" << false;
        QTest::newRow("rating of blanks") << true << true << true << "   " << false << true << true << "" << false;
        QTest::newRow("badge off") << true << true << false << "7.2" << false << true << true << "" << false;
        QTest::newRow("title off: no shade, no title")
            << false << true << true << "" << false << false << true << "" << false;
        QTest::newRow("favourite off, remove set")
            << true << false << true << "" << true << true << false << "" << true;
    }
    void posterCardLook()
    {
        QFETCH(bool, showTitle);
        QFETCH(bool, showFavorite);
        QFETCH(bool, showRatingBadge);
        QFETCH(QString, rating);
        QFETCH(bool, hasRemove);
        PosterCardSettings settings;
        settings.showPosterTitle = showTitle;
        settings.showFavoriteOnPoster = showFavorite;
        settings.showRatingBadge = showRatingBadge;
        // The same for each row, and expected to come out unchanged as look.titleLines at the end.
        settings.posterTitleLines = 3;
        // Qualified because this test has the same name: inside the class a plain posterCardLook
        // would find the member function and hide the one in the namespace.
        const PosterCardLook look = tovik::posterCardLook(settings, rating, hasRemove);
        QTEST(look.showTitle, "titleShown");
        // The shade has no column of its own, since it is expected exactly when the title is
        // shown.
        QCOMPARE(look.showShade, look.showTitle);
        QTEST(look.showFavorite, "favoriteShown");
        QFETCH(QString, badge);
        // An empty badge column means that no badge is shown. What ratingText holds in that case
        // is left open, so the text is compared for a visible badge alone.
        QCOMPARE(look.showRating, !badge.isEmpty());
        if (look.showRating)
            QCOMPARE(look.ratingText, badge);
        QTEST(look.showRemove, "removeShown");
        QCOMPARE(look.removeTop, 58);  // with or without the favourite button
        QCOMPARE(look.titleLines, 3);
    }

    // An address loads if posters are on, its scheme is http or https in either letter case, and
    // it names a host. The rows expected not to load miss at least one of these.
    void imageSources_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("posters");
        QTest::addColumn<bool>("loads");
        QTest::newRow("https") << "https://img.example.org/a.jpg" << true << true;
        // Two rules in one row: the scheme is matched without regard to case, and the query with
        // its ? and & has to survive the way into the image id and back.
        QTest::newRow("http upper case") << "HTTP://img.example.org/a.jpg?x=1&y=2" << true << true;
        QTest::newRow("posters off") << "https://img.example.org/a.jpg" << false << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("file") << "file:///etc/passwd" << true << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << true << false;
        QTest::newRow("qrc") << "qrc:/qt/qml/x.png" << true << false;
        // The scheme is accepted here, so the missing host between the second and third slash is
        // what refuses the address.
        QTest::newRow("no host") << "http:///a.png" << true << false;
    }
    void imageSources()
    {
        QFETCH(QString, address);
        QFETCH(bool, posters);
        QFETCH(bool, loads);
        // An empty source is the answer for an address that must not be loaded; there is no
        // separate error.
        const QString source = remoteImageSource(address, posters);
        QCOMPARE(!source.isEmpty(), loads);
        if (loads) {
            QVERIFY(source.startsWith(QStringLiteral("image://remote/")));
            // A raw ? or # would begin the query or fragment of the image URL and cut the address
            // off there, so both have to be encoded in the id.
            QVERIFY(!source.contains(QLatin1Char('?')) && !source.contains(QLatin1Char('#')));
            QCOMPARE(addressFromImageId(source.mid(15)), address);
        }
    }

    // The picture keeps its proportions and is scaled until it covers the requested box, so the
    // larger of the two side factors counts, with 1 as its upper limit.
    void decodedSizes_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("covers a portrait box") << QSize(1000, 1500) << QSize(200, 300) << QSize(200, 300);
        // The factors are 300 / 1000 = 0.3 and 300 / 1500 = 0.2. The larger one gives 300 x 450,
        // which fills the width and is 150 higher than the box.
        QTest::newRow("covers a wider box") << QSize(1000, 1500) << QSize(300, 300) << QSize(300, 450);
        QTest::newRow("never larger") << QSize(100, 150) << QSize(200, 300) << QSize(100, 150);
        // A default QSize is -1 x -1, not 0 x 0, and stands for the original size.
        QTest::newRow("no request") << QSize(640, 360) << QSize() << QSize(640, 360);
        // A side of 0 is left out of the sum: 320 / 640 = 0.5, and half of 360 gives the height of
        // 180.
        QTest::newRow("one side given") << QSize(640, 360) << QSize(320, 0) << QSize(320, 180);
    }
    void decodedSizes()
    {
        QFETCH(QSize, original);
        QFETCH(QSize, requested);
        QTEST(decodedSize(original, requested), "decoded");
    }

    // The picture is larger than its box by blurExtent on each side. The id built from the same
    // values is enough to draw it again.
    void shadowPicturesAreBlurredAndPadded()
    {
        const QImage shadow = boxShadowImage(QSize(40, 20), 6, 18, QColor(0, 0, 0, 82));
        const int extent = blurExtent(18);
        QCOMPARE(shadow.size(), QSize(40 + 2 * extent, 20 + 2 * extent));
        // A bound instead of an exact value: blurring spreads the colour's alpha of 82 outwards,
        // so the middle of a box only 20 high may end below 82 but must keep more than 40.
        QVERIFY(qAlpha(shadow.pixel(shadow.width() / 2, shadow.height() / 2)) > 40);
        QVERIFY(qAlpha(shadow.pixel(extent / 2, shadow.height() / 2)) > 0);  // spread past the edge
        // At the outermost corner the blur has faded to nothing, so the picture does not end in a
        // visible edge there.
        QCOMPARE(qAlpha(shadow.pixel(0, 0)), 0);
        // QImage compares contents, so the picture drawn from the id has to match the one drawn
        // directly pixel by pixel. As above, mid(15) drops what stands before the id.
        QCOMPARE(boxShadowFromId(boxShadowSource(QSize(40, 20), 6, 18, QColor(0, 0, 0, 82)).mid(15)), shadow);
        // An oversized id gives a null image instead of a huge allocation: at 4 bytes a pixel,
        // 99999 x 99999 would need about 40 GB.
        QVERIFY(boxShadowFromId(QStringLiteral("99999/99999/0/0/ff000000")).isNull());
    }

    // The signal is sent when the text differs from the one before. Starting from "ab", the edits
    // "abc", "abc" and "" therefore give two signals, not three.
    void searchBoxCallsBackOncePerChange()
    {
        SearchBoxState state;
        QSignalSpy changes(&state, &SearchBoxState::changed);
        state.start(QStringLiteral("ab"));
        QCOMPARE(changes.count(), 0);  // the initial text is no edit
        state.edited(QStringLiteral("abc"));
        state.edited(QStringLiteral("abc"));
        state.edited(QStringLiteral(""));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("abc"));
        // Clearing the box is reported like any other edit, with an empty string as the argument.
        QCOMPARE(changes.at(1).at(0).toString(), QString());
    }

    // One snack shows at a time and later ones wait in order. finishCurrent() ends the shown one
    // and brings up the next at once, or leaves nothing showing when none waits.
    void snacksQueueOneAfterTheOther()
    {
        SnackQueue queue;
        queue.push(QStringLiteral("first"));
        queue.push(QStringLiteral("second"));
        QVERIFY(queue.showing());
        QCOMPARE(queue.text(), QStringLiteral("first"));
        // pending() leaves out the snack on screen, so two pushes give 1.
        QCOMPARE(queue.pending(), 1);
        queue.finishCurrent();
        QCOMPARE(queue.text(), QStringLiteral("second"));
        // Set while the second snack shows, so the third is the first to start with 20 ms. The
        // second is still ended by hand.
        queue.setDisplayMs(20);  // the timer ends the last one
        queue.finishCurrent();
        QVERIFY(!queue.showing());
        queue.push(QStringLiteral("third"));
        QCOMPARE(queue.text(), QStringLiteral("third"));
        // QTRY_VERIFY keeps the event loop running while it waits, which the queue's timer needs
        // in order to fire.
        QTRY_VERIFY(!queue.showing());
    }

    // The entry must match exactly, with no trimming and no prefix. An empty stored PIN matches
    // nothing, not even an empty entry, so a bare string comparison would get that row wrong.
    void pinMatches_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "4821"
                              << "4821" << true;
        QTest::newRow("different") << "4821"
                                   << "4822" << false;
        QTest::newRow("prefix") << "4821"
                                << "482" << false;
        QTest::newRow("blank around") << "4821"
                                      << " 4821" << false;
        QTest::newRow("nothing stored, empty entry") << ""
                                                     << "" << false;
        QTest::newRow("nothing stored") << ""
                                        << "0000" << false;
    }
    void pinMatches()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        // The settings outlive a row, so the value is written each time, the empty one included;
        // otherwise a row would run against the PIN of the row before.
        m_settings.set(QStringLiteral("parentalPin"), stored);
        QTEST(tovik::pinMatches(entry), "matches");
    }

    // The state object checks by itself once the entry has four digits. Shorter texts neither send
    // accepted nor set an error, so the viewer is not told off while still typing.
    void pinPromptUnlocksOnTheFourthDigit()
    {
        m_settings.set(QStringLiteral("parentalPin"), QStringLiteral("4821"));
        // The unlocked state is kept outside the state object and would carry over between tests.
        // Later checks that nothing is unlocked rely on it being reset here and after use.
        setParentalUnlocked(false);
        ParentalPinState state;
        QSignalSpy accepted(&state, &ParentalPinState::accepted);
        state.edited(QStringLiteral("4"));
        state.edited(QStringLiteral("482"));
        QCOMPARE(accepted.count(), 0);
        QVERIFY(state.error().isEmpty());
        state.edited(QStringLiteral("4821"));
        QCOMPARE(accepted.count(), 1);
        QVERIFY(parentalUnlocked());
        setParentalUnlocked(false);

        // A setting's check answers without unlocking the run.
        ParentalPinState check;
        // setProperty finds the property by name. A wrong name would not stop the test here, but
        // the default would stay and the last check of this test would find the run unlocked.
        check.setProperty("unlocksRun", false);
        QSignalSpy checked(&check, &ParentalPinState::accepted);
        check.edited(QStringLiteral("4821"));
        QCOMPARE(checked.count(), 1);
        QVERIFY(!parentalUnlocked());
    }

    // After a wrong PIN the text is emptied and the error stays, so the next attempt starts from
    // an empty field with the reason still readable.
    void wrongPinEmptiesTheField()
    {
        m_settings.set(QStringLiteral("parentalPin"), QStringLiteral("4821"));
        ParentalPinState state;
        QSignalSpy accepted(&state, &ParentalPinState::accepted);
        state.edited(QStringLiteral("1111"));
        QCOMPARE(state.error(), tovik::tr(QStringLiteral("pin_wrong_pin")));
        // Needed beside the check above, which would also pass if tr returned the same unusable
        // text on both sides.
        QCOMPARE(state.error(), QStringLiteral("Wrong PIN"));
        QCOMPARE(state.text(), QString());
        state.edited(QStringLiteral("12"));
        state.check();  // OK with too few digits: simply wrong
        QCOMPARE(state.text(), QString());
        QCOMPARE(accepted.count(), 0);
        QVERIFY(!parentalUnlocked());
    }

    // When the stored PIN cannot be read, each entry gets an error of its own: the right PIN is
    // not accepted, and a wrong or empty one is not called wrong.
    void aPinTheSecureStoreCouldNotGiveCannotBeChecked()
    {
        m_settings.set(QStringLiteral("parentalPin"), QStringLiteral("4821"));
        m_settings.reload(true);
        ParentalPinState state;
        QSignalSpy accepted(&state, &ParentalPinState::accepted);
        for (const QString &entry : {QStringLiteral("4821"), QString(), QStringLiteral("0000")}) {
            state.edited(entry);
            // The empty entry is too short to start a check itself. For the four-digit entries an
            // explicit check must still end in the same error.
            state.check();
            QCOMPARE(state.error(), tovik::tr(QStringLiteral("pin_cannot_be_checked")));
        }
        QVERIFY(state.error() != QStringLiteral("pin_cannot_be_checked"));  // an English text, not the key
        QCOMPARE(accepted.count(), 0);
        QVERIFY(!parentalUnlocked());
        // The settings object is shared by the whole class, so the read failure is switched off
        // again.
        m_settings.reload(false);
    }

    // A pair of entries ends either in a chosen PIN or in an error, not in both. Length is judged
    // before equality, and the two errors treat the repeat entry differently: too short keeps it,
    // a mismatch empties it.
    void setPinDialogCheck_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("chosen");  // "" for none
        QTest::addColumn<QString>("errorKey");  // "" for none
        QTest::addColumn<QString>("repeatAfter");
        QTest::newRow("two digits in both") << "12"
                                            << "12"
                                            << ""
                                            << "pin_pin_must_four_digits"
                                            << "12";
        QTest::newRow("four different") << "1234"
                                        << "4321"
                                        << ""
                                        << "pin_two_pins_do_not_match"
                                        << "";
        QTest::newRow("same four") << "1234"
                                   << "1234"
                                   << "1234"
                                   << ""
                                   << "1234";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "pin_pin_must_four_digits"
                               << "";
    }
    void setPinDialogCheck()
    {
        QFETCH(QString, first);
        QFETCH(QString, repeat);
        QFETCH(QString, chosen);
        QFETCH(QString, errorKey);
        QFETCH(QString, repeatAfter);
        SetPinState state;
        QSignalSpy chosenSpy(&state, &SetPinState::chosen);
        state.editedFirst(first);
        state.editedRepeat(repeat);  // a fourth character checks by itself
        // A repeat of four characters has already been checked by editedRepeat(). Checking "same
        // four" again could send chosen twice and break the count of 1 below.
        if (repeat.size() != 4)
            state.check();
        QCOMPARE(chosenSpy.count(), chosen.isEmpty() ? 0 : 1);
        if (!chosen.isEmpty())
            QCOMPARE(chosenSpy.at(0).at(0).toString(), chosen);
        QCOMPARE(state.error(), errorKey.isEmpty() ? QString() : tovik::tr(errorKey));
        QCOMPARE(state.repeat(), repeatAfter);
        QCOMPARE(state.first(), first);  // the first entry stays
    }

    // The repeat field is the one that starts a check. If the first did so too, the viewer would
    // get a mismatch error before having had a chance to repeat the PIN.
    void fourDigitsInTheFirstPinFieldCheckNothing()
    {
        SetPinState state;
        QSignalSpy chosen(&state, &SetPinState::chosen);
        state.editedFirst(QStringLiteral("1234"));
        QCOMPARE(chosen.count(), 0);
        QVERIFY(state.error().isEmpty());
    }

    // The codes fall into four groups: two flags, one striped flag, one drawn flag, and none.
    // Codes are matched with their case, so "DE" finds nothing although "de" does.
    void flagsOfCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("striped");
        for (const char *code : {"en", "es", "pt", "sq", "ar"})
            QTest::newRow(code) << code << 2 << false;
        for (const char *code : {"de", "fr", "it", "ro", "ru", "uk", "id", "hu"})
            QTest::newRow(code) << code << 1 << true;
        for (const char *code : {"tr", "ms", "ko", "sr", "hr", "bs", "he"})
            QTest::newRow(code) << code << 1 << false;
        QTest::newRow("fa") << "fa" << 0 << false;
        QTest::newRow("unknown") << "xx" << 0 << false;
        QTest::newRow("upper case is no code") << "DE" << 0 << false;
    }
    void flagsOfCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, count);
        QFETCH(bool, striped);
        const QList<FlagPicture> flags = flagsForLanguage(code);
        QCOMPARE(flags.size(), count);
        // FlagPicture is a variant, and this asks which kind it holds. For a code without flags
        // the loop does not run, so striped has no meaning in those rows.
        for (const FlagPicture &flag : flags)
            QCOMPARE(std::holds_alternative<StripedFlagPainter>(flag), striped);
    }

    // The order within a pair is fixed, because flags are picked by their index. std::get also
    // throws if a flag turns out to be a striped one.
    void pairOrderAndBoxSizes()
    {
        const QList<FlagPicture> english = flagsForLanguage(QStringLiteral("en"));
        QCOMPARE(std::get<DrawnFlag>(english[0]), DrawnFlag::UnitedStates);
        QCOMPARE(std::get<DrawnFlag>(english[1]), DrawnFlag::UnitedKingdom);
        QCOMPARE(std::get<DrawnFlag>(flagsForLanguage(QStringLiteral("ar"))[0]), DrawnFlag::Egypt);
        // In a pair each box is 0.72 of the size wide, 26 * 0.72 = 18.72, and two thirds of that
        // high, 12.48. One flag, or none, gets the full width of 26. QSizeF compares with a small
        // tolerance, so rounding does no harm.
        QCOMPARE(flagBoxSize(2, 26), QSizeF(18.72, 12.48));
        QCOMPARE(flagBoxSize(1, 26), QSizeF(26, 26.0 * 2 / 3));
        QCOMPARE(flagBoxSize(0, 26), QSizeF(26, 26.0 * 2 / 3));
    }

    void stripedFlagsPaintTheirBands_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<QRgb>>("colors");
        // 90 x 60 boxes: sample the middle of every band.
        const QList<QPoint> rows3{{45, 10}, {45, 30}, {45, 50}};
        // Three columns of 30 pixels have their middles at 15, 45 and 75. Three rows of 20 have
        // them at 10, 30 and 50, and two rows of 30 at 15 and 45. Colours are listed in the same
        // order as the points.
        const QList<QPoint> columns3{{15, 30}, {45, 30}, {75, 30}};
        const QList<QPoint> rows2{{45, 15}, {45, 45}};
        QTest::newRow("de") << "de" << rows3 << QList<QRgb>{0xFF000000, 0xFFDD0000, 0xFFFFCE00};
        QTest::newRow("fr") << "fr" << columns3 << QList<QRgb>{0xFF002395, 0xFFFFFFFF, 0xFFED2939};
        QTest::newRow("it") << "it" << columns3 << QList<QRgb>{0xFF008C45, 0xFFF4F5F0, 0xFFCD212A};
        QTest::newRow("ro") << "ro" << columns3 << QList<QRgb>{0xFF002B7F, 0xFFFCD116, 0xFFCE1126};
        QTest::newRow("ru") << "ru" << rows3 << QList<QRgb>{0xFFFFFFFF, 0xFF0039A6, 0xFFD52B1E};
        QTest::newRow("uk") << "uk" << rows2 << QList<QRgb>{0xFF0057B7, 0xFFFFD700};
        QTest::newRow("id") << "id" << rows2 << QList<QRgb>{0xFFCE1126, 0xFFFFFFFF};
        QTest::newRow("hu") << "hu" << rows3 << QList<QRgb>{0xFFCE2939, 0xFFFFFFFF, 0xFF477050};
    }
    void stripedFlagsPaintTheirBands()
    {
        QFETCH(QString, code);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<QRgb>, colors);
        const QImage image = paintedBox(code);
        for (int i = 0; i < points.size(); ++i)
            QCOMPARE(QColor::fromRgba(image.pixel(points[i])), QColor::fromRgba(colors[i]));
        // No seam between two bands.
        const bool vertical = points[0].y() == points[1].y();
        // The first pixel of the second band: x = 30 for three columns, y = 60 / 3 = 20 or 60 / 2
        // = 30 for rows. A gap between antialiased bands would let the transparent background
        // through and bring the alpha below 255.
        const QPoint seam = vertical ? QPoint(30, 30) : QPoint(45, 60 / int(colors.size()));
        QCOMPARE(qAlpha(image.pixel(seam)), 255);
    }

    void boxesAreRoundedAndOutlined()
    {
        const QImage image = paintedBox(QStringLiteral("de"));
        // The picture starts out transparent, so a low alpha shows that the corner was left out.
        // The bound of 64 leaves room for antialiasing.
        QVERIFY(qAlpha(image.pixel(0, 0)) < 64);  // the corner is cut round
        // "fa" has no flag, so the box is painted from a null flag and must still give its dark
        // ground and outline.
        const QImage empty = paintedBox(QStringLiteral("fa"));
        QCOMPARE(QColor::fromRgba(empty.pixel(45, 30)), QColor(0x1A, 0x1A, 0x1A));
        QVERIFY(qRed(empty.pixel(45, 0)) > 0x1A);  // the light outline
    }

    // The index picks a flag from the language's list: Spain is the second flag of "es", Brazil
    // the first of "pt". Points refer to a 90 x 60 picture and lie inside a plain area, away from
    // antialiased edges.
    void drawnFlagSamples_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QRgb>("color");
        QTest::newRow("US canton") << "en" << 0 << QPoint(6, 20) << QRgb(0xFF3C3B6E);
        QTest::newRow("US red stripe") << "en" << 0 << QPoint(60, 2) << QRgb(0xFFB22234);
        QTest::newRow("UK red cross") << "en" << 1 << QPoint(45, 30) << QRgb(0xFFC8102E);
        QTest::newRow("Spain yellow middle") << "es" << 1 << QPoint(10, 30) << QRgb(0xFFF1BF00);
        QTest::newRow("Spain red top") << "es" << 1 << QPoint(10, 5) << QRgb(0xFFAA151B);
        QTest::newRow("Brazil blue disc") << "pt" << 0 << QPoint(45, 30) << QRgb(0xFF002776);
        QTest::newRow("Turkey red field") << "tr" << 0 << QPoint(80, 10) << QRgb(0xFFE30A17);
        QTest::newRow("Turkey crescent") << "tr" << 0 << QPoint(22, 30) << QRgb(0xFFFFFFFF);
        // Given as an offset from the centre at (45, 30), so the sample lands on (36, 18).
        QTest::newRow("Croatia chequer") << "hr" << 0 << QPoint(45 - 9, 30 - 12) << QRgb(0xFFFF0000);
        QTest::newRow("Israel stripe") << "he" << 0 << QPoint(10, 11) << QRgb(0xFF0038B8);
    }
    void drawnFlagSamples()
    {
        QFETCH(QString, code);
        QFETCH(int, index);
        QFETCH(QPoint, point);
        QFETCH(QRgb, color);
        const QImage image = paintedFlag(code, index);
        QCOMPARE(QColor::fromRgba(image.pixel(point)), QColor::fromRgba(color));
    }

    // Corners alternate between the radius and 0.42 of it. With centre (50, 50) and radius 10 the
    // first is at (50, 40), which is straight up because y grows downwards, and the second lies
    // 4.2 from the centre.
    void starsPointUp()
    {
        const QPainterPath star = fivePointedStar(QPointF(50, 50), 10);
        QCOMPARE(star.elementCount(), 11);  // ten corners and the close
        QCOMPARE(QPointF(star.elementAt(0)), QPointF(50, 40));
        QVERIFY(qAbs(QLineF(QPointF(50, 50), star.elementAt(1)).length() - 4.2) < 1e-9);
    }

private:
    // Paints the first flag of a code with its rounded box and outline. The list is kept in a
    // local variable because paintFlagBox gets a pointer into it, which would dangle if the list
    // were a temporary.
    static QImage paintedBox(const QString &code)
    {
        QImage image(90, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const QList<FlagPicture> flags = flagsForLanguage(code);
        paintFlagBox(painter, image.rect(), flags.isEmpty() ? nullptr : &flags[0]);
        return image;
    }
    // Paints the bare flag without the box, so samples near an edge are not touched by the
    // rounding or the outline. The index must exist for the code.
    static QImage paintedFlag(const QString &code, int index)
    {
        QImage image(90, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintFlag(painter, flagsForLanguage(code)[index], image.rect());
        return image;
    }

    // Lives as long as the test object, so a value set by one test is still there in the next.
    test::KitSettings m_settings;
};

// Provides the application object that the snack queue's timer depends on. The .moc include after
// it is needed because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestControlRules)
#include "tst_control_rules.moc"
