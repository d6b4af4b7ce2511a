/*
 * Gives the Xtream tests a running fake provider, settings kept in a temporary directory, and a
 * profile that matches the provider's account. A test builds the fixture, hands settings() to a
 * client and passes profile() to its calls. The free helpers turn a caught failure or a
 * translation key into text that can be compared.
 */
#pragma once

#include "core/errors.h"
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/profile.h"
#include "fake_provider_server.h"
#include "support/memory_secure_store.h"

#include <QTemporaryDir>
#include <memory>

namespace tovik::test {

// Settings over a temporary preferences file and one fake provider on 127.0.0.1.
class XtreamFixture {
public:
    // The store is loaded before the settings read from it. A provider that can't start aborts the
    // whole test program, since nothing after it could work.
    explicit XtreamFixture(fake::ProviderOptions options = {})
        : m_store(m_dir.filePath("prefs.json")), m_server(std::make_unique<fake::FakeProviderServer>(options))
    {
        m_store.load();
        m_settings.loadSettings(m_store, m_secure);
        if (!m_server->start())
            qFatal("fake provider did not start");
    }

    SettingsService &settings() { return m_settings; }
    fake::FakeProviderServer &server() { return *m_server; }
    void set(const QString &key, const QVariant &value) { m_settings.setValue(key, value); }

    Profile profile() const
    {
        const fake::ProviderOptions &options = m_server->options();
        Profile profile;
        profile.id = QStringLiteral("1");
        profile.server = QString::fromStdString(m_server->baseUrl());
        profile.username = QString::fromStdString(options.user);
        profile.password = QString::fromStdString(options.password);
        return profile;
    }

private:
    // Declared first because m_store's path is taken from it, and so destroyed last, after the
    // store and the server.
    QTemporaryDir m_dir;
    PreferencesStore m_store;
    MemorySecureStore m_secure;
    SettingsService m_settings;
    std::unique_ptr<fake::FakeProviderServer> m_server;
};

// The message of a ProviderError, or a marker naming what else it was.
inline QString providerMessage(const std::exception_ptr &failure)
{
    // Rethrowing a null exception_ptr is undefined, so the case of no failure is answered first.
    if (!failure)
        return QStringLiteral("<no failure>");
    try {
        // The exception inside an exception_ptr can only be reached by throwing it again. One that
        // is neither a ProviderError nor a std::exception passes on to the caller.
        std::rethrow_exception(failure);
    } catch (const ProviderError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QStringLiteral("<%1>").arg(QString::fromUtf8(typeid(e).name()));
    }
}

inline QString text(const char *key)
{
    return tovik::tr(QString::fromLatin1(key));
}

}  // namespace tovik::test
