#pragma once

namespace tovik {

// Adds the bundled fonts (Michroma, for the wordmark) to the application's
// font database. Call once at start, after the application object exists.
bool registerUiKitFonts();

}  // namespace tovik
