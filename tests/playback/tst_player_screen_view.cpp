#include "core/translator.h"
#include "data/user_data_store.h"
#include "fake_playback_engine.h"
#include "fake_player_window.h"
#include "playback/player_screen_state.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

namespace tovik {

namespace {

using namespace std::chrono_literals;

QQuickItem *findText(QQuickItem *root, const QString &text)
{
    if (root->property("text").toString() == text && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findText(child, text))
            return found;
    }
    return nullptr;
}

}  // namespace

// PlayerScreen.qml in a real window over a fake engine: it builds without
// warnings, shows the state's values and passes the viewer's actions on.
class PlayerScreenViewTest : public QObject {
    Q_OBJECT

    test::FakePlayerWindow m_window;
    test::FakePlaybackEngine *m_engine = nullptr;

private slots:
    void initTestCase()
    {
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
        PlayerScreenServices &services = PlayerScreenServices::shared();
        services.createEngine = [this] {
            auto engine = std::make_unique<test::FakePlaybackEngine>();
            m_engine = engine.get();
            return engine;
        };
        // No profile is given below, so the store is never written.
        services.createUserData = [] { return std::unique_ptr<UserDataStore>(); };
        services.window = &m_window;
        services.navigation = &m_window;
    }

    void buildsAndBinds()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 720);
        view.setInitialProperties({{"url", "http://127.0.0.1/e1.mkv"},
                                   {"title", "The Pilot"},
                                   {"episodes", QVariantList{QVariantMap{{"id", "episode_1"}, {"name", "The Pilot"}, {"url", "http://127.0.0.1/e1.mkv"}},
                                                             QVariantMap{{"id", "episode_2"}, {"name", "The Return"}, {"url", "http://127.0.0.1/e2.mkv"}}}}});
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Playback/PlayerScreen.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QVERIFY(m_engine);
        QCOMPARE(m_engine->opened, QStringList({"http://127.0.0.1/e1.mkv"}));

        QQuickItem *root = view.rootObject();
        QVERIFY(root->hasActiveFocus());  // the screen takes the keys when it opens
        QVERIFY(findText(root, QStringLiteral("The Pilot")));
        QVERIFY(findText(root, QStringLiteral("0:00 / 0:00")));
        emit m_engine->duration(90min);
        emit m_engine->position(754s);
        emit m_engine->playing(true);
        QTRY_VERIFY(findText(root, QStringLiteral("12:34 / 1:30:00")));

        // A click on the picture and Space both toggle; Escape closes the screen.
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(640, 300));
        QCOMPARE(m_engine->toggles, 1);
        QTest::keyClick(&view, Qt::Key_Space);
        QCOMPARE(m_engine->toggles, 2);

        // The end of the episode shows the card with its countdown.
        emit m_engine->completed(true);
        QTRY_VERIFY(findText(root, QStringLiteral("Next episode in 6")));
        QVERIFY(findText(root, QStringLiteral("The Return")));

        emit m_engine->error(QStringLiteral("tcp: refused"));
        QTRY_VERIFY(findText(root, QStringLiteral("Could not play the video. Retrying (1 of 10)…")));

        QTest::qWait(400);
        const QImage shot = view.grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR)));
        const QString path = QDir(QStringLiteral(TOVIK_ARTIFACTS_DIR)).filePath(QStringLiteral("player_controls.png"));
        QVERIFY(shot.save(path));
        qInfo().noquote() << "screenshot:" << path;

        QTest::keyClick(&view, Qt::Key_Escape);
        QCOMPARE(m_window.closes, 1);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::PlayerScreenViewTest)
#include "tst_player_screen_view.moc"
