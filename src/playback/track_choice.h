#pragma once

#include "playback/option_set.h"
#include "playback/playback_types.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace tovik {

// The accepted track-language tags of each preferred-language code; each
// list holds the code itself first.
const QHash<QString, QStringList> &languageAliases();

// The id of the first candidate whose language is one of the code's tags
// ("pt-BR" and "en_US" count as "pt" and "en"), or none.
std::optional<QString> matchTrackByLanguage(const QString &code, const QList<TrackInfo> &candidates);

// True once a track notice holds audio or subtitle tracks of the media, not
// only the "auto" and "no" entries every open reports first.
bool listsMediaTracks(const TrackLists &lists);

// The automatic choice for the preferred languages: the track to select of
// each kind, or none to keep the engine's choice. A subtitle preference of
// "off" gives the "no" entry.
struct TrackChoice {
    std::optional<TrackInfo> audio;
    std::optional<TrackInfo> subtitle;
};
TrackChoice chooseTracks(const TrackLists &lists, const QString &audioLanguage, const QString &subtitleLanguage);

// The first entry with this id, or none.
std::optional<TrackInfo> findTrack(const QList<TrackInfo> &list, const QString &id);

// The text of one track in a menu.
QString trackLabel(const std::optional<QString> &title, const std::optional<QString> &language, const QString &id);

// A menu of one kind of track, the selected entry marked.
OptionSet trackOptionSet(const QList<TrackInfo> &list, const TrackInfo &selected);

}  // namespace tovik
