#pragma once

#include "answer.h"
#include "fake_provider_server.h"

#include <string>

namespace tovik::fake {

// What identifies a request for faults and counters.
struct RequestKey {
    std::string path;
    bool api = false;  // a "/player_api.php" call
    std::string action;  // its action ("" for the login call)
};

// "/..." matches paths with that prefix; any other text matches API calls with exactly that action.
bool keyMatches(const std::string &match, const RequestKey &key);
bool faultMatches(const Fault &fault, const RequestKey &key);

// Changes status and body as the fault says; delays and cut bodies are the transport's part.
void applyFault(const Fault &fault, Answer &answer);

}  // namespace tovik::fake
