/*
 * Supplies the about page with version facts and the licence pages with two flat list models. One
 * model switches between the playback and the application components; the other joins both lists
 * and delivers the full licence texts.
 */
#include "settings_pages/information_pages_state.h"

#include "settings_pages/settings_rows.h"
#include "settings_pages/system_facts.h"

namespace tovik {

AboutState::AboutState(QObject *parent) : SettingsPageServicesUser(parent)
{
    connect(this, &SettingsPageServicesUser::servicesChanged, this, &AboutState::changed);
}

QString AboutState::newerVersion() const
{
    const SettingsPageServices *given = services();
    // The services may be missing, and so may the function they carry; either case, like an answer
    // of none, gives an empty string.
    return given && given->newerVersion ? given->newerVersion().value_or(QString()) : QString();
}

QString AboutState::systemName() const
{
    return tovik::systemName();
}

QString AboutState::systemVersion() const
{
    return systemVersionText();
}

// Reads the version and build and puts a dash in place of an empty one; changed then tells the
// page.
void AboutState::load()
{
    const QString version = appVersionText();
    const QString build = appBuildText();
    m_version = version.isEmpty() ? QStringLiteral("—") : version;
    m_build = build.isEmpty() ? QStringLiteral("—") : build;
    emit changed();
}

void ComponentListModel::setPlayback(bool playback)
{
    // The switch replaces every row and may alter their number, so the views are told of a full
    // reset. m_playback has to change between the two calls.
    beginResetModel();
    m_playback = playback;
    endResetModel();
    emit playbackChanged();
}

const QList<OpenSourceComponent> &ComponentListModel::components() const
{
    return m_playback ? playbackComponents() : applicationComponents();
}

int ComponentListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : int(components().size());
}

QVariant ComponentListModel::data(const QModelIndex &index, int role) const
{
    // Guards the at() below, which needs a row within the list.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const OpenSourceComponent &component = components().at(index.row());
    switch (role) {
    case NameRole:
        return component.name;
    case LicenceRole:
        return component.licence;
    case NoteKeyRole:
        return component.noteKey;
    default:
        return {};
    }
}

QHash<int, QByteArray> ComponentListModel::roleNames() const
{
    return {{NameRole, "componentName"}, {LicenceRole, "licence"}, {NoteKeyRole, "noteKey"}};
}

// The playback components come first, and the joined list is a copy owned by the model.
LicenceTextModel::LicenceTextModel(QObject *parent)
    : QAbstractListModel(parent), m_components(playbackComponents() + applicationComponents())
{}

int LicenceTextModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_components.size());
}

QVariant LicenceTextModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const OpenSourceComponent &component = m_components.at(index.row());
    switch (role) {
    case TitleRole:
        return component.name + QStringLiteral(" — ") + component.licence;
    case TextRole: {
        // The texts are fetched when a view asks for this role and are not kept in the model. A
        // component with two licence files gives both in file order, with a blank line between
        // them.
        QStringList texts;
        for (const QString &file : component.licenceFiles)
            texts << licenceText(file);
        return texts.join(QStringLiteral("\n\n"));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> LicenceTextModel::roleNames() const
{
    return {{TitleRole, "entryTitle"}, {TextRole, "licenceText"}};
}

}  // namespace tovik
