/*
 * Fills the guide panel of the playing channel and tells which programme a channel has on now. For
 * an Xtream account a load looks in the guide service, then in a per-stream cache, and last asks
 * the client. Loads are numbered, so an answer arriving after a channel switch cannot replace
 * newer rows. A timer tick moves progress on and loads anew once the listed programmes have run
 * out. The profile must be set before a channel is shown, since a load without one ends in a
 * message.
 */
#include "playback/live_guide.h"

#include "core/clock.h"
#include "core/translator.h"
#include "data/guide_service.h"
#include "data/xtream_client.h"

#include <QFuture>
#include <algorithm>

namespace tovik {

namespace {

using namespace std::chrono_literals;

constexpr qint64 kShortGuideLifetimeMs = 15 * 60 * 1000;

// The start counts and the end does not: with programmes from 19:00 to 20:00 and 20:00 to 21:00,
// only the second is on at 20:00 sharp.
bool isOnAt(const Programme &programme, qint64 at)
{
    return programme.startMs <= at && programme.stopMs > at;
}

bool hasCurrent(const ProgrammeList &programmes, qint64 at)
{
    return std::any_of(programmes.begin(), programmes.end(), [at](const Programme &p) { return isOnAt(p, at); });
}

bool hasCurrentOrComing(const ProgrammeList &programmes, qint64 at)
{
    return std::any_of(programmes.begin(), programmes.end(), [at](const Programme &p) { return p.stopMs > at; });
}

QString clockText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("HH:mm"));
}

}  // namespace

// ---- Rows

LiveGuideListModel::LiveGuideListModel(const Clock &clock, QObject *parent) : QAbstractListModel(parent), m_clock(clock)
{}

void LiveGuideListModel::show(const ProgrammeList &programmes)
{
    beginResetModel();
    m_programmes = programmes;
    endResetModel();
}

// Announces just the two roles that depend on the clock, so the view keeps its rows and scroll
// position.
void LiveGuideListModel::refreshNow()
{
    if (!m_programmes.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), {CurrentRole, ProgressRole});
}

bool LiveGuideListModel::isCurrent(const Programme &programme) const
{
    return isOnAt(programme, m_clock.now().toMSecsSinceEpoch());
}

int LiveGuideListModel::firstCurrentRow() const
{
    const auto at =
        std::find_if(m_programmes.begin(), m_programmes.end(), [this](const Programme &p) { return isCurrent(p); });
    return at == m_programmes.end() ? -1 : int(at - m_programmes.begin());
}

int LiveGuideListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_programmes.size());
}

