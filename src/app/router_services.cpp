#include "app/router_services.h"

#include "data/user_data_store.h"

#include <QFuture>

namespace tovik {

namespace {

// The accounts as the user-data store keeps them over the shared stores.
class StoredProfiles : public ProfileSource {
public:
    QFuture<QList<Profile>> loadAccounts() override { return QtFuture::makeReadyFuture(UserDataStore().loadAccounts()); }
    QFuture<std::optional<Profile>> activeAccount() override
    {
        return QtFuture::makeReadyFuture(UserDataStore().activeAccount());
    }
};

class NoRepositories : public RepositoryFactory {
public:
    QObject *create(const Profile &) override { return nullptr; }
    void dispose(QObject *) override {}
};

}  // namespace

std::unique_ptr<ProfileSource> makeProfileSource()
{
    return std::make_unique<StoredProfiles>();
}

std::unique_ptr<RepositoryFactory> makeRepositoryFactory()
{
    return std::make_unique<NoRepositories>();
}

}  // namespace tovik
