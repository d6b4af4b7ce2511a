/*
 * Keeps the two stores as bare process-wide pointers without owning them: install must run before
 * either getter, and the installer must keep both alive while any service still uses them.
 */
#include "core/shared_stores.h"

#include <QtGlobal>

namespace tovik {

namespace {
PreferencesStore *g_preferences = nullptr;
SecureStore *g_secure = nullptr;
}  // namespace

void SharedStores::install(PreferencesStore *preferences, SecureStore *secure)
{
    g_preferences = preferences;
    g_secure = secure;
}

PreferencesStore &SharedStores::preferences()
{
    Q_ASSERT_X(g_preferences, "SharedStores", "start-up installs the stores first");
    return *g_preferences;
}

SecureStore &SharedStores::secure()
{
    Q_ASSERT_X(g_secure, "SharedStores", "start-up installs the stores first");
    return *g_secure;
}

}  // namespace tovik
