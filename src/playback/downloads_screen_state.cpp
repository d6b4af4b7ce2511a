/*
 * Feeds the downloads screen: a list model with one row per entry and the state around it, such as
 * the tab, its labels and the folder text. Each change in the manager, the settings or the
 * parental lock leads to rebuild, which takes the entries of the current tab, drops the blocked
 * ones and gives them to the model. The model then either refreshes its rows in place or resets.
 * Actions go the other way, from a row to the manager by id or to the page stack through
 * DownloadViews.
 */
#include "playback/downloads_screen_state.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "data/parental_filter.h"
#include "playback/download_manager.h"
#include "playback/download_views.h"
#include "ui_kit/lifetime.h"

namespace tovik {

namespace {

QString stateText(const DownloadEntry &entry)
{
    const QString size = downloadSizeText(entry);
    switch (entry.status) {
    case DownloadStatus::failed:
        return trArgs(QStringLiteral("downloads_download_failed_0"), {entry.error});
    case DownloadStatus::paused:
        return trArgs(QStringLiteral("downloads_0_paused"), {size});
    case DownloadStatus::queued:
        return trArgs(QStringLiteral("downloads_0_waiting_its_turn"), {size});
    case DownloadStatus::running:
    case DownloadStatus::done:
        return size;
    }
    // Reached only by a status value outside the enum's names; the switch has no default, so a
    // compiler can warn when a new status is not handled.
    return size;
}

QString sizeOrData(const DownloadEntry &entry)
{
    const QString size = downloadSizeText(entry);
    return size.isEmpty() ? tovik::tr(QStringLiteral("common_data")) : size;
}

// The entries the parental filter lets show: those of blocked categories are
// neither listed nor counted while it is active.
QList<DownloadEntry> shownEntries(QList<DownloadEntry> entries)
{
    const ParentalFilter &filter = ParentalFilter::instance();
    entries.removeIf([&filter](const DownloadEntry &entry) { return filter.isCategoryBlocked(entry.categoryId); });
    return entries;
}

// Only the ids and their order count; a change in progress or status alone leaves the rows the
// same.
bool sameRows(const QList<DownloadEntry> &a, const QList<DownloadEntry> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const DownloadEntry &x, const DownloadEntry &y) { return x.id == y.id; });
}

}  // namespace

void DownloadListModel::setEntries(QList<DownloadEntry> entries)
{
    // Progress changes keep the rows (and their hover) in place.
    if (sameRows(m_entries, entries)) {
        m_entries = std::move(entries);
        // No roles are named, so views read all of them again. An empty list has no last row to
        // name and sends nothing.
        if (!m_entries.isEmpty())
            emit dataChanged(index(0), index(int(m_entries.size()) - 1));
        return;
    }
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int DownloadListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant DownloadListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const DownloadEntry &entry = m_entries.at(index.row());
    const bool done = entry.status == DownloadStatus::done;
    switch (role) {
    case EntryIdRole:
        return entry.id;
    case NameRole:
        return entry.name;
    case SubtitleRole:
        return entry.subtitle;
    case LogoRole:
        return entry.logo;
    case StatusRole:
        return downloadStatusName(entry.status);
    case StateTextRole:
        return stateText(entry);
    case ProgressRole:
        // -1 stands for a progress that is not known, because the QML side gets a plain number.
        return downloadProgress(entry).value_or(-1.0);
    case RemoveTooltipRole:
    case RemoveConfirmRole:
        // For a finished download the button deletes a file, for any other it cancels; the
        // tooltip, title and text all follow that one test.
        return tovik::tr(done ? QStringLiteral("common_delete") : QStringLiteral("common_cancel_download_2"));
    case RemoveTitleRole:
        return tovik::tr(done ? QStringLiteral("downloads_delete_file") : QStringLiteral("common_cancel_download"));
    case RemoveTextRole:
        return done ? trArgs(QStringLiteral("downloads_0_deleted_from_disk_watching"), {entry.name})
                    : trArgs(QStringLiteral("downloads_0_downloaded_so_far_1"), {sizeOrData(entry), entry.name});
    default:
        return {};
    }
}

QHash<int, QByteArray> DownloadListModel::roleNames() const
{
    return {{EntryIdRole, "entryId"},
            {NameRole, "name"},
            {SubtitleRole, "subtitle"},
            {LogoRole, "logo"},
            {StatusRole, "status"},
            {StateTextRole, "stateText"},
            {ProgressRole, "progress"},
            {RemoveTooltipRole, "removeTooltip"},
            {RemoveTitleRole, "removeTitle"},
            {RemoveTextRole, "removeText"},
            {RemoveConfirmRole, "removeConfirm"}};
}

