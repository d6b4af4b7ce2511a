#pragma once

#include <QString>

namespace tovik {

// Addresses and credentials of the two outside services. They are settings so
// that a build or a test can point them elsewhere; the defaults are the
// services themselves.
namespace outside {

inline constexpr char kGuideFilesBaseKey[] = "guideFilesBaseUrl";
inline constexpr char kSportsBaseKey[] = "sportsBaseUrl";
inline constexpr char kSportsBrandKey[] = "sportsBrand";
inline constexpr char kSportsAppIdKey[] = "sportsAppId";
inline constexpr char kSportsApiKeyKey[] = "sportsApiKey";

// Base addresses come without a trailing "/".
QString guideFilesBaseUrl();
QString sportsBaseUrl();
QString sportsBrand();
QString sportsAppId();
QString sportsApiKey();

}  // namespace outside
}  // namespace tovik
