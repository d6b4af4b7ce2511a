#include "data/uri_component.h"

#include <QUrl>

namespace tovik {

QString encodeUriComponent(const QString &text)
{
    // toPercentEncoding keeps letters, digits and - . _ ~ already.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

}  // namespace tovik
