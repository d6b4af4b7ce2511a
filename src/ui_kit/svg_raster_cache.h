#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QString>

namespace tovik {

// Pictures of SVG documents by (document text, pixel size), so icons rebuilt
// as text on every view build are rasterised once. Bounded by bytes.
class SvgRasterCache {
public:
    static SvgRasterCache &instance();
    explicit SvgRasterCache(qsizetype maxBytes = 16 * 1024 * 1024);

    // A transparent square image of `pixelSize` with the document drawn over it;
    // a null image for an empty size or a document that does not parse.
    QImage image(const QString &document, int pixelSize);

private:
    struct Key {
        QString document;
        int pixelSize;
        bool operator==(const Key &other) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed) { return qHashMulti(seed, key.document, key.pixelSize); }

    QMutex m_mutex;  // painted items may paint on the render thread
    QCache<Key, QImage> m_images;
};

QImage renderSvg(const QString &document, int pixelSize);

}  // namespace tovik
