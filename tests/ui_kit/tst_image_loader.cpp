#include "kit_fixture.h"
#include "ui_kit/image_loader.h"
#include "ui_kit/remote_image_provider.h"

#include <QBuffer>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)

using namespace tovik;

namespace {

// A picture server on 127.0.0.1 that counts what reaches it: /poster.png is
// a PNG, every other path 404.
class PictureServer : public QObject {
public:
    PictureServer()
    {
        QImage picture(300, 450, QImage::Format_RGB32);
        picture.fill(QColor(0x20, 0x80, 0xc0));
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        connect(&m_server, &QTcpServer::newConnection, this, &PictureServer::accept);
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }

    QString address(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }
    int connections = 0;
    int requests = 0;
    // Requests taken but not answered until release().
    bool holding = false;
    void release()
    {
        holding = false;
        for (const auto &[socket, found] : std::as_const(m_held)) {
            if (socket)
                answer(socket, found);
        }
        m_held.clear();
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++connections;
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray head = socket->readAll();
                if (!head.contains("\r\n\r\n"))
                    return;
                ++requests;
                const bool found = head.startsWith("GET /poster.png ");
                if (holding)
                    m_held.append({socket, found});
                else
                    answer(socket, found);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void answer(QTcpSocket *socket, bool found)
    {
        const QByteArray body = found ? m_png : QByteArray("missing");
        socket->write((found ? "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n" : "HTTP/1.1 404 Not Found\r\n")
                      + QByteArray("Content-Length: ") + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_png;
    QList<std::pair<QPointer<QTcpSocket>, bool>> m_held;
};

}  // namespace

class TestImageLoader : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ImageLoader::instance().clear();
        m_settings.set(QStringLiteral("dataSaver"), false);
        m_settings.set(QStringLiteral("loadPosters"), true);
    }

    void dataSaverRequestsNoImageAtAll()
    {
        PictureServer server;
        m_settings.set(QStringLiteral("dataSaver"), true);
        test::KitView view;
        QVERIFY(view.show(cards(server.address("/poster.png"))));
        QTest::qWait(300);
        QCOMPARE(server.connections, 0);
        QVERIFY(placeholderShown(view, "posterCard"));
        QVERIFY(placeholderShown(view, "channelCard"));
        QVERIFY(!imageShown(view, "landscapeCard"));
        QCOMPARE(ImageLoader::instance().cacheBytes(), 0);
    }

    void postersLoadOnceAndAreCountedInTheCache()
    {
        PictureServer server;
        test::KitView view;
        QVERIFY(view.show(cards(server.address("/poster.png"))));
        QTRY_VERIFY(imageShown(view, "posterCard"));
        QTRY_VERIFY(imageShown(view, "landscapeCard"));
        // Every card's request has had its answer, so none arrives after the count.
        QTRY_VERIFY(allImagesSettled(view));
        QVERIFY(!placeholderShown(view, "posterCard"));
        QVERIFY(ImageLoader::instance().cacheBytes() > 0);
        QVERIFY(server.requests <= 3);  // one per requested size, at most

        // The same picture at the same size comes from memory.
        const int before = server.requests;
        QVERIFY(view.show(cards(server.address("/poster.png"))));
        QTRY_VERIFY(imageShown(view, "posterCard"));
        QTRY_VERIFY(allImagesSettled(view));
        QCOMPARE(server.requests, before);

        ImageLoader::instance().clear();
        QCOMPARE(ImageLoader::instance().cacheBytes(), 0);
    }

    void aPictureAskedForBeforeTheCacheWasClearedIsShownButNotKept()
    {
        PictureServer server;
        server.holding = true;
        test::KitView view;
        // One card of a fixed size: one picture, asked for at once.
        QVERIFY(view.show(QStringLiteral("Row { PosterCard { objectName: 'posterCard'; width: 200; height: 300; "
                                         "item: ({ name: 'Film', logo: '%1', rating: '' }) } }")
                              .arg(server.address("/poster.png"))));
        QTRY_COMPARE(server.requests, 1);
        ImageLoader::instance().clear();
        server.release();
        QTRY_VERIFY(imageShown(view, "posterCard"));
        QTRY_VERIFY(allImagesSettled(view));
        QCOMPARE(ImageLoader::instance().cacheBytes(), 0);
    }

