#pragma once

#include <QString>

namespace tovik {

class PreferencesStore;
class SecureStore;

// The random, stable identifier of this installation: 32 lower-case hex
// digits, kept in the secure store with a copy in the preferences store.
class DeviceIdentity {
public:
    DeviceIdentity(PreferencesStore &preferences, SecureStore &secure);
    QString load();  // held after the first call

    static QString makeNewId();

private:
    PreferencesStore &m_preferences;
    SecureStore &m_secure;
    QString m_held;
};

// The process-wide identifier over the shared stores.
QString loadDeviceId();

}  // namespace tovik
