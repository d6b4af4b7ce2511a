/*
 * Builds the name and value pairs that configure an engine, and converts picture fits to and from
 * text. The buffer size, protocol list and video output come from the given options; the other
 * settings are fixed.
 */
#include "playback/player_options.h"

namespace tovik {

QList<EngineSetting> engineSettings(const PlayerOptions &options)
{
    // One figure limits both the data kept ahead and the data kept behind, so the default 32 *
    // 1024 * 1024 gives "33554432" for each.
    const QByteArray bytes = QByteArray::number(options.bufferBytes);
    // Commas separate the entries of this option, so the brackets keep the protocols' own commas
    // inside one value, as in [udp,rtp,tcp].
    const QByteArray lavf = "seg_max_retry=5,strict=experimental,allowed_extensions=ALL,protocol_whitelist=["
        + options.protocolWhitelist.join(QLatin1Char(',')).toUtf8() + "]";
    return {
        {"vid", "no"},
        {"idle", "yes"},
        {"pause", "yes"},
        {"keep-open", "yes"},
        {"audio-display", "no"},
        {"network-timeout", "5"},
        {"cache", "yes"},
        {"cache-on-disk", "yes"},
        {"demuxer-max-bytes", bytes},
        {"demuxer-max-back-bytes", bytes},
        {"demuxer-lavf-o", lavf},
        {"hr-seek", "yes"},
        {"hr-seek-framedrop", "no"},
        {"subs-fallback", "yes"},
        {"subs-with-matching-audio", "yes"},
        {"sub-ass", "no"},
        {"sub-visibility", "no"},
        {"secondary-sub-visibility", "no"},
        {"osc", "no"},
        {"osd-level", "0"},
        {"vo", options.videoOutput.toUtf8()},
        {"scale", "bilinear"},
        {"dscale", "bilinear"},
        {"dither", "no"},
        {"correct-downscaling", "no"},
        {"linear-downscaling", "no"},
        {"sigmoid-upscaling", "no"},
        {"hdr-compute-peak", "no"},
        // The engine never runs an outside program or script on an address,
        // and a machine without a sound device still shows the picture.
        {"ytdl", "no"},
        {"load-scripts", "no"},
        {"audio-fallback-to-null", "yes"},
    };
}

VideoFit videoFitFromText(const QString &text)
{
    if (text == QLatin1String("cover"))
        return VideoFit::Cover;
    if (text == QLatin1String("fill"))
        return VideoFit::Fill;
    return VideoFit::Contain;
}

QString videoFitText(VideoFit fit)
{
    // With no default case, a compiler can warn when a fit is added; Contain shares the final
    // return.
    switch (fit) {
    case VideoFit::Cover:
        return QStringLiteral("cover");
    case VideoFit::Fill:
        return QStringLiteral("fill");
    case VideoFit::Contain:
        break;
    }
    return QStringLiteral("contain");
}

}  // namespace tovik