    void aFailedImageShowsThePlaceholder()
    {
        PictureServer server;
        test::KitView view;
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*127\\.0\\.0\\.1.*")));  // no address in any message
        QVERIFY(view.show(cards(server.address("/missing.png"))));
        QTRY_VERIFY(server.requests >= 1);
        QTRY_COMPARE(ofType(view.find("posterCard"), "RemoteImage").first()->property("status").toInt(),
                     int(3));  // Image.Error
        QVERIFY(placeholderShown(view, "posterCard"));
        QVERIFY(placeholderShown(view, "channelCard"));
        QVERIFY(!imageShown(view, "landscapeCard"));
        QCOMPARE(ImageLoader::instance().cacheBytes(), 0);
    }

    void onlyWebAddressesAreRequested()
    {
        PictureServer server;
        test::KitView view;
        QVERIFY(view.show(cards(QStringLiteral("file:///etc/hostname"))));
        QTest::qWait(200);
        QCOMPARE(server.connections, 0);
        QVERIFY(placeholderShown(view, "posterCard"));
    }

    void theLoaderRefusesWhatTheSourceWouldNotGive()
    {
        PictureServer server;
        m_settings.set(QStringLiteral("loadPosters"), false);
        ImageLoader loader;
        auto delivery = std::make_shared<ImageDelivery>();
        RemoteImageResponse response(delivery);
        QSignalSpy finished(&response, &QQuickImageResponse::finished);
        loader.load(server.address("/poster.png"), QSize(100, 150), delivery);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!response.errorString().isEmpty());
        QVERIFY(!response.errorString().contains(QStringLiteral("127.0.0.1")));
        QTest::qWait(100);
        QCOMPARE(server.connections, 0);
    }

private:
    static QString cards(const QString &address)
    {
        return QStringLiteral(
                   "Row { spacing: 10; property string address: '%1'\n"
                   "PosterCard { objectName: 'posterCard'; width: 200; height: 300; item: ({ name: 'Film', logo: parent.address, rating: '' }) }\n"
                   "ChannelLogoCard { objectName: 'channelCard'; width: 200; height: 150; item: ({ name: 'Channel', logo: parent.address }) }\n"
                   "LandscapePosterCard { objectName: 'landscapeCard'; cardWidth: 240; height: 150; item: ({ name: 'Rail', logo: parent.address }) } }")
            .arg(address);
    }
    static QList<QQuickItem *> ofType(QQuickItem *root, const char *type)
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : root->childItems()) {
            if (QByteArray(item->metaObject()->className()).contains(type))
                found.append(item);
            found.append(ofType(item, type));
        }
        return found;
    }
    static bool placeholderShown(test::KitView &view, const char *card)
    {
        const QList<QQuickItem *> items = ofType(view.find(card), "ImagePlaceholder");
        return !items.isEmpty() && items.first()->isVisible();
    }
    // No picture of the view is still waiting for its answer.
    static bool allImagesSettled(test::KitView &view)
    {
        const QList<QQuickItem *> images = ofType(view.view().rootObject(), "RemoteImage");
        return std::all_of(images.begin(), images.end(), [](QQuickItem *image) {
            const int status = image->property("status").toInt();
            return status == 1 || status == 3;  // Image.Ready or Image.Error
        });
    }
    static bool imageShown(test::KitView &view, const char *card)
    {
        const QList<QQuickItem *> items = ofType(view.find(card), "RemoteImage");
        return !items.isEmpty() && items.first()->property("shown").toBool() && items.first()->isVisible();
    }

    test::KitSettings m_settings;
};

QTEST_MAIN(TestImageLoader)
#include "tst_image_loader.moc"
