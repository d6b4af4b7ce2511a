/*
 * Looks up a player icon by name and returns its finished drawing. Fixed icons come from a table
 * built once; a name that is not there is tried as a skip icon, whose arrow and digits are put
 * together from the step in the name. Both ways end in the themed icon helpers, so the strings
 * here are only the inner shapes.
 */
#include "playback/player_icons.h"

#include "ui_kit/icons.h"

#include <QHash>

namespace tovik {

namespace {

// A fragment shared by muted, volumeLow and volumeHigh. It ends at x 11.5, which leaves the right
// side free for the cross or the waves that each of them appends.
const QString kSpeaker = QStringLiteral("<path d=\"M4 9.5h3.2L11.5 6v12l-4.3-3.5H4Z\" fill=\"CURRENT\"/>");
// The skip steps drawn as strokes (the icon renderer has no text): "5", "10"
// and "30"; another step shows the arrow alone.
QString skipDigits(int seconds)
{
    // The 0 shared by "10" and "30", with %1 as its left edge. The corner radius 1.7 is half the
    // width 3.4, so its ends are fully round. Like the other digits it spans y 10 to 15.
    const QString zero =
        QStringLiteral("<rect x=\"%1\" y=\"10\" width=\"3.4\" height=\"5\" rx=\"1.7\" stroke-width=\"1.6\"/>");
    switch (seconds) {
    case 5:
        return QStringLiteral("<path d=\"M13.6 10H10.8v2.1h1.3a1.45 1.45 0 0 1 0 2.9h-1.5\" stroke-width=\"1.6\"/>");
    case 10:
        // The 1 stands at x 9.4 and the 0 runs from 11.3 to 14.7, so the pair is centred near x
        // 12, inside the arrow. The 3 is wider, so "30" starts further left and its 0 further
        // right, at 12.4.
        return QStringLiteral("<path d=\"M9.4 10v5\" stroke-width=\"1.6\"/>") + zero.arg(QStringLiteral("11.3"));
    case 30:
        return QStringLiteral("<path d=\"M8.2 10h2.6l-1.4 2a1.5 1.5 0 1 1-1.3 2.6\" stroke-width=\"1.6\"/>")
            + zero.arg(QStringLiteral("12.4"));
    default:
        return {};
    }
}

// "back10", "forward30": the arrow round the step in seconds.
QString skipIcon(const QString &name)
{
    const bool back = name.startsWith(QLatin1String("back"));
    if (!back && !name.startsWith(QLatin1String("forward")))
        return {};
    bool ok = false;
    // Skips the 4 letters of "back" or the 7 of "forward": "forward30" gives 30. A bare "back",
    // trailing letters or a number too large for int fail the conversion, and "back0" or "back-5"
    // fails the check below; each gives the empty text.
    const int seconds = name.mid(back ? 4 : 7).toInt(&ok);
    if (!ok || seconds <= 0)
        return {};
    // The forward arrow is the back arrow mirrored about x 12: each x becomes 24 minus x (5.2 to
    // 18.8, 4.6 to 19.4) and the arc's sweep flag turns from 1 to 0. A change to one needs the
    // same change in the other.
    const QString arrow = back
        ? QStringLiteral("<path d=\"M5.2 9.2A7.6 7.6 0 1 1 4.6 14\"/><path d=\"M4.6 4.8v4.6h4.6\"/>")
        : QStringLiteral("<path d=\"M18.8 9.2A7.6 7.6 0 1 0 19.4 14\"/><path d=\"M19.4 4.8v4.6h-4.6\"/>");
    return themedStrokeIcon(arrow + skipDigits(seconds));
}

QString audioMenuIcon()
{
    // Its own stroke widths: the notes 1.9, the beam 2.2.
    return themedStrokeIcon(
        QStringLiteral("<path d=\"M9 17.5V6.5\" stroke-width=\"1.9\"/>"
                       "<path d=\"M18 15.5V4.5\" stroke-width=\"1.9\"/>"
                       "<path d=\"M9 6.5 18 4.5\" stroke-width=\"2.2\"/>"
                       "<circle cx=\"6.8\" cy=\"17.5\" r=\"2.2\" fill=\"CURRENT\" stroke-width=\"1.9\"/>"
                       "<circle cx=\"15.8\" cy=\"15.5\" r=\"2.2\" fill=\"CURRENT\" stroke-width=\"1.9\"/>"));
}

const QHash<QString, QString> &documents()
{
    // Built on the first call and kept, so later lookups only read it. The gear and fit entries
    // give bare path data to themedPathIcon; the others give whole elements to themedStrokeIcon.
    static const QHash<QString, QString> table{
        {QStringLiteral("previousEpisode"),
         themedStrokeIcon(
             QStringLiteral("<path d=\"M6.5 5.5v13\"/><path d=\"M18 5.8 9.6 12l8.4 6.2Z\" fill=\"CURRENT\"/>"))},
        {QStringLiteral("nextEpisode"),
         themedStrokeIcon(
             QStringLiteral("<path d=\"M17.5 5.5v13\"/><path d=\"M6 5.8 14.4 12 6 18.2Z\" fill=\"CURRENT\"/>"))},
        {QStringLiteral("audioMenu"), audioMenuIcon()},
        {QStringLiteral("subtitles"),
         themedStrokeIcon(QStringLiteral("<rect x=\"3\" y=\"5\" width=\"18\" height=\"14\" rx=\"2.5\"/>"
                                         "<path d=\"M7 12.5h4M13.5 12.5H17M7 15.5h7M16.5 15.5H17\"/>"))},
        {QStringLiteral("gear"),
         themedPathIcon(QStringLiteral(
             "M10.3 2h3.4l.5 2.6 1.9.8 2.2-1.5 2.4 2.4-1.5 2.2.8 1.9 2.6.5v3.4l-2.6.5-.8 1.9 1.5 2.2-2.4 2.4"
             "-2.2-1.5-1.9.8-.5 2.6h-3.4l-.5-2.6-1.9-.8-2.2 1.5-2.4-2.4 1.5-2.2-.8-1.9L2 13.7v-3.4l2.6-.5.8-1.9"
             "-1.5-2.2 2.4-2.4 2.2 1.5 1.9-.8ZM12 8.6a3.4 3.4 0 1 0 0 6.8 3.4 3.4 0 0 0 0-6.8Z"))},
        {QStringLiteral("pin"),
         themedStrokeIcon(QStringLiteral(
             "<path d=\"M9 3.5h6l-1 5.5 3.5 3.5h-11L10 9Z\" fill=\"CURRENT\"/><path d=\"M12 12.5V20\"/>"))},
        {QStringLiteral("pinOff"),
         themedStrokeIcon(QStringLiteral("<path d=\"M9 3.5h6l-1 5.5 3.5 3.5h-11L10 9Z\"/><path d=\"M12 12.5V20\"/>"
                                         "<path d=\"M4 4l16 16\"/>"))},
        {QStringLiteral("miniPlayer"),
         themedStrokeIcon(QStringLiteral(
             "<rect x=\"3\" y=\"5\" width=\"18\" height=\"14\" rx=\"2.5\"/>"
             "<rect x=\"12\" y=\"12\" width=\"6\" height=\"4\" rx=\"1\" fill=\"CURRENT\" stroke=\"none\"/>"))},
        {QStringLiteral("shrink"),
         themedStrokeIcon(
             QStringLiteral("<path d=\"M4 20l6-6M10 18.5V14H5.5\"/><path d=\"M20 4l-6 6M14 5.5V10h4.5\"/>"))},
        {QStringLiteral("enlarge"),
         themedStrokeIcon(
             QStringLiteral("<path d=\"M10 14l-6 6M4 15.5V20h4.5\"/><path d=\"M14 10l6-6M20 8.5V4h-4.5\"/>"))},
        {QStringLiteral("fullscreen"),
         themedStrokeIcon(QStringLiteral("<path d=\"M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5\"/>"))},
        {QStringLiteral("exitFullscreen"),
         themedStrokeIcon(QStringLiteral("<path d=\"M9 4v5H4M20 9h-5V4M15 20v-5h5M4 15h5v5\"/>"))},
        {QStringLiteral("muted"), themedStrokeIcon(kSpeaker + QStringLiteral("<path d=\"M15 9.5l5 5M20 9.5l-5 5\"/>"))},
        {QStringLiteral("volumeLow"),
         themedStrokeIcon(kSpeaker + QStringLiteral("<path d=\"M14.5 9.5a3.5 3.5 0 0 1 0 5\"/>"))},
        {QStringLiteral("volumeHigh"),
         themedStrokeIcon(kSpeaker
                          + QStringLiteral("<path d=\"M14.5 9.5a3.5 3.5 0 0 1 0 5\"/>"
                                           "<path d=\"M17 7a7 7 0 0 1 0 10\"/>"))},
        {QStringLiteral("swapChannel"),
         themedStrokeIcon(QStringLiteral(
             "<path d=\"M4 8.5h15M15.5 5 19 8.5 15.5 12\"/><path d=\"M20 15.5H5M8.5 12 5 15.5 8.5 19\"/>"))},
        {QStringLiteral("spinnerArc"),
         themedStrokeIcon(QStringLiteral("<path d=\"M12 3a9 9 0 1 1-9 9\" stroke-width=\"2\"/>"))},
        // A rounded frame with two opposite corner brackets.
        {QStringLiteral("fit"),
         themedPathIcon(
             QStringLiteral("M3 5.2H21A2.4 2.4 0 0 1 23.4 7.6V16.4A2.4 2.4 0 0 1 21 18.8H3A2.4 2.4 0 0 1 0.6 "
                            "16.4V7.6A2.4 2.4 0 0 1 3 5.2ZM3.2 7.8H20.8V16.2H3.2Z|M5.2 9.2H9.4V10.8H6.8V13.2H5."
                            "2ZM18.8 14.8H14.6V13.2H17.2V10.8H18.8Z"))},
        {QStringLiteral("add"), themedStrokeIcon(QStringLiteral("<path d=\"M12 5v14M5 12h14\"/>"))},
    };
    return table;
}

}  // namespace

QString playerIcon(const QString &name)
{
    // A missing name yields an empty string, which sends it on to skipIcon: "back10" is drawn
    // there, while an unknown name comes back empty from both.
    const QString document = documents().value(name);
    return document.isEmpty() ? skipIcon(name) : document;
}

}  // namespace tovik
