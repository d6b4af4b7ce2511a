/*
 * Turns the service's single changed signal into one signal per setting, by comparing each value
 * with the copy last seen. The object is a child of its service, which is how a later call finds
 * it and what deletes it.
 */
#include "core/setting_values.h"

namespace tovik {

SettingValues &SettingValues::of(SettingsService &settings)
{
    if (auto *found = settings.findChild<SettingValues *>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new SettingValues(settings);
}

SettingValues::SettingValues(SettingsService &settings) : QObject(&settings), m_settings(settings)
{
    // Fills m_seen before connecting; the signals sent here have no listeners yet.
    takeChanges();
    connect(&settings, &SettingsService::changed, this, &SettingValues::takeChanges);
}

void SettingValues::takeChanges()
{
    // The position in the list identifies a setting, as each pass expands the same list in the
    // same order.
    int index = 0;
#define TOVIK_SETTING_NOTIFY(name, type, defaultValue)                                                                 \
    if (differs(index++, QVariant::fromValue(name())))                                                                 \
        emit name##Changed();
    TOVIK_SETTINGS(TOVIK_SETTING_NOTIFY)
#undef TOVIK_SETTING_NOTIFY
}

bool SettingValues::differs(int index, const QVariant &value)
{
    if (index < m_seen.size()) {
        if (m_seen.at(index) == value)
            return false;
        m_seen[index] = value;
    } else {
        m_seen.append(value);
    }
    return true;
}

}  // namespace tovik
