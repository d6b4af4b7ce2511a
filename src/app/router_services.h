#pragma once

#include "app/start_router_state.h"

#include <memory>

namespace tovik {

// Where the start router's accounts and catalogues come from: the user-data
// store and the catalogue repository.
std::unique_ptr<ProfileSource> makeProfileSource();
std::unique_ptr<RepositoryFactory> makeRepositoryFactory();

}  // namespace tovik
