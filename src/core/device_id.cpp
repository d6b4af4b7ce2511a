#include "core/device_id.h"

#include "core/preferences_store.h"
#include "core/secure_store.h"
#include "core/shared_stores.h"

#include <QRandomGenerator>

namespace tovik {

namespace {
const QString kKey = QStringLiteral("device_id");
}

DeviceIdentity::DeviceIdentity(PreferencesStore &preferences, SecureStore &secure)
    : m_preferences(preferences), m_secure(secure)
{}

QString DeviceIdentity::load()
{
    if (!m_held.isEmpty())
        return m_held;
    const SecureRead secure = m_secure.read(kKey);
    if (secure.found() && !secure.value.isEmpty())
        return m_held = secure.value;
    const QString copy = m_preferences.getString(kKey).value_or(QString());
    if (!copy.isEmpty()) {
        m_held = copy;
        m_secure.write(kKey, copy);  // a failing store is skipped; the copy keeps the id stable
        return m_held;
    }
    m_held = makeNewId();
    m_secure.write(kKey, m_held);
    m_preferences.setString(kKey, m_held);
    return m_held;
}

QString DeviceIdentity::makeNewId()
{
    static const char digits[] = "0123456789abcdef";
    QString id;
    id.reserve(32);
    for (int i = 0; i < 32; ++i)
        id += QLatin1Char(digits[QRandomGenerator::system()->bounded(16)]);
    return id;
}

QString loadDeviceId()
{
    static DeviceIdentity identity(SharedStores::preferences(), SharedStores::secure());
    return identity.load();
}

}  // namespace tovik
