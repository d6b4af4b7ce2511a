/*
 * Picks audio and subtitle tracks by preferred language and turns track lists into menus.
 * chooseTracks() sends each preference through matchTrackByLanguage(), which compares the
 * shortened language tag of each track with the aliases of the preferred code, and findTrack()
 * then turns the resulting id into the full entry. A kind without a match stays unset. The
 * functions keep no state apart from the constant alias table.
 */
#include "playback/track_choice.h"

#include "core/translator.h"

namespace tovik {

namespace {

QString trimmed(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

// Lower case, cut before the first "-" or "_" that is not the first character.
QString baseLanguageTag(const std::optional<QString> &language)
{
    QString tag = trimmed(language).toLower();
    // Index 0 is skipped so that a leading separator cannot cut the tag down to nothing: "_en"
    // stays whole and matches no alias.
    for (int i = 1; i < tag.size(); ++i) {
        if (tag[i] == QLatin1Char('-') || tag[i] == QLatin1Char('_'))
            return tag.left(i);
    }
    return tag;
}

bool hasMediaTrack(const QList<TrackInfo> &list)
{
    for (const TrackInfo &track : list) {
        // These two ids stand for the automatic choice and for none, so a list holding just them
        // has no real track.
        if (track.id != QLatin1String("auto") && track.id != QLatin1String("no"))
            return true;
    }
    return false;
}

}  // namespace

// Built on the first call and then shared. The entries are lower case because baseLanguageTag()
// lowers the track's tag before the comparison.
const QHash<QString, QStringList> &languageAliases()
{
    static const QHash<QString, QStringList> table{
        {QStringLiteral("ara"), {QStringLiteral("ara"), QStringLiteral("ar")}},
        {QStringLiteral("bos"), {QStringLiteral("bos"), QStringLiteral("bs")}},
        {QStringLiteral("ger"), {QStringLiteral("ger"), QStringLiteral("deu"), QStringLiteral("de")}},
        {QStringLiteral("eng"), {QStringLiteral("eng"), QStringLiteral("en")}},
        {QStringLiteral("spa"), {QStringLiteral("spa"), QStringLiteral("es"), QStringLiteral("esp")}},
        {QStringLiteral("fre"), {QStringLiteral("fre"), QStringLiteral("fra"), QStringLiteral("fr")}},
        {QStringLiteral("heb"), {QStringLiteral("heb"), QStringLiteral("he"), QStringLiteral("iw")}},
        {QStringLiteral("hrv"), {QStringLiteral("hrv"), QStringLiteral("hr")}},
        {QStringLiteral("hun"), {QStringLiteral("hun"), QStringLiteral("hu")}},
        {QStringLiteral("ind"), {QStringLiteral("ind"), QStringLiteral("id"), QStringLiteral("in")}},
        {QStringLiteral("ita"), {QStringLiteral("ita"), QStringLiteral("it")}},
        {QStringLiteral("kor"), {QStringLiteral("kor"), QStringLiteral("ko")}},
        {QStringLiteral("may"), {QStringLiteral("may"), QStringLiteral("msa"), QStringLiteral("ms")}},
        {QStringLiteral("por"), {QStringLiteral("por"), QStringLiteral("pt")}},
        {QStringLiteral("rum"), {QStringLiteral("rum"), QStringLiteral("ron"), QStringLiteral("ro")}},
        {QStringLiteral("rus"), {QStringLiteral("rus"), QStringLiteral("ru")}},
        {QStringLiteral("alb"), {QStringLiteral("alb"), QStringLiteral("sqi"), QStringLiteral("sq")}},
        {QStringLiteral("srp"), {QStringLiteral("srp"), QStringLiteral("sr")}},
        {QStringLiteral("tur"), {QStringLiteral("tur"), QStringLiteral("tr")}},
        {QStringLiteral("ukr"), {QStringLiteral("ukr"), QStringLiteral("uk")}},
    };
    return table;
}

// The order of the candidates decides, not that of the aliases: for "ger", a "de" track listed
// before a "deu" track wins. The code is looked up exactly as given, so "GER" or "de" finds no
// table entry and gives none.
std::optional<QString> matchTrackByLanguage(const QString &code, const QList<TrackInfo> &candidates)
{
    const auto aliases = languageAliases().constFind(code);
    if (aliases == languageAliases().constEnd())
        return std::nullopt;
    for (const TrackInfo &candidate : candidates) {
        const QString tag = baseLanguageTag(candidate.language);
        // Tracks without a language are passed over, and the whole shortened tag has to equal an
        // alias.
        if (!tag.isEmpty() && aliases->contains(tag))
            return candidate.id;
    }
    return std::nullopt;
}

bool listsMediaTracks(const TrackLists &lists)
{
    return hasMediaTrack(lists.audio) || hasMediaTrack(lists.subtitle);
}

TrackChoice chooseTracks(const TrackLists &lists, const QString &audioLanguage, const QString &subtitleLanguage)
{
    TrackChoice choice;
    if (const auto id = matchTrackByLanguage(audioLanguage, lists.audio))
        choice.audio = findTrack(lists.audio, *id);
    // Tested before the matching, since "off" has no aliases and would otherwise leave the
    // subtitle choice unset.
    if (subtitleLanguage == QLatin1String("off"))
        choice.subtitle = TrackInfo::off();
    else if (const auto id = matchTrackByLanguage(subtitleLanguage, lists.subtitle))
        choice.subtitle = findTrack(lists.subtitle, *id);
    return choice;
}

std::optional<TrackInfo> findTrack(const QList<TrackInfo> &list, const QString &id)
{
    for (const TrackInfo &track : list) {
        if (track.id == id)
            return track;
    }
    return std::nullopt;
}

// Takes the first text that is there: title, language, a fixed word for the two special ids, and
// last a numbered-style text with the id. "Commentary" with "en" gives "Commentary (en)". Text of
// blanks alone counts as missing.
QString trackLabel(const std::optional<QString> &title, const std::optional<QString> &language, const QString &id)
{
    const QString name = trimmed(title);
    const QString lang = trimmed(language);
    if (!name.isEmpty())
        return lang.isEmpty() ? name : name + QStringLiteral(" (") + lang + QLatin1Char(')');
    if (!lang.isEmpty())
        return lang;
    // Reached just when title and language are both missing, so a special entry that has a title
    // shows the title.
    if (id == QLatin1String("auto"))
        return tovik::tr(QStringLiteral("player_automatic"));
    if (id == QLatin1String("no"))
        return tovik::tr(QStringLiteral("common_off"));
    return tovik::trArgs(QStringLiteral("player_track_0"), {id});
}

// Menu entries keep the order of the list, and the selected id is stored as given, without looking
// it up in the list.
OptionSet trackOptionSet(const QList<TrackInfo> &list, const TrackInfo &selected)
{
    OptionSet set;
    set.selected = selected.id;
    for (const TrackInfo &track : list)
        set.options.append({track.id, trackLabel(track.title, track.language, track.id)});
    return set;
}

}  // namespace tovik
