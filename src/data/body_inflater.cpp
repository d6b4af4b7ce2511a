#include "data/body_inflater.h"

#include <zlib.h>

namespace tovik {

namespace {

// What one step unpacks at most.
constexpr qsizetype kPieceBytes = 256 * 1024;

}  // namespace

struct BodyInflater::Stream {
    z_stream zlib{};
    ~Stream() { inflateEnd(&zlib); }
};

BodyInflater::BodyInflater(std::unique_ptr<Stream> stream)
    : m_stream(std::move(stream)), m_out(kPieceBytes, Qt::Uninitialized)
{}

BodyInflater::~BodyInflater() = default;

std::unique_ptr<BodyInflater> BodyInflater::forEncoding(const QByteArray &contentEncoding)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity")
        return nullptr;
    auto stream = std::make_unique<Stream>();
    // 15 + 32: a gzip or a zlib stream, told apart by its header.
    const bool known = encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate";
    if (!known || inflateInit2(&stream->zlib, 15 + 32) != Z_OK)
        stream.reset();
    return std::unique_ptr<BodyInflater>(new BodyInflater(std::move(stream)));
}

std::optional<BodyInflater::Step> BodyInflater::inflate(QByteArrayView packed,
                                                        const std::function<bool(QByteArrayView)> &take)
{
    if (!m_stream)
        return std::nullopt;
    z_stream &zlib = m_stream->zlib;
    zlib.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
    zlib.avail_in = uInt(packed.size());
    m_started = m_started || !packed.isEmpty();
    for (;;) {
        // A member that ended with bytes after it: gzip members may follow one another.
        if (m_complete && zlib.avail_in > 0) {
            m_complete = false;
            inflateReset(&zlib);
        }
        zlib.next_out = reinterpret_cast<Bytef *>(m_out.data());
        zlib.avail_out = uInt(m_out.size());
        const int status = ::inflate(&zlib, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return std::nullopt;
        m_complete = status == Z_STREAM_END;
        const qsizetype unpacked = m_out.size() - qsizetype(zlib.avail_out);
        const qsizetype used = packed.size() - qsizetype(zlib.avail_in);
        if (unpacked > 0 && !take(QByteArrayView(m_out).first(unpacked)))
            return Step{used, true};
        // More may wait inside while the last step filled its whole piece.
        if ((zlib.avail_in == 0 && zlib.avail_out > 0) || status == Z_BUF_ERROR)
            return Step{used, false};
    }
}

}  // namespace tovik
