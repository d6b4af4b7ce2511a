#include "app/router_services.h"

#include "data/catalog_repository.h"
#include "data/user_data_store.h"

#include <QFuture>

namespace tovik {

namespace {

// The accounts as the user-data store keeps them over the shared stores.
class StoredProfiles : public ProfileSource {
public:
    QFuture<QList<Profile>> loadAccounts() override
    {
        return QtFuture::makeReadyFuture(UserDataStore().loadAccounts());
    }
    QFuture<std::optional<Profile>> activeAccount() override
    {
        return QtFuture::makeReadyFuture(UserDataStore().activeAccount());
    }
};

class CatalogRepositories : public RepositoryFactory {
public:
    CatalogRepository *create(const Profile &profile) override { return new CatalogRepository(profile); }
    void dispose(CatalogRepository *repository) override
    {
        // Its requests end now; the pages may still hold it until they have
        // heard of the router's change.
        repository->disposeRepository();
        repository->deleteLater();
    }
};

}  // namespace

std::unique_ptr<ProfileSource> makeProfileSource()
{
    return std::make_unique<StoredProfiles>();
}

std::unique_ptr<RepositoryFactory> makeRepositoryFactory()
{
    return std::make_unique<CatalogRepositories>();
}

}  // namespace tovik
