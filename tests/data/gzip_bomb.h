#pragma once

#include <QByteArray>
#include <QtEndian>

namespace tovik::test {

// The CRC-32 of `size` zero bytes, as gzip's trailer holds it.
inline quint32 crc32OfZeros(qsizetype size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A gzip member holding `size` zero bytes: a small body that unpacks far past
// its own size. With `trailer` false its check is left wrong, which only a
// reader that gets to the end notices.
inline QByteArray gzipOfZeros(qsizetype size, bool trailer = false)
{
    const QByteArray zlib = qCompress(QByteArray(size, '\0'), 9);
    // qCompress: 4 bytes of length, a 2-byte zlib header, the deflate data, a 4-byte check.
    const QByteArray deflate = zlib.mid(6, zlib.size() - 10);
    QByteArray end(8, '\0');
    if (trailer)
        qToLittleEndian<quint32>(crc32OfZeros(size), end.data());
    qToLittleEndian<quint32>(quint32(size), end.data() + 4);
    return QByteArray::fromHex("1f8b0800000000000003") + deflate + end;
}

}  // namespace tovik::test
