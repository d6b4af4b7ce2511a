/*
 * Fills rows greedily and places a row only when the next piece overflows it or the input ends,
 * because centring needs the row's full width.
 */
#include "screens/detail_layout.h"

#include <algorithm>

namespace tovik {

QList<QPointF> centredRows(const QList<double> &widths, double rowHeight, double available, double spacing)
{
    QList<QPointF> places(widths.size());
    qsizetype rowStart = 0;
    double rowWidth = 0;
    double y = 0;
    const auto placeRow = [&](qsizetype end) {
        double x = std::max(0.0, (available - rowWidth) / 2);
        for (qsizetype i = rowStart; i < end; ++i) {
            places[i] = {x, y};
            x += widths[i] + spacing;
        }
    };
    for (qsizetype i = 0; i < widths.size(); ++i) {
        // Widths 40, 40, 40 with spacing 10 and 100 available: two take 90 and start at x 5, the
        // third would make 140 and wraps. Without the first test, a too wide first piece would
        // leave an empty row above it.
        if (i > rowStart && rowWidth + spacing + widths[i] > available) {
            placeRow(i);
            rowStart = i;
            rowWidth = 0;
            y += rowHeight + spacing;
        }
        rowWidth += (i > rowStart ? spacing : 0) + widths[i];
    }
    placeRow(widths.size());
    return places;
}

}  // namespace tovik
