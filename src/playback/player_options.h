#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tovik {

// The creation options of every player.
struct PlayerOptions {
    QString videoOutput = QStringLiteral("null");  // the picture goes through the VideoSurface
    QString logLevel = QStringLiteral("error");
    qint64 bufferBytes = 32 * 1024 * 1024;
    QStringList protocolWhitelist{QStringLiteral("udp"),  QStringLiteral("rtp"),   QStringLiteral("tcp"),
                                  QStringLiteral("tls"),  QStringLiteral("data"),  QStringLiteral("file"),
                                  QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("crypto")};
};

using EngineSetting = QPair<QByteArray, QByteArray>;

// The engine options set before the first media is loaded, in order.
QList<EngineSetting> engineSettings(const PlayerOptions &options);

enum class VideoFit { Contain, Cover, Fill };

// "cover" and "fill" (exactly), anything else contain.
VideoFit videoFitFromText(const QString &text);
QString videoFitText(VideoFit fit);

}  // namespace tovik
