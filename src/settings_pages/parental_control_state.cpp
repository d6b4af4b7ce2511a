/*
 * Backs the parental control page: the PIN, the switch, the mode and the blocked category ids. The
 * settings service holds these values; its changed signal leads to rebuild, which filters the
 * repository's categories, fills the list model and then emits the changed signal the page's
 * properties share. Changes that loosen the protection are wrapped in a function and passed to
 * afterPin, directly or through weakening, and run once the PIN is entered. Until servicesGiven
 * has supplied the settings, the actions do nothing.
 */
#include "settings_pages/parental_control_state.h"

#include "core/errors.h"
#include "core/parental_lock.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "settings_pages/settings_rows.h"
#include "ui_kit/lifetime.h"
#include "ui_kit/parental_pin.h"

namespace tovik {

namespace {

QString kindLabel(CatalogMode kind)
{
    switch (kind) {
    case CatalogMode::live:
        return tovik::tr(QStringLiteral("common_live_2"));
    case CatalogMode::movies:
        return tovik::tr(QStringLiteral("common_film"));
    case CatalogMode::series:
        return tovik::tr(QStringLiteral("common_series_2"));
    }
    return {};
}

QSet<QString> toSet(const QStringList &ids)
{
    return QSet<QString>(ids.cbegin(), ids.cend());
}

}  // namespace

void ParentalCategoryModel::setRows(QList<CategoryRow> rows, QSet<QString> blocked)
{
    // A tick changes the switches only: the list keeps its rows and its place.
    if (rows == m_rows) {
        m_blocked = std::move(blocked);
        // An empty list has no last row to point at, so no change is announced for it.
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(rowCount() - 1), {BlockedRole});
        return;
    }
    // A difference in any field, even one count, or in the order takes this full reset. Both
    // members are replaced inside it, so views never read new rows with old ticks.
    beginResetModel();
    m_rows = std::move(rows);
    m_blocked = std::move(blocked);
    endResetModel();
}

int ParentalCategoryModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ParentalCategoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CategoryRow &row = m_rows.at(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case NoteRole:
        // With 12 films the note is the film label, the dot and the counted text for 12; with a
        // count of 0 it is the label alone.
        return row.count >= 1
            ? kindLabel(row.kind) + QStringLiteral(" · ") + trCount(QStringLiteral("parental_0_items"), row.count)
            : kindLabel(row.kind);
    case BlockedRole:
        return m_blocked.contains(row.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> ParentalCategoryModel::roleNames() const
{
    return {{NameRole, "categoryName"}, {NoteRole, "categoryNote"}, {BlockedRole, "blocked"}};
}

ParentalControlState::ParentalControlState(QObject *parent) : SettingsPageServicesUser(parent) {}

void ParentalControlState::servicesGiven(const SettingsPageServices &services)
{
    m_settings = services.settings;
    connect(m_settings, &SettingsService::changed, this, &ParentalControlState::rebuild);
    // The repository or search may have been set before the services arrived, when rebuild
    // returned early; this call catches up with them.
    rebuild();
}

void ParentalControlState::setRepository(CatalogRepository *repository)
{
    // Held as a QPointer, so a destroyed repository reads as null and the next rebuild lists
    // nothing instead of using a dead object.
    m_repository = repository;
    rebuild();
}

void ParentalControlState::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    rebuild();
}

bool ParentalControlState::hasPin() const
{
    if (!m_settings)
        return false;
    return !m_settings->stringValue(setting::parentalPin).isEmpty();
}

bool ParentalControlState::parentalEnabled() const
{
    if (!m_settings)
        return false;
    return m_settings->parentalEnabled();
}

QString ParentalControlState::mode() const
{
    if (!m_settings)
        return {};
    return m_settings->stringValue(setting::parentalMode);
}

int ParentalControlState::blockedCount() const
{
    if (!m_settings)
        return 0;
    return int(m_settings->blockedCategoryIds().size());
}

QString ParentalControlState::pickedText() const
{
    return trCount(QStringLiteral("parental_0_picked"), blockedCount());
}

QString ParentalControlState::listTitle() const
{
    return trCount(QStringLiteral("parental_0_categories"), m_categories.rowCount());
}

QString ParentalControlState::emptyText() const
{
    return tovik::tr(m_anyLoaded ? QStringLiteral("parental_no_category_matches")
                                 : QStringLiteral("parental_categories_not_loaded_yet"));
}

void ParentalControlState::setPin()
{
    if (!m_settings)
        return;
    endUnwatched(showSetPinDialog(m_page).then(this, [self = QPointer(this)](const std::optional<QString> &pin) {
        // No value means the dialog ended without a PIN; the old PIN and the switch then stay as
        // they are.
        if (!pin)
            return;
        // The answer comes later, when the page may be gone, hence the guarded pointer. The PIN is
        // stored before the switch, so listeners to the second write find the PIN in place.
        setStateIfMounted(self, [&pin](ParentalControlState &state) {
            state.m_settings->setValue(setting::parentalPin, *pin);
            state.m_settings->setValue(setting::parentalOn, true);
        });
    }));
}

void ParentalControlState::changePin()
{
    if (!m_settings)
        return;
    // A cancelled set-PIN dialog keeps the old PIN.
    endUnwatched(askParentalPin(m_page, tovik::tr(QStringLiteral("parental_current_pin")), PinEntry::checksOnly)
                     .then(this, [self = QPointer(this)](bool entered) {
                         // Continues in setPin, so a completed change also turns the control on.
                         if (entered)
                             setStateIfMounted(self, [](ParentalControlState &state) { state.setPin(); });
                     }));
}

void ParentalControlState::removePin()
{
    if (!m_settings)
        return;
    // Passing true asks even when this run is already unlocked. The mode setting is kept; the PIN,
    // the switch and the blocked ids are cleared together after one entry.
    afterPin(true, [this] {
        m_settings->setValue(setting::parentalPin, QString());
        m_settings->setValue(setting::parentalOn, false);
        m_settings->setBlockedCategories({});
    });
}

void ParentalControlState::setParentalOn(bool on)
{
    if (!m_settings)
        return;
    if (on) {
        m_settings->setValue(setting::parentalOn, true);
        setParentalUnlocked(false);  // the filter applies again at once
        return;
    }
    afterPin(true, [this] { m_settings->setValue(setting::parentalOn, false); });
}

void ParentalControlState::pickMode(const QString &mode)
{
    if (!m_settings)
        return;
    // Moving to lock from another mode goes through weakening; moving away from lock, or picking
    // lock again, stores at once.
    const auto store = [this, mode] { m_settings->setValue(setting::parentalMode, mode); };
    // Locked categories can be opened with the PIN; hidden ones cannot be seen at all.
    if (mode == QLatin1StringView("lock") && this->mode() != QLatin1StringView("lock"))
        weakening(store);
    else
        store();
}

void ParentalControlState::setCategoryBlocked(int row, bool blocked)
{
    if (!m_settings)
        return;
    if (row < 0 || row >= m_categories.rowCount())
        return;
    // The id is taken now because the row number may mean another category by the time the PIN is
    // entered: a rebuild can reorder or filter the list meanwhile.
    const QString id = m_categories.rowAt(row).id;
    if (blocked) {
        QSet<QString> ids = toSet(m_settings->blockedCategoryIds());
        ids.insert(id);
        storeBlocked(ids);
        return;
    }
    weakening([this, id] {
        // The ids are read again after the PIN, so blocks added while the prompt was open are not
        // overwritten.
        QSet<QString> ids = toSet(m_settings->blockedCategoryIds());
        ids.remove(id);
        storeBlocked(ids);
    });
}

// Adds ids and removes none, so it needs no PIN, and repeating it changes nothing.
void ParentalControlState::tickAdult()
{
    if (!m_settings)
        return;
    // Every loaded category counts, also those the search hides.
    if (m_repository)
        storeBlocked(withAdultCategories(toSet(m_settings->blockedCategoryIds()), loadedCategories(*m_repository)));
}

void ParentalControlState::clearTicks()
{
    if (!m_settings)
        return;
    // Clears the ids of categories outside the current search or not loaded too.
    weakening([this] { m_settings->setBlockedCategories({}); });
}

void ParentalControlState::afterPin(bool ask, std::function<void()> change)
{
    // Without a prompt the change has run by the time this returns; with one it runs later or not
    // at all. Callers must therefore put every dependent step inside the change.
    if (!ask) {
        change();
        return;
    }
    // A wrong or cancelled entry changes nothing; the prompt tells a wrong PIN
    // itself. The right one allows this change only: what stays blocked stays so.
    endUnwatched(askParentalPin(m_page, tovik::tr(QStringLiteral("common_enter_pin")), PinEntry::checksOnly)
                     .then(this, [self = QPointer(this), change = std::move(change)](bool entered) {
                         if (entered)
                             setStateIfMounted(self, [&change](ParentalControlState &) { change(); });
                     }));
}

void ParentalControlState::weakening(std::function<void()> change)
{
    // Asks when the control is on and this run is still locked; if it is off or already unlocked,
    // the change runs at once. Callers check m_settings first.
    afterPin(m_settings->parentalEnabled() && !parentalUnlocked(), std::move(change));
}

void ParentalControlState::storeBlocked(const QSet<QString> &ids)
{
    QStringList list(ids.cbegin(), ids.cend());
    // A set has no fixed order; sorting makes equal sets give equal stored lists.
    list.sort();
    m_settings->setBlockedCategories(list);
}

void ParentalControlState::rebuild()
{
    if (!m_settings)
        return;
    QList<CategoryRow> loaded = m_repository ? loadedCategories(*m_repository) : QList<CategoryRow>{};
    // Taken before the search filters the rows: 40 loaded categories with no match still give
    // true, so emptyText speaks of the search and not of loading.
    m_anyLoaded = !loaded.isEmpty();
    m_categories.setRows(listedCategories(std::move(loaded), m_search), toSet(m_settings->blockedCategoryIds()));
    // Emitted after the model is filled, so the title and count read the new rows.
    emit changed();
}

}  // namespace tovik
