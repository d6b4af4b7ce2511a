#pragma once

#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "data/outside_services.h"
#include "support/memory_secure_store.h"

#include <QTemporaryDir>
#include <QTest>
#include <fake_provider_server.h>

namespace tovik::test {

// Fresh settings and a fake provider whose port also serves the guide-file and
// sports-listing services; the settings point both services at it.
struct OutsideServicesFixture {
    explicit OutsideServicesFixture(fake::ProviderOptions options = {})
        : store(dir.filePath("prefs.json")), server(std::move(options))
    {
        store.load();
        SettingsService::instance().loadSettings(store, secure);
        if (!server.start())
            qFatal("fake provider did not start");
        const QString base = QString::fromStdString(server.baseUrl());
        SettingsService::instance().setValue(outside::kGuideFilesBaseKey, base);
        SettingsService::instance().setValue(outside::kSportsBaseKey, base + u'/');
    }

    QString baseUrl() const { return QString::fromStdString(server.baseUrl()); }

    QTemporaryDir dir;
    PreferencesStore store;
    MemorySecureStore secure;
    fake::FakeProviderServer server;
};

}  // namespace tovik::test
