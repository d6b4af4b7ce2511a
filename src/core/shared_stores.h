#pragma once

namespace tovik {

class PreferencesStore;
class SecureStore;

// The preferences store and the secure store opened once per run and shared by
// every service that keeps data (settings, user data, downloads, device id).
// Start-up installs them; tests install their own.
class SharedStores {
public:
    static void install(PreferencesStore *preferences, SecureStore *secure);
    static PreferencesStore &preferences();
    static SecureStore &secure();
};

}  // namespace tovik
