#pragma once

#include <QByteArray>
#include <QString>

namespace tovik::fuzz {

// The one call into the reader a target exercises, defined in its
// fuzz_<name>.cpp. A reader may refuse an input with one of the
// application's own failures; anything else that escapes is a finding.
void readInput(const QByteArray &bytes);

// For readers that take a path: the bytes as the file `name` in a folder of
// this process, replaced on every call.
QString inputFile(const QByteArray &bytes, const QString &name);

}  // namespace tovik::fuzz
