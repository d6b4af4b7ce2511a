#pragma once

#include <QByteArrayView>

namespace tovik {

// Position of the first `needle` in `haystack` at or after `from`, or -1. The
// catalogue search scans megabytes of names per key press, so this compares
// sixteen positions at a time where the processor allows it.
qsizetype findBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from = 0);

}  // namespace tovik
