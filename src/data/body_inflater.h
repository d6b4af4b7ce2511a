#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>
#include <optional>

namespace tovik {

// Unpacks a gzip or deflate body as its pieces arrive, a bounded piece at a
// time, so a small body that unpacks to gigabytes is counted as it grows
// rather than unpacked whole first.
class BodyInflater {
public:
    // Null for a body sent as it is; an encoding of another kind gives an inflater that refuses it.
    static std::unique_ptr<BodyInflater> forEncoding(const QByteArray &contentEncoding);
    ~BodyInflater();

    struct Step {
        qsizetype used = 0;  // bytes of the packed input taken in
        bool stopped = false;  // take said to stop: more may wait, even with all input used
    };
    // Hands each unpacked piece to `take`, which says whether to go on, until
    // the input is used up or take says to stop; what is left is given again
    // next time. Nothing when the bytes are not a packed stream of this kind.
    std::optional<Step> inflate(QByteArrayView packed, const std::function<bool(QByteArrayView)> &take);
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
