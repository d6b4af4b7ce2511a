#pragma once

#include <QByteArrayView>

namespace tovik {

// Position of the first `needle` in `haystack` at or after `from`, or -1. The
// catalogue search scans megabytes of names per key press, so this compares
// sixteen positions at a time where the processor allows it.
qsizetype findBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from = 0);

// The first quote or backslash in [at, end), or end: where a JSON string or
// an escape in it may be.
const char *findQuoteOrBackslash(const char *at, const char *end);
// The first byte in [at, end) that a JSON string must escape (a quote, a
// backslash or a control character), or end.
const char *findJsonEscape(const char *at, const char *end);

}  // namespace tovik
