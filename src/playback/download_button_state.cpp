/*
 * Derives what a download button shows and does from the manager's current entry for one item. The
 * getters look the entry up again on each read and cache nothing, so a single changed() signal,
 * raised by the setters here and passed on from the manager, is enough to refresh the bound
 * properties. tap() reads the same status as the texts and icons and turns it into a start, pause,
 * resume or notice. A new DownloadStatus therefore needs a case in each of the switches.
 */
#include "playback/download_button_state.h"

#include "core/translator.h"
#include "playback/download_manager.h"
#include "playback/download_views.h"
#include "ui_kit/icons.h"
#include "ui_kit/lifetime.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace tovik {

namespace {

QString downloadIcon()
{
    return themedStrokeIcon(QStringLiteral("<path d=\"M12 4v10\"/><path d=\"m7 10 5 5 5-5\"/><path d=\"M5 20h14\"/>"));
}

QString hourglassIcon()
{
    return themedPathIcon(QStringLiteral(
        "M7 2.2H17A1.4 1.4 0 0 1 17 5H7A1.4 1.4 0 0 1 7 2.2ZM7 19H17A1.4 1.4 0 0 1 17 21.8H7A1.4 1.4 0 0 1 7 19Z"
        "|M8.2 4.4H15.8V6.9C15.8 9.2 14.1 10.6 12 12C9.9 10.6 8.2 9.2 8.2 6.9Z"
        "|M8.2 19.6H15.8V17.1C15.8 14.8 14.1 13.4 12 12C9.9 13.4 8.2 14.8 8.2 17.1Z"));
}

QString checkIcon()
{
    return themedPathIcon(
        QStringLiteral("M9.6 18.4A1.9 1.9 0 0 1 8.25 17.85L3.75 13.35A1.9 1.9 0 0 1 6.45 10.65L9.6 13.8L17.55 5.85"
                       "A1.9 1.9 0 0 1 20.25 8.55L10.95 17.85A1.9 1.9 0 0 1 9.6 18.4Z"));
}

}  // namespace

DownloadButtonState::DownloadButtonState(QObject *parent) : QObject(parent) {}

void DownloadButtonState::setManager(DownloadManager *manager)
{
    if (m_manager == manager)
        return;
    // Without this the old manager would go on raising changed() here, and setting it again later
    // would connect it twice.
    if (m_manager)
        m_manager->disconnect(this);
    m_manager = manager;
    if (m_manager)
        connect(m_manager, &DownloadManager::changed, this, &DownloadButtonState::changed);
    emit changed();
}

void DownloadButtonState::setItem(const QVariant &item)
{
    // A variant that holds no CatalogItemPtr gives a null item, and id() then falls back to
    // m_entryId.
    m_item = item.value<CatalogItemPtr>();
    emit changed();
}

void DownloadButtonState::setEntryId(const QString &id)
{
    m_entryId = id;
    emit changed();
}

QString DownloadButtonState::id() const
{
    return m_item ? m_item->id() : m_entryId;
}

const DownloadEntry *DownloadButtonState::entry() const
{
    // The manager is held by a QPointer, so once it is destroyed this finds no entry and the
    // button looks as it does before a download.
    return m_manager ? m_manager->entryFor(id()) : nullptr;
}

QString DownloadButtonState::status() const
{
    const DownloadEntry *e = entry();
    return e ? downloadStatusName(e->status) : QString();
}

QString DownloadButtonState::label() const
{
    const DownloadEntry *e = entry();
    if (!e)
        return tovik::tr(QStringLiteral("download_button_download"));
    const std::optional<double> progress = downloadProgress(*e);
    switch (e->status) {
    case DownloadStatus::queued:
        return tovik::tr(QStringLiteral("download_button_queued"));
    case DownloadStatus::running:
        // A percentage needs a known total: 42 of 100 bytes gives "%42", while a total of 0 gives
        // the general downloading text.
        return progress ? percentText(*progress) : tovik::tr(QStringLiteral("download_button_downloading"));
    case DownloadStatus::paused:
        // The space is part of the argument, so an unknown size leaves neither a gap nor a
        // percentage; at 42 of 100 bytes the argument is " %42".
        return trArgs(QStringLiteral("download_button_resume_download_0"),
                      {progress ? QString(QLatin1Char(' ') + percentText(*progress)) : QString()});
    case DownloadStatus::failed:
        return tovik::tr(QStringLiteral("download_button_resume_download"));
    case DownloadStatus::done:
        return tovik::tr(QStringLiteral("download_button_downloaded"));
    }
    return {};
}

QString DownloadButtonState::tooltip() const
{
    const DownloadEntry *e = entry();
    if (!e)
        return tovik::tr(QStringLiteral("download_button_download"));
    switch (e->status) {
    case DownloadStatus::queued:
        return tovik::tr(QStringLiteral("download_button_waiting_its_turn_click_take"));
    case DownloadStatus::running:
        return tovik::tr(QStringLiteral("download_button_downloading_click_pause"));
    case DownloadStatus::paused:
        return tovik::tr(QStringLiteral("download_button_resume_download"));
    case DownloadStatus::failed:
        return tovik::tr(QStringLiteral("download_button_download_failed_carry_from_where"));
    case DownloadStatus::done:
        return tovik::tr(QStringLiteral("download_button_downloaded"));
    }
    return {};
}

