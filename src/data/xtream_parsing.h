#pragma once

#include "data/catalog_model.h"
#include "data/json_stream.h"
#include "data/json_values.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <memory>

// Readers of player-interface answers. They take and give plain data, so the
// large ones run on a worker thread. An answer that is not UTF-8 JSON throws
// ParseError; any other shape gives what it can (often nothing).
namespace tovik {

struct StreamJob {
    CatalogMode mode = CatalogMode::live;
    QString playbackPrefix;  // "<server>/<word>/<user>/<password>/", credentials encoded
    QString liveFormat;
    QString movieContainer;
};

// live, movie or series: the type of the streams of a mode.
CatalogType streamType(CatalogMode mode);

QJsonValue decodeJsonAnswer(const QByteArray &body);

// The elements of a catalogue answer, cut from its bytes as they arrive. An
// answer that is no list gives none, but must still be UTF-8 JSON; more than
// kMaxAnswerItems elements throw AnswerTooLargeError.
class AnswerElements {
public:
    explicit AnswerElements(json::ArrayStream::ElementHandler handler);
    AnswerElements(const AnswerElements &) = delete;
    AnswerElements &operator=(const AnswerElements &) = delete;

    void feed(std::string_view bytes);
    // Throws ParseError when the answer ended early or is no JSON.
    void finish();

private:
    enum class Root { unknown, list, other };

    Root m_root = Root::unknown;
    qsizetype m_count = 0;
    json::ArrayStream m_list;
    QByteArray m_other;  // an answer that is no list, kept whole to check it
};

// The categories of a categories answer, read piece by piece.
class CategoriesAnswerReader {
public:
    CategoriesAnswerReader();
    void feed(std::string_view bytes);
    QList<Category> finish();

private:
    QList<Category> m_categories;
    AnswerElements m_elements;
};

class StreamItemWriter;

// The items of a streams answer, read piece by piece into one store.
class StreamsAnswerReader {
public:
    explicit StreamsAnswerReader(StreamJob job);
    ~StreamsAnswerReader();
    void feed(std::string_view bytes);
    QList<CatalogItemPtr> finish();

private:
    StreamJob m_job;
    CatalogStoreBuilder m_builder;
    std::unique_ptr<StreamItemWriter> m_writer;
    qint64 m_position = 0;
    AnswerElements m_elements;
};

QList<Category> parseCategoriesAnswer(const QByteArray &body);
QList<CatalogItemPtr> parseStreamsAnswer(const QByteArray &body, const StreamJob &job);

}  // namespace tovik
