/*
 * Works out the home page's sizes and rail speeds from the window and settings, without keeping
 * state.
 */
#include "screens/home_layout.h"

#include <algorithm>

namespace tovik {

namespace {

constexpr double kRowGap = 7;
constexpr double kTitleAndGap = 28 + 4;
constexpr double kSportsStripHeight = 116;

}  // namespace

double homeCanvasScale(double width)
{
    return width >= kHomeCanvasWidth ? 1.0 : width / kHomeCanvasWidth;
}

double posterWidth(const QString &posterSize)
{
    if (posterSize == QLatin1String("small"))
        return 140;
    if (posterSize == QLatin1String("large"))
        return 220;
    return 172;
}

HomeRowLayout homeRowLayout(double bodyHeight, bool sports, int posterRows, const QString &posterSize)
{
    HomeRowLayout layout;
    const int rows = posterRows + (sports ? 1 : 0);
    const double poster = 1.5 * posterWidth(posterSize);
    const double gaps = kRowGap * std::max(0, rows - 1);
    // Tests whether whole posters fit beside a full-size sports strip. With height 600, sports and
    // two rows of 172 wide posters, a rail gets (600 - 14 - 148) / 2 - 32 = 187, less than 258, so
    // the strip shrinks to 0.75 and the rails grow to 201.5.
    const bool fit = posterRows == 0
        || (bodyHeight - gaps - (sports ? kSportsStripHeight + kTitleAndGap : 0)) / posterRows - kTitleAndGap >= poster;
    layout.sportsScale = fit ? 1.0 : 0.75;
    if (sports)
        layout.sportsHeight = kSportsStripHeight * layout.sportsScale + kTitleAndGap;
    if (posterRows > 0) {
        const double rail = (bodyHeight - gaps - layout.sportsHeight) / posterRows - kTitleAndGap;
        // A rail is never taller than its poster, nor lower than 40, so in a very low body the
        // rows can exceed the height.
        layout.railHeight = std::clamp(rail, 40.0, poster);
    }
    return layout;
}

double railSpeed(int rowIndex, bool autoScroll)
{
    return autoScroll ? 34 + 5 * rowIndex : 0;
}

double dockScale(double width)
{
    return std::clamp(width / 1265, 0.72, 1.15);
}

}  // namespace tovik
