#pragma once

#include "data/catalog_model.h"
#include "data/profile.h"
#include "data/programme.h"
#include "data/xtream_urls.h"

#include <QFuture>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <functional>
#include <memory>

namespace tovik {

class HttpFetcher;
class SettingsService;

// Speaks the Xtream Codes player interface of one account's server. Every
// failure reaches the caller as ProviderError (or ProviderRateLimitError for
// HTTP 429) with a translated message. Settings are read at each request.
class XtreamClient : public QObject {
    Q_OBJECT

public:
    explicit XtreamClient(QObject *parent = nullptr);
    explicit XtreamClient(SettingsService &settings, QObject *parent = nullptr);
    ~XtreamClient() override;

    // The decoded JSON value of a 2xx answer.
    QFuture<QJsonValue> playerApiRequest(const Profile &profile, const QString &action, const QueryValues &extra = {});
    // The answer object; fails when the server rejects the credentials.
    QFuture<QJsonObject> checkLogin(const Profile &profile);
    // The categories, then the streams of the mode; categories counted.
    QFuture<CatalogSection> fetchKind(const Profile &profile, CatalogMode mode);
    // The answer object, or an empty object when the answer is none.
    QFuture<QJsonObject> vodInfo(const Profile &profile, const QString &vodId);
    QFuture<QJsonObject> seriesInfo(const Profile &profile, const QString &seriesId);
    // The next programmes of a live stream.
    QFuture<ProgrammeList> shortEpg(const Profile &profile, const QString &streamId);

    // Episode items of a seriesInfo answer, in season order.
    static QList<CatalogItemPtr> parseEpisodes(const Profile &profile, const CatalogItem &series,
                                               const QJsonObject &seriesInfo);

    // Drops every running request: its future is cancelled (not failed), nothing
    // attached to it runs, and later requests are cancelled at once.
    void closeApiClient();

private:
    struct Attempt;
    // Where a streamed answer's body goes instead of into its future.
    struct BodySink {
        std::function<void()> restart;  // before each try
        std::function<void(const QByteArray &)> piece;
        std::function<bool()> backlogged;  // the reader is behind: hold the body
    };

    // The body of a 2xx answer, after the retries for transport failures;
    // empty when a sink took it.
    QFuture<QByteArray> answerBody(const Profile &profile, const QString &action, const QueryValues &extra,
                                   BodySink sink = {});
    void send(std::shared_ptr<Attempt> attempt);
    template <typename Parse> auto decodedOnWorker(QFuture<QByteArray> body, Parse parse);
    // A catalogue answer read on a worker while it arrives.
    template <typename Reader>
    auto streamedOnWorker(const Profile &profile, const char *action, std::function<std::unique_ptr<Reader>()> make);
    QFuture<QJsonObject> objectOrEmpty(QFuture<QJsonValue> answer);

    SettingsService &m_settings;
    HttpFetcher *m_http;
    bool m_closed = false;
};

}  // namespace tovik
