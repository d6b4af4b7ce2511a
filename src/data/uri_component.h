#pragma once

#include <QString>

namespace tovik {

// Percent-encoding of one address component: everything except letters,
// digits and - _ . ! ~ * ' ( ) is encoded as UTF-8 bytes, a space as "%20".
QString encodeUriComponent(const QString &text);

}  // namespace tovik
