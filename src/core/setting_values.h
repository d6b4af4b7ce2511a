#pragma once

#include "core/setting_keys.h"
#include "core/settings_service.h"

#include <QObject>
#include <QVariantList>

namespace tovik {

#define TOVIK_SETTING_PROPERTY(name, type, defaultValue) Q_PROPERTY(type name READ name NOTIFY name##Changed)
#define TOVIK_SETTING_READER(name, type, defaultValue)                                                                 \
    type name() const                                                                                                  \
    {                                                                                                                  \
        return m_settings.value<type>(setting::name);                                                                  \
    }
#define TOVIK_SETTING_SIGNAL(name, type, defaultValue) void name##Changed();

// Every setting of the key table as a typed property that notifies when its
// own value changes, for QML. The parental PIN is not among them.
class SettingValues : public QObject {
    Q_OBJECT
    TOVIK_SETTINGS(TOVIK_SETTING_PROPERTY)

public:
    // The one set over `settings`, made at the first call and gone with it.
    static SettingValues &of(SettingsService &settings);

    TOVIK_SETTINGS(TOVIK_SETTING_READER)

signals:
    TOVIK_SETTINGS(TOVIK_SETTING_SIGNAL)

private:
    explicit SettingValues(SettingsService &settings);
    // Tells of each value that differs from the one last seen.
    void takeChanges();
    bool differs(int index, const QVariant &value);

    SettingsService &m_settings;
    QVariantList m_seen;
};

#undef TOVIK_SETTING_PROPERTY
#undef TOVIK_SETTING_READER
#undef TOVIK_SETTING_SIGNAL

}  // namespace tovik
