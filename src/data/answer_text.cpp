/*
 * Turns answer bytes and date texts into Qt values, giving nothing instead of a partly decoded or
 * invalid result.
 */
#include "data/answer_text.h"

#include <QStringDecoder>

namespace tovik {

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    // Stateless makes a character cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QDateTime> localIsoDateTime(QString text)
{
    const qsizetype space = text.indexOf(u' ');
    if (space >= 0)
        text[space] = u'T';
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

}  // namespace tovik
