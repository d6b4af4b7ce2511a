#pragma once

#include "answer.h"

#include <cstdint>
#include <string>

namespace httplib {
struct Request;
}

// The sports-listing service of the fake provider: its events API and its home page, whose
// embedded state object carries the same events.
namespace tovik::fake {

inline constexpr int kSportsEventsPerDay = 12;

// The raw events of a day ("YYYY-MM-DD"): matches spread over the day, a programme slot and a
// non-match entry, strings holding braces and escaped quotes. The same list for the same seed.
std::string sportsEventsJson(const std::string &day, uint32_t seed);
// A home page with `window.__INITIAL_STATE__={...};` holding {"common":{"events":[...]}}.
std::string sportsHomePage(const std::string &day, uint32_t seed);

// "/api/v4.1/events/upcoming?...&day=YYYY-MM-DD": {"data":[...]} for that day.
Answer sportsApiAnswer(uint32_t seed, const httplib::Request &request);
// "/": the home page for the server's local day.
Answer sportsHomePageAnswer(uint32_t seed);

}  // namespace tovik::fake
