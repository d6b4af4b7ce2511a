/*
 * Builds the badge text once, at construction, as the property is constant; the default
 * constructor passes on what loadDeviceId returns.
 */
#include "screens/device_id_sign_in_screen_state.h"

#include "core/device_id.h"

namespace tovik {

DeviceIdSignInScreenState::DeviceIdSignInScreenState(QObject *parent)
    : DeviceIdSignInScreenState(loadDeviceId(), parent)
{}

DeviceIdSignInScreenState::DeviceIdSignInScreenState(const QString &deviceId, QObject *parent)
    : QObject(parent), m_deviceIdText(deviceId.isEmpty() ? QString() : QStringLiteral("ID - ") + deviceId)
{}

}  // namespace tovik