QString DownloadButtonState::iconSvg() const
{
    const DownloadEntry *e = entry();
    if (!e)
        return downloadIcon();
    switch (e->status) {
    case DownloadStatus::queued:
        return hourglassIcon();
    case DownloadStatus::running:
        // Left empty because the progress circle takes the icon's place.
        return {};
    case DownloadStatus::paused:
    case DownloadStatus::failed:
        return playIcon();
    case DownloadStatus::done:
        return checkIcon();
    }
    return {};
}

double DownloadButtonState::progress() const
{
    const DownloadEntry *e = entry();
    // Both a missing entry and an unknown size give -1, outside the 0 to 1 range of real progress;
    // status() tells the two apart.
    return e ? downloadProgress(*e).value_or(-1.0) : -1.0;
}

QColor DownloadButtonState::background() const
{
    const DownloadEntry *e = entry();
    // A finished download stays solid green, hovered or not. The other states share a translucent
    // background: alpha 224 of 255 when hovered, 38 of 255 otherwise.
    if (e && e->status == DownloadStatus::done)
        return QColor(0x22, 0xC5, 0x5E);
    return m_hovered ? QColor(0xC0, 0x7A, 0x12, 0xE0) : QColor(255, 255, 255, 38);
}

bool DownloadButtonState::showsMenu() const
{
    const DownloadEntry *e = entry();
    // Only a paused or failed entry can be either resumed or cancelled from the menu; for the
    // other states the button stands alone.
    return m_sideMenu && e && (e->status == DownloadStatus::paused || e->status == DownloadStatus::failed);
}

QString DownloadButtonState::cancelDialogText() const
{
    const DownloadEntry *e = entry();
    if (!e)
        return {};
    const QString size = downloadSizeText(*e);
    // The size text is empty when the total is unknown and no byte has come, so a general word
    // fills its place in the sentence.
    return trArgs(QStringLiteral("download_button_0_downloaded_so_far_1"),
                  {size.isEmpty() ? tovik::tr(QStringLiteral("common_data")) : size, e->name});
}

QString DownloadButtonState::resumeIcon() const
{
    return playIcon();
}

QString DownloadButtonState::cancelIcon() const
{
    return closeIcon();
}

QString DownloadButtonState::folderIcon() const
{
    return themedPathIcon(QStringLiteral(
        "M3.4 4.6H9.2A1.5 1.5 0 0 1 10.4 5.2L11.7 6.9H20.6A2.4 2.4 0 0 1 23 9.3V18A2.4 2.4 0 0 1 20.6 20.4H3.4"
        "A2.4 2.4 0 0 1 1 18V7A2.4 2.4 0 0 1 3.4 4.6Z"));
}

void DownloadButtonState::tap()
{
    if (!m_manager)
        return;
    const DownloadEntry *e = entry();
    if (!e) {
        // With only an entry id there is nothing to start a download from, so the tap does
        // nothing.
        if (m_item)
            m_manager->startDownload(*m_item, m_subtitle);
        return;
    }
    switch (e->status) {
    // A queued download is paused as well, not only one that is already transferring.
    case DownloadStatus::queued:
    case DownloadStatus::running:
        m_manager->pauseDownload(e->id);
        break;
    case DownloadStatus::paused:
    case DownloadStatus::failed:
        m_manager->resumeDownload(e->id);
        break;
    case DownloadStatus::done:
        showInfoSnack(snackPage(), trArgs(QStringLiteral("download_button_downloaded_0"), {e->path}));
        break;
    }
}

QObject *DownloadButtonState::snackPage()
{
    // The outermost item of the window's scene, not the small button that would clip it.
    QQuickItem *page = nullptr;
    // This object is not an item itself, so the search climbs the QObject parents to the nearest
    // one that is. If there is none, the result is null.
    for (QObject *o = this; o; o = o->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(o)) {
            page = item;
            break;
        }
    }
    // From there it climbs the visual parents, and stops below the first one that belongs to no
    // QML engine.
    for (QQuickItem *up = page ? page->parentItem() : nullptr; up && qmlEngine(up); up = up->parentItem())
        page = up;
    return page;
}

void DownloadButtonState::resume()
{
    if (m_manager)
        m_manager->resumeDownload(id());
}

void DownloadButtonState::cancel()
{
    if (m_manager)
        m_manager->removeOrCancelDownload(id());
}

void DownloadButtonState::openDownloads()
{
    // Does nothing when no DownloadViews is found for this object.
    if (DownloadViews *views = DownloadViews::of(this))
        views->pages().open(kDownloadsRoute, {});
}

}  // namespace tovik
