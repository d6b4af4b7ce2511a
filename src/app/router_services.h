#pragma once

#include "app/start_router.h"

#include <memory>

namespace tovik {

// Where the start router's accounts and catalogues come from. The user-data
// store and the catalogue repository plug in here; until they do, no account
// is saved and no catalogue is built.
std::unique_ptr<ProfileSource> makeProfileSource();
std::unique_ptr<RepositoryFactory> makeRepositoryFactory();

}  // namespace tovik
