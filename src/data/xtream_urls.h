#pragma once

#include "data/catalog_model.h"
#include "data/profile.h"
#include "data/uri_component.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

namespace tovik {

using QueryValues = QList<std::pair<QString, QString>>;

// Trimmed, trailing slashes removed, "http://" put in front unless the text
// already names http or https (in any letter case). "" stays "".
QString normalizeServerUrl(const QString &address);

// HTML-form encoding of one query value (space as "+"); "+" and "&" stay data.
QByteArray encodeFormValue(const QString &text);

// The address with the values as an HTML-form query, in their order.
QUrl urlWithFormQuery(const QString &address, const QueryValues &values);

// The player interface address: username, password, then the action when not
// empty, then the extra values in their order.
QUrl playerApiUri(const Profile &profile, const QString &action, const QueryValues &extra = {});

// "<server>/<live|movie|series>/<user>/<password>/" with both credentials encoded.
QString playbackPrefix(const QString &normalizedServer, CatalogType type, const QString &username,
                       const QString &password);

}  // namespace tovik
