#pragma once

#include "data/catalog_model.h"

#include <QFuture>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringView>

// Extended M3U playlists turned into catalogue sections.
namespace tovik {

using PlaylistSections = QMap<CatalogMode, CatalogSection>;

// The two translated texts the parser puts into entries. They are looked up on
// the calling thread, so a parse on a worker never touches the translator.
struct PlaylistTexts {
    QString fallbackGroup;  // group of an entry that names none
    QString untitled;       // name of an entry without a title

    static PlaylistTexts current();
};

// Every entry of the playlist in one section, categories in first-seen order
// with their counts. Never fails.
CatalogSection parseM3u(QStringView text, const PlaylistTexts &texts);
CatalogSection parseM3u(QStringView text);

// One parse split into the live, movies and series sections (each present,
// possibly empty); items keep their numbers of the whole playlist.
PlaylistSections parsePlaylistByKind(QStringView text, const PlaylistTexts &texts);
// parsePlaylistByKind on a worker thread.
QFuture<PlaylistSections> parsePlaylistInBackground(QString text);

// Item ids of one playlist: "m3u_" and the slug of the tvg-id, or the address
// hash when there is no tvg-id; a repeated id gets "_2", "_3", ... in turn.
class PlaylistIds {
public:
    QString take(QStringView tvgId, QStringView address);

private:
    QSet<QString> m_given;
    QHash<QString, int> m_nextSuffix;
};

// Lower case, every run outside a-z and 0-9 made one "-", no "-" at either end;
// "item" for an empty text. A text with letters outside ASCII that the slug
// drops gets the hash of its lower case after the slug ("hd-<hash>" for
// "Кино HD"), or alone when nothing is left, so different names keep
// different ids whatever their order. ASCII texts keep their plain slug.
QString slugOf(QStringView text);

// 32-bit FNV-1a over the UTF-16 code units, 8 lower-case hexadecimal digits.
QString fnv1aHex(QStringView text);

}  // namespace tovik
