/*
 * Holds the fixed table of settings tiles, serves it to QML as a flat list model, and opens the
 * page behind a picked tile. A tile's position in the table is its row, so the view's order and
 * the row given to open() must mean the same thing. open() asks the model for the route and for
 * whether the page needs an account, then hands over to the page services' navigation. The layout
 * questions are passed straight on to the shared hub rules, so no geometry is kept here.
 */
#include "settings_pages/settings_hub_screen_state.h"

#include "core/translator.h"
#include "settings_pages/setting_text.h"
#include "settings_pages/settings_routes.h"
#include "settings_pages/settings_rows.h"
#include "ui_kit/icons.h"

namespace tovik {

namespace {

// One row of the table. The titles are translation keys, not texts, so the table can outlive a
// language switch; the text is looked up on each read.
struct HubTile {
    const char *titleKey;
    QLatin1StringView route;
    const char *icon;  // the drawing on the 32-unit grid
    bool forAccount = false;  // the page shows the active account: it opens with its repository
};

// Built on the first call and shared by every model after that, so it must stay constant: the
// models announce no inserted or removed rows. Reordering the entries reorders the tiles, and
// route, icon and account flag move along because they sit in the same entry.
const QList<HubTile> &hubTiles()
{
    static const QList<HubTile> tiles = {
        {"common_general", settings_route::general,
         R"(<circle cx="16" cy="16" r="4"/><path d="M16 2v4M16 26v4M2 16h4M26 16h4"/><path d="M6.2 6.2l2.9 2.9M22.9 22.9l2.9 2.9M25.8 6.2l-2.9 2.9M9.1 22.9l-2.9 2.9"/>)"},
        {"common_interface", settings_route::appearance,
         R"(<path d="M6 26l4-10 12-12 4 4-12 12z"/><path d="M20 8l4 4"/><path d="M6 26l4-1"/>)"},
        {"common_stream_format", settings_route::streamFormat,
         R"(<rect x="5" y="6" width="22" height="20" rx="3"/><path d="M13 12l7 4-7 4z"/>)"},
        {"common_clear_data", settings_route::clearData,
         R"(<path d="M20 4l8 8"/><path d="M18 10l4 4"/><path d="M18 14l-8 8-6 6h10l8-8z"/><path d="M12 20l4 4"/>)",
         true},
        {"common_automation", settings_route::automation,
         R"(<circle cx="12" cy="18" r="5"/><path d="M12 10v-3M12 29v-3M4 18h-2M22 18h2M6.5 12.5l-2-2M17.5 23.5l2 2M17.5 12.5l2-2M6.5 23.5l-2 2"/><circle cx="24" cy="8" r="3"/>)"},
        {"common_player", settings_route::player,
         R"(<rect x="4" y="6" width="20" height="16" rx="3"/><path d="M11 11l6 3-6 3z"/><circle cx="24" cy="24" r="4"/><path d="M24 19v-1M24 30v-1M19 24h-1M30 24h-1"/>)"},
        {"common_clock", settings_route::clock, R"(<circle cx="16" cy="16" r="12"/><path d="M16 9v7l5 3"/>)"},
        {"common_connection", settings_route::connection,
         R"(<path d="M3 12a19 19 0 0 1 26 0"/><path d="M8 17a12 12 0 0 1 16 0"/><path d="M12.5 22a6 6 0 0 1 7 0"/><circle cx="16" cy="26" r="1.4"/>)",
         true},
        {"common_parental_control", settings_route::parentalControl,
         R"(<path d="M16 3l11 4v9c0 7-5 11-11 13C10 27 5 23 5 16V7z"/><path d="M12 16v-2a4 4 0 0 1 8 0v2"/><rect x="11" y="16" width="10" height="7" rx="2"/>)",
         true},
        {"settings_profile", settings_route::subscription,
         R"(<circle cx="16" cy="16" r="12"/><circle cx="16" cy="13" r="4"/><path d="M8.5 25c1.5-4 4-6 7.5-6s6 2 7.5 6"/>)",
         true},
        {"common_feedback", settings_route::feedback,
         R"(<path d="M5 6h22v15H14l-7 6v-6H5z"/><path d="M16 10v5"/><circle cx="16" cy="18" r="0.6"/>)", true},
        {"common_about", settings_route::about,
         R"(<circle cx="16" cy="16" r="12"/><path d="M16 14v8"/><circle cx="16" cy="10.5" r="0.7"/>)"},
        {"common_languages", settings_route::language,
         R"(<circle cx="16" cy="16" r="12"/><path d="M4 16h24"/><path d="M16 4c4 4 4 20 0 24C12 24 12 8 16 4z"/>)"},
    };
    return tiles;
}

}  // namespace

SettingsHubTileModel::SettingsHubTileModel(QObject *parent) : QAbstractListModel(parent)
{
    // Only the title depends on the language, so only that role is announced and the views keep
    // their icons. The last row is the count less one: 13 tiles give rows 0 to 12.
    connect(&Translator::instance(), &Translator::languageChanged, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1), {TitleRole});
    });
}

int SettingsHubTileModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a tile, and tiles have no children; answering 0 there keeps the model a
    // flat list.
    return parent.isValid() ? 0 : int(hubTiles().size());
}

QVariant SettingsHubTileModel::data(const QModelIndex &index, int role) const
{
    // The row is checked before the table is read, because QList::at() requires an index in range.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // The reference stays valid because the table is static and is not changed after it is built.
    const HubTile &tile = hubTiles().at(index.row());
    switch (role) {
    case TitleRole:
        return tovik::tr(QString::fromLatin1(tile.titleKey));
    case IconRole:
        return settingsStrokeIcon(QString::fromLatin1(tile.icon));
    case RouteRole:
        return QString(tile.route);
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsHubTileModel::roleNames() const
{
    return {{TitleRole, "title"}, {IconRole, "icon"}, {RouteRole, "route"}};
}

QString SettingsHubTileModel::route(int row) const
{
    // A row outside the table gives an empty route, which open() takes as nothing to open. A
    // view's "no current item" of -1 therefore needs no check by the caller.
    return row >= 0 && row < rowCount() ? QString(hubTiles().at(row).route) : QString();
}

bool SettingsHubTileModel::forAccount(int row) const
{
    return row >= 0 && row < rowCount() && hubTiles().at(row).forAccount;
}

SettingsHubScreenState::SettingsHubScreenState(QObject *parent) : SettingsPageServicesUser(parent) {}

double SettingsHubScreenState::sideInset(double pageWidth) const
{
    return hubSideInset(pageWidth);
}

int SettingsHubScreenState::columns(double gridWidth) const
{
    return hubColumns(gridWidth);
}

double SettingsHubScreenState::tileWidth(double gridWidth) const
{
    return hubTileWidth(gridWidth);
}

// Gives up silently in three cases: the row has no route, no services or navigation have been
// given, or the tile needs an account and there is no repository. The route check comes first and
// also rules out bad rows for the account question below.
void SettingsHubScreenState::open(int row)
{
    const QString route = m_tiles.route(row);
    SettingsNavigation *navigation = services() ? services()->navigation : nullptr;
    if (route.isEmpty() || !navigation)
        return;
    // Row 6, the clock, opens with its route alone. Row 3, clearing data, is marked for the
    // account and goes on to the repository check.
    if (!m_tiles.forAccount(row)) {
        navigation->open(route);
    } else if (m_repository) {
        // The repository is held by a QPointer, so one that has been destroyed reads as null and
        // the tile stays closed rather than passing on a dangling pointer. The argument's name
        // must match the property the page expects.
        navigation->open(route, {{QStringLiteral("repository"), QVariant::fromValue(m_repository.data())}});
    }
}

}  // namespace tovik
