/*
 * Checks, row by row, how player options become the named settings handed to the engine, and how a
 * stored text becomes a picture fit. Both tests call plain functions, so no window or engine is
 * needed.
 */
#include "playback/player_options.h"

#include <QTest>

namespace tovik {

class PlayerOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void engineSettings_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("picture off until a surface attaches") << QByteArray("vid") << QByteArray("no");
        // The expected text is the buffer size set in the test, 8 * 1024 * 1024 = 8388608; it goes
        // to both directions in full, not shared between them.
        QTest::newRow("buffer ahead") << QByteArray("demuxer-max-bytes") << QByteArray("8388608");
        QTest::newRow("buffer behind") << QByteArray("demuxer-max-back-bytes") << QByteArray("8388608");
        QTest::newRow("demuxer options") << QByteArray("demuxer-lavf-o")
                                         << QByteArray(
                                                "seg_max_retry=5,strict=experimental,allowed_extensions=ALL,"
                                                "protocol_whitelist=[udp,rtp,tcp,tls,data,file,http,https,crypto]");
        QTest::newRow("video output") << QByteArray("vo") << QByteArray("null");
        QTest::newRow("no outside programs") << QByteArray("ytdl") << QByteArray("no");
        QTest::newRow("no scripts") << QByteArray("load-scripts") << QByteArray("no");
        QTest::newRow("plays without a sound device") << QByteArray("audio-fallback-to-null") << QByteArray("yes");
    }

    void engineSettings()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        PlayerOptions options;
        options.bufferBytes = 8 * 1024 * 1024;
        // The namespace is spelled out because this slot has the same name and would hide the free
        // function.
        const QList<EngineSetting> settings = tovik::engineSettings(options);
        // The search below finds a setting at any place in the list, so the rule that "vid" comes
        // first is checked apart.
        QCOMPARE(settings.first().first, QByteArray("vid"));
        const auto found =
            std::find_if(settings.cbegin(), settings.cend(), [&](const EngineSetting &s) { return s.first == name; });
        QVERIFY(found != settings.cend());
        QCOMPARE(found->second, value);
    }

    void fitFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fit");
        QTest::newRow("cover") << "cover" << int(VideoFit::Cover);
        QTest::newRow("fill") << "fill" << int(VideoFit::Fill);
        QTest::newRow("contain") << "contain" << int(VideoFit::Contain);
        // The match is case-sensitive, and a text that is not known falls back to Contain.
        QTest::newRow("capitals") << "COVER" << int(VideoFit::Contain);
        QTest::newRow("other") << "zoom" << int(VideoFit::Contain);
        QTest::newRow("empty") << "" << int(VideoFit::Contain);
    }

    void fitFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, fit);
        QCOMPARE(int(videoFitFromText(text)), fit);
    }
};

}  // namespace tovik

QTEST_GUILESS_MAIN(tovik::PlayerOptionsTest)
#include "tst_player_options.moc"