// Settings and the lock can change which entries may be shown without any change in the downloads,
// so both lead to a rebuild.
DownloadsScreenState::DownloadsScreenState(QObject *parent) : QObject(parent)
{
    connect(&SettingsService::instance(), &SettingsService::changed, this, &DownloadsScreenState::rebuild);
    connect(&ParentalLock::instance(), &ParentalLock::unlockedChanged, this, &DownloadsScreenState::rebuild);
}

void DownloadsScreenState::setManager(DownloadManager *manager)
{
    if (m_manager == manager)
        return;
    // Without this the former manager would go on triggering rebuilds and messages here.
    if (m_manager)
        m_manager->disconnect(this);
    m_manager = manager;
    if (m_manager) {
        connect(m_manager, &DownloadManager::changed, this, &DownloadsScreenState::rebuild);
        connect(m_manager, &DownloadManager::indexSaveFailed, this,
                [this](const QString &message) { showInfoSnack(this, message); });
        // The signals are connected before the load so that its changed() is heard. The rebuild at
        // the end is still needed, as a load that was already done emits nothing.
        m_manager->loadDownloadIndex();
        m_folderPath = m_manager->downloadsFolder();
    }
    rebuild();
}

void DownloadsScreenState::setFilmsTab(bool films)
{
    if (m_filmsTab == films)
        return;
    m_filmsTab = films;
    rebuild();
}

// Both labels count their entries whatever tab is open, and after the parental filter, so the
// number matches the rows the viewer would see.
QString DownloadsScreenState::filmsLabel() const
{
    return trArgs(QStringLiteral("downloads_downloaded_films_0"),
                  {m_manager ? shownEntries(m_manager->movieEntries()).size() : 0});
}

QString DownloadsScreenState::seriesLabel() const
{
    return trArgs(QStringLiteral("downloads_downloaded_series_0"),
                  {m_manager ? shownEntries(m_manager->episodeEntries()).size() : 0});
}

QString DownloadsScreenState::folderText() const
{
    return m_folderPath.isEmpty() ? QString() : trArgs(QStringLiteral("downloads_saved_0"), {m_folderPath});
}

QString DownloadsScreenState::emptyText() const
{
    return tovik::tr(m_filmsTab ? QStringLiteral("downloads_no_films_downloaded_yet")
                                : QStringLiteral("downloads_no_episodes_downloaded_yet"));
}

// The row must exist; play checks it first. The url is the path of the local file, and the episode
// list is empty, so the player gets this one file.
QVariantMap DownloadsScreenState::playerProperties(int row) const
{
    const DownloadEntry &entry = m_rows.entryAt(row);
    return {{QStringLiteral("url"), entry.path},      {QStringLiteral("title"), entry.name},
            {QStringLiteral("profileId"), QString()}, {QStringLiteral("itemId"), QString()},
            {QStringLiteral("startPosition"), 0.0},   {QStringLiteral("episodes"), QVariantList()},
            {QStringLiteral("startIndex"), 0}};
}

void DownloadsScreenState::play(int row)
{
    // Only a finished download is opened, since the file of any other may be partial or missing.
    if (row < 0 || row >= m_rows.rowCount() || m_rows.entryAt(row).status != DownloadStatus::done)
        return;
    // DownloadViews::of gives null when this object was not made by QML or nothing is installed on
    // its engine; the call then does nothing.
    if (DownloadViews *views = DownloadViews::of(this))
        views->pages().open(kPlayerRoute, playerProperties(row));
}

void DownloadsScreenState::remove(int row)
{
    // The manager is given the id, not the row, because its own list also holds the other tab and
    // the blocked entries.
    if (m_manager && row >= 0 && row < m_rows.rowCount())
        m_manager->removeOrCancelDownload(m_rows.entryAt(row).id);
}

void DownloadsScreenState::close()
{
    if (DownloadViews *views = DownloadViews::of(this))
        views->pages().closeCurrent();
}

// changed() comes after the rows are set, so bindings that read the labels and the model see the
// same state. Without a manager the list is emptied.
void DownloadsScreenState::rebuild()
{
    if (m_manager)
        m_rows.setEntries(shownEntries(m_filmsTab ? m_manager->movieEntries() : m_manager->episodeEntries()));
    else
        m_rows.setEntries({});
    emit changed();
}

}  // namespace tovik
