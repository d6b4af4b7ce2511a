#pragma once

#include "answer.h"
#include "fake_catalogue.h"
#include "fake_provider_server.h"

#include <map>
#include <mutex>
#include <string>

namespace httplib {
struct Request;
}

namespace tovik::fake {

// Bodies a test put in place of the generated answer of an action.
class ActionOverrides {
public:
    void set(const std::string &action, Answer answer);
    bool find(const std::string &action, Answer &answer) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
};

// "/player_api.php": the login call (no action) and every catalogue, info and guide action.
class PlayerApi {
public:
    PlayerApi(const ProviderOptions &options, FakeCatalogue &catalogue, const ActionOverrides &overrides, uint16_t port)
        : options_(options), catalogue_(catalogue), overrides_(overrides), port_(port)
    {}

    Answer answer(const httplib::Request &request) const;

    // What a panel answers to unknown credentials, on every action.
    static std::string wrongLoginJson();

private:
    std::string loginJson() const;

    const ProviderOptions &options_;
    FakeCatalogue &catalogue_;
    const ActionOverrides &overrides_;
    uint16_t port_;
};

}  // namespace tovik::fake
