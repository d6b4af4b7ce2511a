#pragma once

#include <QList>
#include <QPointF>

namespace tovik {

// Where each piece of `widths` goes in rows `available` wide, `spacing` apart
// across and down, every row centred; a piece wider than a row has one of its
// own, starting at 0. Positions are from the left; mirroring is the view's.
QList<QPointF> centredRows(const QList<double> &widths, double rowHeight, double available, double spacing);

}  // namespace tovik
