#pragma once

#include "data/catalog_model.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <string_view>

// Extended M3U playlists turned into catalogue sections.
namespace tovik {

using PlaylistSections = QMap<CatalogMode, CatalogSection>;

// The two translated texts the parser puts into entries. They are looked up on
// the calling thread, so a parse on a worker never touches the translator.
struct PlaylistTexts {
    QString fallbackGroup;  // group of an entry that names none
    QString untitled;  // name of an entry without a title

    static PlaylistTexts current();
};

inline constexpr qsizetype kPlaylistChunkBytes = 1 << 20;

// The bytes of a playlist, handed to the parser a chunk at a time. When they
// turn out not to be UTF-8 the parser rewinds and reads them again as Latin-1.
class PlaylistBytes {
public:
    virtual ~PlaylistBytes() = default;
    // The next chunk; empty at the end. Throws the source's failure.
    virtual QByteArrayView next() = 0;
    // Back to the first byte.
    virtual void rewind() = 0;
};

// Bytes in memory, handed on in chunks of the given size.
class PlaylistBuffer final : public PlaylistBytes {
public:
    explicit PlaylistBuffer(QByteArrayView bytes, qsizetype chunkBytes = kPlaylistChunkBytes)
        : m_bytes(bytes), m_chunkBytes(chunkBytes)
    {}

    QByteArrayView next() override;
    void rewind() override { m_at = 0; }

private:
    QByteArrayView m_bytes;
    qsizetype m_chunkBytes;
    qsizetype m_at = 0;
};

// A playlist read as its bytes arrive, as strict UTF-8 or, when told, as
// Latin-1, and split as parsePlaylistByKind splits it.
class PlaylistReader {
public:
    virtual ~PlaylistReader() = default;
    // False, with the rest of no use, once bytes read as UTF-8 are not UTF-8.
    virtual bool feed(std::string_view bytes) = 0;
    // After the last bytes: the sections, or nothing when they were not UTF-8.
    virtual std::optional<PlaylistSections> finish() = 0;
};

std::unique_ptr<PlaylistReader> makePlaylistReader(const PlaylistTexts &texts, bool latin1);

// One parse split into the live, movies and series sections (each present,
// possibly empty); items keep their numbers of the whole playlist. The bytes
// are read as strict UTF-8, or, when they are not UTF-8 anywhere, as Latin-1.
// Fails only with the source's own failure.
PlaylistSections parsePlaylistByKind(PlaylistBytes &bytes, const PlaylistTexts &texts);
PlaylistSections parsePlaylistByKind(QByteArrayView bytes, const PlaylistTexts &texts);

// A text held in memory, read as its UTF-8: every entry in one section,
// categories in first-seen order with their counts; or split by kind.
CatalogSection parseM3u(QStringView text, const PlaylistTexts &texts);
CatalogSection parseM3u(QStringView text);
PlaylistSections parsePlaylistByKind(QStringView text, const PlaylistTexts &texts);

}  // namespace tovik
