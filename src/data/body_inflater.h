#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>

namespace tovik {

// Unpacks a gzip or deflate body as its pieces arrive, a bounded piece at a
// time, so a small body that unpacks to gigabytes is counted as it grows
// rather than unpacked whole first.
class BodyInflater {
public:
    // Null for a body sent as it is; an encoding of another kind gives an inflater that refuses it.
    static std::unique_ptr<BodyInflater> forEncoding(const QByteArray &contentEncoding);
    ~BodyInflater();

    // Hands each unpacked piece to `take`, which says whether to go on. False
    // when the bytes are not a packed stream of this kind, or after a false from take.
    bool inflate(QByteArrayView packed, const std::function<bool(QByteArrayView)> &take);
    // Whether bytes came and their packed stream did not come to its end: a body cut short.
    bool cut() const { return m_started && !m_complete; }

private:
    struct Stream;
    explicit BodyInflater(std::unique_ptr<Stream> stream);

    std::unique_ptr<Stream> m_stream;  // null for an encoding that cannot be unpacked
    bool m_started = false;
    bool m_complete = false;
    QByteArray m_out;
};

}  // namespace tovik
