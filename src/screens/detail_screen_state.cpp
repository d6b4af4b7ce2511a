/*
 * Drives the detail page of one film or series. After start, the provider's details arrive
 * asynchronously, while favourites, continue-watching ids and progress are read from the user data
 * store. Everything about episodes meets in showEpisodes, which rebuilds the list model from the
 * whole series, the selected season and the stored progress. Playback goes through playItem, and
 * the progress is read again once the player page has answered.
 */
#include "screens/detail_screen_state.h"

#include "core/errors.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "data/xtream_client.h"
#include "screens/catalog_pages.h"
#include "screens/detail_layout.h"
#include "screens/detail_texts.h"

#include <QJsonObject>
#include <algorithm>

namespace tovik {

DetailScreenState::DetailScreenState(QObject *parent) : DetailScreenState(CatalogServices::application(), parent) {}

DetailScreenState::DetailScreenState(CatalogServices services, QObject *parent)
    : CatalogPageState(std::move(services), parent), m_client(new XtreamClient(m_services.settings, this))
{}

DetailScreenState::~DetailScreenState()
{
    // Child objects are deleted in the QObject destructor, after this body, so the client still
    // exists here.
    m_client->closeApiClient();
}

void DetailScreenState::setItemValue(const QVariant &item)
{
    setItem(item.value<CatalogItemPtr>());
}

void DetailScreenState::setItem(CatalogItemPtr item)
{
    m_item = std::move(item);
    emit changed();
}

void DetailScreenState::start()
{
    // Loads once, and only with both a repository and an item. A call that comes too early returns
    // without setting m_started, so it can be repeated later.
    if (m_started || !m_repository || !m_item)
        return;
    m_started = true;
    loadInfo();
    // The stored data does not wait for the provider; when episodes arrive, showEpisodes combines
    // them with what these two calls have kept.
    reloadLibrary();
    reloadProgress();
}

void DetailScreenState::afterInfo(QFuture<QJsonObject> answer, std::function<void(const QJsonObject &)> use)
{
    // The continuation takes the future, not its result, so that result() rethrows a failed
    // request inside the try block. One catch then covers the request and anything `use` throws,
    // and loading ends either way. With this object as context, the continuation runs in its
    // thread and is dropped if the object is destroyed first.
    endUnwatched(answer.then(this, [this, use](QFuture<QJsonObject> done) {
        try {
            use(done.result());
        } catch (...) {
            m_errorText = reportError(std::current_exception());
        }
        m_loading = false;
        emit changed();
    }));
}

void DetailScreenState::loadInfo()
{
    const Profile profile = m_repository->profile();
    // Details are requested for xtream profiles only; with another kind the item stays as it came
    // and loading ends at once.
    if (profile.kind != ProfileKind::xtream) {
        m_loading = false;
        emit changed();
        return;
    }
    // The callbacks keep the item the request was made for and merge into that one, instead of
    // reading m_item when the answer comes.
    const CatalogItemPtr asked = m_item;
    const auto merged = [this, asked](const QJsonObject &answer) {
        // An answer whose "info" is missing or is not an object leaves the item unchanged.
        const QJsonValue info = answer.value(QLatin1String("info"));
        if (info.isObject())
            m_item = mergeInfo(*asked, info.toObject());
    };
    if (isSeries()) {
        afterInfo(m_client->seriesInfo(profile, asked->streamId()),
                  [this, profile, asked, merged](const QJsonObject &answer) {
                      m_episodes = XtreamClient::parseEpisodes(profile, *asked, answer);
                      // The page opens on the season of the first parsed episode. If there is
                      // none, or it has no season, the selection stays empty and showEpisodes does
                      // not filter.
                      m_selectedSeason = m_episodes.isEmpty() ? std::nullopt : m_episodes.first()->season();
                      merged(answer);
                      showEpisodes();
                  });
    } else {
        afterInfo(m_client->vodInfo(profile, asked->streamId()), merged);
    }
}

void DetailScreenState::reloadLibrary()
{
    // The item and repository are used without a test because start has checked both before
    // calling.
    const QString profileId = m_repository->profile().id;
    m_isFavorite = m_services.userData.favoriteIds(profileId).contains(m_item->id());
    m_keepWatchingIds = m_services.userData.continueWatchingIds(profileId);
    showEpisodes();
}

void DetailScreenState::reloadProgress()
{
    m_progress = m_services.userData.watchProgressMap(m_repository->profile().id);
    showEpisodes();
}

void DetailScreenState::showEpisodes()
{
    QList<CatalogItemPtr> listed;
    QSet<QString> resumable;
    for (const CatalogItemPtr &episode : m_episodes) {
        // The season narrows only the listed episodes; the resumable ids are collected over the
        // whole series.
        if (!m_selectedSeason || episode->season() == m_selectedSeason)
            listed.append(episode);
        const QString id = episode->id();
        if (hasResume(id))
            resumable.insert(id);
    }
    QString highlighted;
    // The first id in the stored order that belongs to this series wins, whichever season is
    // selected. If its episode is in another season, no listed card is highlighted.
    for (const QString &id : m_keepWatchingIds) {
        const QByteArray utf8 = id.toUtf8();
        const bool ofThisSeries =
            std::any_of(m_episodes.cbegin(), m_episodes.cend(),
                        [&](const CatalogItemPtr &episode) { return episode->utf8(ItemText::id) == utf8; });
        if (ofThisSeries) {
            highlighted = id;
            break;
        }
    }
    m_listed.show(listed, highlighted, resumable);
    emit changed();
}

bool DetailScreenState::hasResume(const QString &itemId) const
{
    // With automatic resume switched off, neither the cards nor the play label offer to resume.
    if (!m_services.settings.boolValue(setting::autoResume))
        return false;
    const auto saved = m_progress.constFind(itemId);
    if (saved == m_progress.cend() || saved->position <= 0)
        return false;
    // Without a known duration, a saved position above 0 is enough. Otherwise it must lie more
    // than 1 before the end: with a duration of 100, position 98 can be resumed and 99 cannot.
    return saved->duration <= 0 || saved->position < saved->duration - 1;
}

void DetailScreenState::play()
{
    playItem(m_item);
}

void DetailScreenState::playEpisode(int row)
{
    // The row counts within the listed season, so it is looked up in the model and not in
    // m_episodes; a row out of range is ignored.
    if (row >= 0 && row < m_listed.episodes().size())
        playItem(m_listed.episodes()[row]);
}

void DetailScreenState::playItem(const CatalogItemPtr &item)
{
    if (!item || !m_repository)
        return;
    const QList<CatalogItemPtr> &listed = m_listed.episodes();
    const QByteArrayView id = item->utf8(ItemText::id);
    const auto found = std::find_if(listed.cbegin(), listed.cend(),
                                    [&](const CatalogItemPtr &episode) { return episode->utf8(ItemText::id) == id; });
    // An item that is not among the listed episodes, such as a film, gives -1: the player then
    // gets an empty episode list and start index 0. An episode brings the whole listed season, so
    // the third one starts at index 2.
    const int index = found == listed.cend() ? -1 : int(found - listed.cbegin());
    QVariantList episodes;
    if (index >= 0) {
        for (const CatalogItemPtr &episode : listed) {
            episodes.append(QVariantMap{{QStringLiteral("id"), episode->id()},
                                        {QStringLiteral("name"), episode->name()},
                                        {QStringLiteral("url"), episode->url()}});
        }
    }
    const QString itemId = item->id();
    const bool resume = m_services.settings.boolValue(setting::autoResume) && m_progress.contains(itemId);
    const QVariantMap arguments{{QStringLiteral("url"), item->url()},
                                {QStringLiteral("title"), item->name()},
                                {QStringLiteral("profileId"), m_repository->profile().id},
                                {QStringLiteral("itemId"), itemId},
                                {QStringLiteral("startPosition"), resume ? double(m_progress[itemId].position) : 0.0},
                                {QStringLiteral("episodes"), episodes},
                                {QStringLiteral("startIndex"), std::max(index, 0)}};
    // Reading the progress again lets the cards and the play label follow what the store holds
    // after playback.
    endUnwatched(CatalogPages::push(QStringLiteral("player"), arguments).then(this, [this](const QVariant &) {
        reloadProgress();
    }));
}

void DetailScreenState::selectSeason(int season)
{
    // This sets a filter in every case; the unfiltered list comes only from the empty selection
    // that exists before or after loading.
    m_selectedSeason = season;
    showEpisodes();
}

void DetailScreenState::toggleFavorite()
{
    try {
        const QString id = m_item->id();
        // The flag is read from the ids the store returns instead of being flipped here. If the
        // store throws, it keeps its old value and only the message changes.
        m_isFavorite = m_services.userData.toggleFavorite(m_repository->profile().id, id).contains(id);
    } catch (...) {
        m_errorText = reportError(std::current_exception());
    }
    emit changed();
}

void DetailScreenState::close()
{
    CatalogPages::close();
}

QVariantList DetailScreenState::pillPlaces(const QVariantList &widths, double rowHeight, double available,
                                           double spacing)
{
    QList<double> pieces;
    pieces.reserve(widths.size());
    // A width that does not convert to a number counts as 0.
    for (const QVariant &width : widths)
        pieces.append(width.toDouble());
    QVariantList places;
    for (const QPointF &place : centredRows(pieces, rowHeight, available, spacing))
        places.append(place);
    return places;
}

QString DetailScreenState::name() const
{
    return m_item ? m_item->name() : QString();
}

QString DetailScreenState::logo() const
{
    return m_item ? m_item->logo() : QString();
}

QString DetailScreenState::backdrop() const
{
    if (!m_item)
        return {};
    // An item without a backdrop of its own shows its logo in that place.
    return m_item->isEmpty(ItemText::backdrop) ? m_item->logo() : m_item->backdrop();
}

QString DetailScreenState::director() const
{
    return m_item ? m_item->director() : QString();
}

QString DetailScreenState::releaseDate() const
{
    return m_item ? m_item->releaseDate() : QString();
}

QString DetailScreenState::runtime() const
{
    // A missing item goes in as an empty text and therefore shows as "-".
    return runtimeText(m_item ? m_item->duration() : QString());
}

QString DetailScreenState::genre() const
{
    return m_item ? m_item->genre() : QString();
}

QString DetailScreenState::cast() const
{
    return m_item ? m_item->cast() : QString();
}

QString DetailScreenState::plot() const
{
    const QString text = m_item ? m_item->plot() : QString();
    return text.isEmpty() ? tovik::tr("detail_no_description") : text;
}

int DetailScreenState::ratingSteps() const
{
    return ratingHalfSteps(m_item ? m_item->rating() : QString());
}

bool DetailScreenState::isSeries() const
{
    return m_item && m_item->type() == CatalogType::series;
}

QString DetailScreenState::playLabel() const
{
    return tovik::tr(m_item && hasResume(m_item->id()) ? QStringLiteral("keep_watching")
                                                       : QStringLiteral("common_play"));
}

QVariantList DetailScreenState::seasons() const
{
    QList<int> numbers;
    for (const CatalogItemPtr &episode : m_episodes) {
        const std::optional<int> season = episode->season();
        // Episodes without a season add no pill, and a repeated season adds one: seasons 2, 1, 2
        // become 1, 2 after the sort.
        if (season && !numbers.contains(*season))
            numbers.append(*season);
    }
    std::sort(numbers.begin(), numbers.end());
    QVariantList list;
    for (int number : numbers)
        list.append(number);
    return list;
}

}  // namespace tovik
