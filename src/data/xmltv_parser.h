#pragma once

#include "data/programme.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTimeZone>
#include <array>
#include <optional>
#include <vector>

namespace tovik {

// Local wall-clock times to UTC with the system zone looked up once: the offset
// found for one time serves every later time up to the zone's next transition.
class LocalZone {
public:
    LocalZone();
    qint64 toUtcMs(qint64 localMs);

private:
    QTimeZone m_zone;
    qint64 m_offsetMs = 0;
    qint64 m_validFrom = 0;  // UTC span in which m_offsetMs holds
    qint64 m_validTo = 0;
};

// Reads an XMLTV guide from UTF-8 bytes handed over in chunks of any size, with a
// single forward scan (no document tree, no copy of the whole text). Only an
// element not yet complete is kept between chunks. A reader reads one guide.
class XmltvReader {
public:
    void feed(QByteArrayView chunk);
    // Reads what is left and answers the guide; `now` becomes fetchedAt.
    ParsedGuide finish(const QDateTime &now);

private:
    struct Channel {
        QString id;
        QString displayName;
    };
    enum class Kind { channel, programme };

    qsizetype scan(QByteArrayView data, bool final);
    // Position after the element at `at`, or -1 when it needs more bytes.
    qsizetype readElement(Kind kind, QByteArrayView data, qsizetype at, bool final);
    void addChannel(QByteArrayView id, QByteArrayView body);
    void addProgramme(QByteArrayView start, QByteArrayView stop, QByteArrayView channel, QByteArrayView body);
    std::optional<qint64> readTime(QByteArrayView text);
    ProgrammeList &listOf(QByteArrayView channel);

    QByteArray m_pending;  // the unfinished element and what follows it
    qsizetype m_retrySize = 0;
    std::array<bool, 2> m_noClose{};  // by Kind: no closing tag left in the input
    LocalZone m_zone;
    // The stop of one programme is mostly the start of the next: the last time read is kept.
    std::array<char, 32> m_lastTime{};
    qsizetype m_lastTimeSize = -1;
    std::optional<qint64> m_lastTimeMs;
    std::vector<Channel> m_channels;
    QHash<QString, size_t> m_channelIndex;
    std::vector<ProgrammeList> m_lists;
    QHash<QString, size_t> m_listIndex;
    QByteArray m_lastChannel;
    size_t m_lastList = 0;
};

// A whole guide in one buffer.
ParsedGuide parseXmltv(QByteArrayView utf8, const QDateTime &now);

// "YYYYMMDDhhmmss" with an optional " +hhmm" zone, as local time.
std::optional<QDateTime> parseXmltvTime(const QString &text);

// Element text: a whole-text CDATA section unwrapped, the five entities
// replaced, cut to kShortTextBytes.
QString xmlText(QByteArrayView utf8);

}  // namespace tovik
