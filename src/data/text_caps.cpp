#include "data/text_caps.h"

#include <algorithm>

namespace tovik {

QString cappedShortText(const QString &text)
{
    // A unit is at most three bytes, so a text this short always fits.
    if (size_t(text.size()) * 3 <= kShortTextBytes)
        return text;
    // And at least one, so no more units than bytes are kept.
    QStringView head = QStringView(text).first(std::min(text.size(), qsizetype(kShortTextBytes)));
    if (head.size() < text.size() && head.back().isHighSurrogate())
        head.chop(1);
    const QByteArray utf8 = head.toUtf8();
    if (head.size() == text.size() && size_t(utf8.size()) <= kShortTextBytes)
        return text;
    return QString::fromUtf8(cappedUtf8(QByteArrayView(utf8), kShortTextBytes));
}

}  // namespace tovik
