/*
 * Checks how picture cards load remote images, from the settings that forbid it to the memory
 * cache. A local picture server counts connections and requests and can hold back its answers,
 * while the cards are real QML items shown in a view. The tests show the cards, wait for the image
 * items to settle, and then compare what the user sees with the server's counts and the loader's
 * cache size. Settings and the shared loader are reset before each test, because both outlive a
 * single one.
 */
#include "kit_fixture.h"
#include "picture_server.h"
#include "ui_kit/image_loader.h"
#include "ui_kit/remote_image_provider.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

// Pulls in the statically linked QML module, without which the engine could not find the card
// types.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)

using namespace tovik;
using test::PictureServer;

class TestImageLoader : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A picture left in the shared loader by an earlier test would be shown without a request
        // and upset the counts.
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
        // There is no event to wait for when nothing should happen, so a wrongly started load gets
        // a fixed time to reach the server.
        QTest::qWait(300);
        // Counts connections and not requests, so merely opening a socket to the server already
        // fails the test.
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
        // Holding the answer back leaves a gap between request and reply, in which the cache can
        // be cleared.
        server.holding = true;
        test::KitView view;
        // One card of a fixed size: one picture, asked for at once.
        QVERIFY(view.show(QStringLiteral("Row { PosterCard { objectName: 'posterCard'; width: 200; height: 300; "
                                         "item: ({ name: 'Film', logo: '%1', rating: '' }) } }")
                              .arg(server.address("/poster.png"))));
        // The request must have arrived before clear() is called; otherwise the picture might be
        // asked for after the clearing and would rightly be kept.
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
        // Waits for the failure itself, so the checks below see the final state and not a card
        // that is still loading.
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
        // The address names a local file; it must neither reach the server nor be opened as a
        // picture.
        QVERIFY(view.show(cards(QStringLiteral("file:///etc/hostname"))));
        QTest::qWait(200);
        QCOMPARE(server.connections, 0);
        QVERIFY(placeholderShown(view, "posterCard"));
    }

    void theLoaderRefusesWhatTheSourceWouldNotGive()
    {
        PictureServer server;
        // Calls the loader directly, without any card in between, to show that it checks the
        // setting itself.
        m_settings.set(QStringLiteral("loadPosters"), false);
        ImageLoader loader;
        auto delivery = std::make_shared<ImageDelivery>();
        RemoteImageResponse response(delivery);
        // The spy must exist before load(), because the refusal is signalled during that call: the
        // count is read without running the event loop.
        QSignalSpy finished(&response, &QQuickImageResponse::finished);
        loader.load({server.address("/poster.png")}, QSize(100, 150), delivery);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!response.errorString().isEmpty());
        // The message must not reveal the address that was asked for.
        QVERIFY(!response.errorString().contains(QStringLiteral("127.0.0.1")));
        QTest::qWait(100);
        QCOMPARE(server.connections, 0);
    }

private:
    static QString cards(const QString &address)
    {
        // All three cards show the same address at different sizes. It is put in once, as a
        // property of the row, and the cards read it through their parent.
        return QStringLiteral(
                   "Row { spacing: 10; property string address: '%1'\n"
                   "PosterCard { objectName: 'posterCard'; width: 200; height: 300; item: ({ name: 'Film', logo: parent.address, rating: '' }) }\n"
                   "ChannelLogoCard { objectName: 'channelCard'; width: 200; height: 150; item: ({ name: 'Channel', logo: parent.address }) }\n"
                   "LandscapePosterCard { objectName: 'landscapeCard'; cardWidth: 240; height: 150; item: ({ name: 'Rail', logo: parent.address }) } }")
            .arg(address);
    }
    // Searches depth first, so the item nearest the top comes first in the result. The root itself
    // is not tested and must not be null.
    static QList<QQuickItem *> ofType(QQuickItem *root, const char *type)
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : root->childItems()) {
            // The class names of QML types carry a generated suffix, so a part of the name is
            // compared and not the whole.
            if (QByteArray(item->metaObject()->className()).contains(type))
                found.append(item);
            found.append(ofType(item, type));
        }
        return found;
    }
    static bool placeholderShown(test::KitView &view, const char *card)
    {
        const QList<QQuickItem *> items = ofType(view.find(card), "ImagePlaceholder");
        // A card without a placeholder counts as not showing one. isVisible() also takes hidden
        // parents into account.
        return !items.isEmpty() && items.first()->isVisible();
    }
    // No picture of the view is still waiting for its answer.
    static bool allImagesSettled(test::KitView &view)
    {
        const QList<QQuickItem *> images = ofType(view.view().rootObject(), "RemoteImage");
        // True for a view with no images at all, so callers first wait for imageShown() to prove
        // that there is one. Items with no source yet, or still loading, count as unsettled.
        return std::all_of(images.begin(), images.end(), [](QQuickItem *image) {
            const int status = image->property("status").toInt();
            return status == 1 || status == 3;  // Image.Ready or Image.Error
        });
    }
    static bool imageShown(test::KitView &view, const char *card)
    {
        const QList<QQuickItem *> items = ofType(view.find(card), "RemoteImage");
        // Also false when the card has no image item, so a negated check passes for a card that
        // never created one.
        return !items.isEmpty() && items.first()->property("shown").toBool() && items.first()->isVisible();
    }

    test::KitSettings m_settings;
};

QTEST_MAIN(TestImageLoader)
#include "tst_image_loader.moc"
