#pragma once

#include "data/catalog_repository.h"
#include "fake_provider_server.h"
#include "support/test_support.h"

#include <memory>

namespace tovik::test {

// One fake provider on 127.0.0.1 and the repository of its account over the
// application's settings (a SettingsFixture's). Each fixture is a new account,
// so that no catalogue cache of an earlier one answers for it.
class AccountFixture {
public:
    explicit AccountFixture(fake::ProviderOptions options = {})
        : m_server(std::make_unique<fake::FakeProviderServer>(options))
    {
        if (!m_server->start())
            qFatal("fake provider did not start");
        static int accounts = 0;
        m_profile.id = QStringLiteral("account%1").arg(++accounts);
        const QString accountId = m_profile.id;
        m_profile.name = QStringLiteral("Account ") + accountId;
        m_profile.server = QString::fromStdString(m_server->baseUrl());
        m_profile.username = QString::fromStdString(options.user);
        m_profile.password = QString::fromStdString(options.password);
        m_repository = std::make_unique<CatalogRepository>(m_profile);
    }
    ~AccountFixture() { m_repository->disposeRepository(); }

    fake::FakeProviderServer &server() { return *m_server; }
    const Profile &profile() const { return m_profile; }
    CatalogRepository &repository() { return *m_repository; }
    CatalogSection load(CatalogMode mode) { return await(m_repository->loadSection(mode)); }
    // The arguments of a page of this account.
    QVariantMap pageArguments() { return {{QStringLiteral("repository"), QVariant::fromValue(m_repository.get())}}; }

private:
    std::unique_ptr<fake::FakeProviderServer> m_server;
    Profile m_profile;
    std::unique_ptr<CatalogRepository> m_repository;
};

}  // namespace tovik::test
