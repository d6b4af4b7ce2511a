#pragma once

#include "data/catalog_model.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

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
QList<Category> parseCategoriesAnswer(const QByteArray &body);
QList<CatalogItemPtr> parseStreamsAnswer(const QByteArray &body, const StreamJob &job);

}  // namespace tovik
