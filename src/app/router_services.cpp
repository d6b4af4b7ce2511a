#include "app/router_services.h"

#include <QFuture>

namespace tovik {

namespace {

class NoSavedProfiles : public ProfileSource {
public:
    QFuture<QList<Profile>> loadAccounts() override { return QtFuture::makeReadyFuture(QList<Profile>()); }
    QFuture<std::optional<Profile>> activeAccount() override
    {
        return QtFuture::makeReadyFuture(std::optional<Profile>());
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
    return std::make_unique<NoSavedProfiles>();
}

std::unique_ptr<RepositoryFactory> makeRepositoryFactory()
{
    return std::make_unique<NoRepositories>();
}

}  // namespace tovik