QVariant LiveGuideListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Programme &programme = m_programmes.at(index.row());
    switch (role) {
    case TimesRole:
        return clockText(programme.startMs) + QStringLiteral(" - ") + clockText(programme.stopMs);
    case Qt::DisplayRole:
    case TitleRole:
        return programme.title.isEmpty() ? tovik::tr(QStringLiteral("live_player_no_programme_information"))
                                         : programme.title;
    case CurrentRole:
        return isCurrent(programme);
    case ProgressRole: {
        // Whole seconds, as the clock shows them.
        const qint64 length = (programme.stopMs - programme.startMs) / 1000;
        const qint64 elapsed = (m_clock.now().toMSecsSinceEpoch() - programme.startMs) / 1000;
        // A 30-minute programme is 1800 seconds long, so 450 seconds in gives 0.25. One yet to
        // start is held at 0, a finished one at 1, and a length of zero or less skips the
        // division.
        return length > 0 ? std::clamp(double(elapsed) / double(length), 0.0, 1.0) : 0.0;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveGuideListModel::roleNames() const
{
    return {{TimesRole, "times"}, {TitleRole, "title"}, {CurrentRole, "current"}, {ProgressRole, "progress"}};
}

// ---- The guide of the playing channel

LiveGuide::LiveGuide(GuideService &guides, const Clock &clock, QObject *parent)
    : QObject(parent), m_guides(guides), m_clock(clock), m_rows(clock)
{}

LiveGuide::~LiveGuide()
{
    stop();
}

void LiveGuide::setProfile(const std::optional<Profile> &profile)
{
    m_profile = profile;
}

void LiveGuide::start(TimerSource &timers)
{
    if (m_stopped)
        return;
    refresh(true);
    m_tick = timers.start(30s, TimerSource::Kind::Periodic, [this] { onTick(); });
}

void LiveGuide::stop()
{
    // Set first, so that a continuation run from here on finds the guide stopped and changes
    // nothing. The client is closed only if a request ever made one.
    m_stopped = true;
    m_tick.reset();
    if (m_client)
        m_client->closeApiClient();
}

XtreamClient &LiveGuide::client()
{
    if (!m_client)
        m_client = std::make_unique<XtreamClient>();
    return *m_client;
}

void LiveGuide::showChannel(const CatalogItemPtr &channel)
{
    m_channel = channel;
    // Shown again (the playing channel tapped), its rows come anew: bring them to now again.
    m_scrolledFor.clear();
    load(false);
}

QString LiveGuide::currentProgrammeTitle(const CatalogItem &channel) const
{
    if (!m_profile)
        return {};
    const qint64 now = m_clock.now().toMSecsSinceEpoch();
    for (const Programme &programme : m_guides.programmesFor(*m_profile, channel)) {
        if (isOnAt(programme, now))
            return programme.title;
    }
    return {};
}

void LiveGuide::refresh(bool always)
{
    if (!m_profile || m_stopped)
        return;
    // The country guide is asked for only once the account guide's load has finished, and each of
    // the two steps can reload the panel.
    afterGuideLoad(m_guides.ensureAccountGuide(*m_profile), always,
                   [this, always] { afterGuideLoad(m_guides.ensureCountryGuide(), always, {}); });
}

void LiveGuide::afterGuideLoad(QFuture<void> load, bool always, std::function<void()> next)
{
    // Read before the continuation is attached: a future already finished here means the service
    // had nothing to load, so a plain tick leaves the panel alone.
    const bool loaded = !load.isFinished();
    load.then(this, [this, loaded, always, next = std::move(next)] {
        if (m_stopped)
            return;
        if (loaded || always) {
            this->load(false);
            emit nowChanged();
        }
        if (next)
            next();
    });
}

void LiveGuide::onTick()
{
    if (m_stopped)
        return;
    // A loaded guide past its lifetime is loaded again; the service does nothing otherwise.
    refresh(false);
    emit nowChanged();
    const qint64 now = m_clock.now().toMSecsSinceEpoch();
    // If the list ends at 22:00, the first tick at or after 22:00 forces a load that passes over
    // the cached short guide; before that only the marks and progress move.
    if (!m_programmes.isEmpty() && !hasCurrentOrComing(m_programmes, now))
        load(true);
    else
        m_rows.refreshNow();
}

void LiveGuide::load(bool force)
{
    // Counted up even when the load ends early below, so an answer still on its way for the
    // previous channel no longer matches.
    const int generation = ++m_guideGeneration;
    const CatalogItemPtr channel = m_channel;
    const bool xtream = m_profile && m_profile->kind == ProfileKind::xtream;
    if (!channel || !xtream || channel->isEmpty(ItemText::streamId)) {
        const bool list = m_profile && !xtream;
        show({}, false,
             tovik::tr(list ? QStringLiteral("live_player_kind_list_carries_no_guide")
                            : QStringLiteral("live_player_no_guide_channel")));
        return;
    }
    const qint64 now = m_clock.now().toMSecsSinceEpoch();
    const ProgrammeList loaded = m_guides.programmesFor(*m_profile, *channel);
    // A loaded guide with nothing on now for the channel leaves it to the short guide.
    if (hasCurrent(loaded, now)) {
        show(loaded, false, {});
        return;
    }
    const QString streamId = channel->streamId();
    const auto cached = m_shortGuideCache.constFind(streamId);
    if (!force && cached != m_shortGuideCache.constEnd()) {
        const qint64 age = cached->fetchedAt.msecsTo(m_clock.now());
        if (age >= 0 && age < kShortGuideLifetimeMs) {
            showFound(cached->programmes, loaded);
            return;
        }
    }
    show({}, true, {});
    // A request already running for the stream serves this load too.
    const bool running = m_pendingShortGuides.contains(streamId);
    // Overwrites the number of an earlier load: if load 4 sent the request and load 5 comes for
    // the same stream, the answer is matched against 5 and still shown.
    m_pendingShortGuides.insert(streamId, generation);
    if (running)
        return;
    // Taking the future instead of its value lets the continuation run for a failed request as
    // well; result() then rethrows the failure into the catch below.
    client().shortEpg(*m_profile, streamId).then(this, [this, streamId, loaded](QFuture<ProgrammeList> answer) {
        // Taken out before result() can throw, otherwise a failed stream would stay pending and
        // never be requested again.
        const bool shown = isShowing(m_pendingShortGuides.take(streamId), streamId);
        try {
            const ProgrammeList found = answer.result();
            // Stored even when another channel is showing by now, and even when empty, so a return
            // within the lifetime needs no request.
            m_shortGuideCache.insert(streamId, {m_clock.now(), found});
            if (shown)
                showFound(found, loaded);
        } catch (...) {
            if (shown)
                show(loaded, false,
                     loaded.isEmpty() ? tovik::tr(QStringLiteral("live_player_guide_could_not_fetched")) : QString());
        }
    });
}

bool LiveGuide::isShowing(int generation, const QString &streamId) const
{
    return !m_stopped && generation == m_guideGeneration && m_channel && m_channel->streamId() == streamId;
}

void LiveGuide::showFound(const ProgrammeList &found, const ProgrammeList &loaded)
{
    if (!found.isEmpty())
        show(found, false, {});
    else
        show(loaded, false, loaded.isEmpty() ? tovik::tr(QStringLiteral("live_player_no_guide_channel")) : QString());
}

void LiveGuide::show(const ProgrammeList &programmes, bool loading, const QString &message)
{
    if (m_stopped)
        return;
    m_programmes = programmes;
    m_loading = loading;
    m_message = message;
    m_rows.show(programmes);
    emit changed();
    if (!programmes.isEmpty())
        emit scrollWanted();
}

int LiveGuide::rowToScrollTo() const
{
    // Asking does not mark the channel as scrolled; markScrolled() does, so a guide with nothing
    // on now can still be scrolled to after a later load.
    if (!m_channel || m_channel->streamId() == m_scrolledFor)
        return -1;
    return m_rows.firstCurrentRow();
}

void LiveGuide::markScrolled()
{
    if (m_channel)
        m_scrolledFor = m_channel->streamId();
}

}  // namespace tovik
