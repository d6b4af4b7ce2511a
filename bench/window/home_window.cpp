// The application's window, as start-up makes it over a data folder of its own, until home
// shows its rows of new films and series. Prints one JSON line.
//   sign-in URL   on the launcher, signs in to the provider at URL (user "user", password
//                 "pass") and times from the sign-in to the rows drawn
//   start         over the account and catalogue caches an earlier sign-in left, times from
//                 the process start (TOVIK_BENCH_SPAWNED_NS) to the rows drawn
// Each time is that of the frame that first showed the rows; the split says when each
// section was stored (indexed, and written to its cache file) and when the first rail showed.
// The line comes once every section is stored.

#include "app/navigator.h"
#include "app/root_app.h"
#include "app/start_router_state.h"
#include "app/window_backend.h"
#include "app/window_modes.h"
#include "app/window_setup.h"
#include "core/app_paths.h"
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/shared_stores.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "data/user_data_store.h"
#include "item_search.h"
#include "memory_secrets.h"
#include "ui_kit/fonts.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>

Q_IMPORT_QML_PLUGIN(Tovik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

using namespace tovik;
using tovik::bench::named;

namespace {

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "tovik-bench-home-window: %s\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

// The rail is on screen with its cards.
bool railShows(QQuickItem *root, const QString &name)
{
    QQuickItem *rail = named(root, name);
    QObject *items = rail ? rail->property("items").value<QObject *>() : nullptr;
    return rail && rail->isVisible() && items && items->property("count").toInt() > 0;
}

// Watches the window for the rows, on the UI thread, and times the frames that show them.
class RowsWatch : public QObject {
public:
    RowsWatch(QQuickWindow &window, qint64 fromNs) : m_window(window), m_fromNs(fromNs)
    {
        connect(&window, &QQuickWindow::frameSwapped, this, &RowsWatch::swapped, Qt::DirectConnection);
        connect(&m_poll, &QTimer::timeout, this, &RowsWatch::look);
        m_poll.start(5);
    }

private:
    double since(qint64 ns) const { return double(ns - m_fromNs) / 1e6; }

    void look()
    {
        if (!m_repository) {
            auto *router = m_window.findChild<QQuickItem *>(QStringLiteral("startRouter"));
            auto *state = router ? router->property("routerState").value<StartRouterState *>() : nullptr;
            m_repository = state ? qobject_cast<CatalogRepository *>(state->repository()) : nullptr;
            if (m_repository) {
                m_homeNs = steadyNs();
                connect(m_repository, &CatalogRepository::sectionStored, this,
                        [this](CatalogMode mode) { m_storedNs[int(mode)] = steadyNs(); });
            }
        }
        QQuickItem *root = m_window.contentItem();
        const bool films = railShows(root, QStringLiteral("moviesRail"));
        const bool both = films && railShows(root, QStringLiteral("seriesRail"));
        // A frame is asked for only when the rows change, so the watch draws nothing meanwhile.
        if (films && m_firstAsked == 0) {
            m_firstAsked = steadyNs();
            m_window.update();
        }
        if (both && m_bothAsked == 0) {
            m_bothAsked = steadyNs();
            m_poll.stop();
            m_window.update();
        }
    }

    // On the render thread: a frame after the rows were seen is the frame that shows them.
    void swapped()
    {
        const qint64 now = steadyNs();
        if (m_firstAsked != 0 && m_firstDrawn == 0)
            m_firstDrawn = now;
        qint64 none = 0;
        if (m_bothAsked != 0 && m_bothDrawn.compare_exchange_strong(none, now))
            QMetaObject::invokeMethod(this, &RowsWatch::report, Qt::QueuedConnection);
    }

    // Once the rows are drawn and every section is stored, indexed and written to its cache
    // file, so a start afterwards finds them all.
    void report()
    {
        const auto stored = [this] {
            return m_storedNs.size() == 3
                || (m_repository && m_repository->loadedSection(CatalogMode::live)
                    && m_repository->loadedSection(CatalogMode::movies)
                    && m_repository->loadedSection(CatalogMode::series));
        };
        if (!stored()) {
            QTimer::singleShot(20, this, &RowsWatch::report);
            return;
        }
        QByteArray line = QStringLiteral("{\"rows_ms\":%1,\"first_rail_ms\":%2,\"home_ms\":%3")
                              .arg(since(m_bothDrawn), 0, 'f', 3)
                              .arg(since(m_firstDrawn), 0, 'f', 3)
                              .arg(since(m_homeNs), 0, 'f', 3)
                              .toUtf8();
        const char *names[] = {"live", "movies", "series"};
        for (const auto &[mode, ns] : m_storedNs)
            line += QStringLiteral(",\"%1_stored_ms\":%2")
                        .arg(QLatin1String(names[mode]))
                        .arg(since(ns), 0, 'f', 3)
                        .toUtf8();
        std::printf("%s}\n", line.constData());
        std::fflush(stdout);
        std::_Exit(0);  // the tear-down is not measured
    }

    QQuickWindow &m_window;
    const qint64 m_fromNs;
    QTimer m_poll;
    CatalogRepository *m_repository = nullptr;
    qint64 m_homeNs = 0;
    std::map<int, qint64> m_storedNs;
    qint64 m_firstAsked = 0;
    qint64 m_bothAsked = 0;
    qint64 m_firstDrawn = 0;  // written on the render thread, read after m_bothDrawn
    std::atomic<qint64> m_bothDrawn{0};
};

void signIn(QQuickWindow &window, const QString &url, const std::function<void()> &started)
{
    auto *poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, url, started] {
        if (!window.findChild<QQuickItem *>(QStringLiteral("addAccountLauncher")))
            return;
        QQuickItem *page = named(window.contentItem(), QStringLiteral("xtreamSignInScreen"));
        if (!page) {
            if (Navigator::instance().depth() == 1)
                Navigator::instance().open(QStringLiteral("xtream-sign-in"), {{"flavour", "xtream"}});
            return;
        }
        QObject *form = page->property("screen").value<QObject *>();
        if (!form)
            return;
        poll->deleteLater();
        started();
        QMetaObject::invokeMethod(form, "submit", Q_ARG(QString, QStringLiteral("Bench")),
                                  Q_ARG(QString, QStringLiteral("user")), Q_ARG(QString, QStringLiteral("pass")),
                                  Q_ARG(QString, url));
    });
    poll->start(20);
}

}  // namespace

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tovik Player"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tovik"));
    const QStringList args = app.arguments();
    const bool signingIn = args.value(1) == QLatin1String("sign-in") && args.size() == 3;
    if (!signingIn && !(args.value(1) == QLatin1String("start") && args.size() == 2))
        return 2;

    PreferencesStore preferences(appSupportPath(QStringLiteral("preferences.json")));
    preferences.load();
    // The system's store is not reached from here: the password is the provider's, given again.
    MemorySecrets secrets;
    SharedStores::install(&preferences, &secrets);
    if (const std::optional<QString> account = UserDataStore().activeAccountId())
        secrets.write(passwordKey(*account), QStringLiteral("pass"));
    SettingsService &settings = SettingsService::instance();
    settings.loadSettings(preferences, secrets);
    settings.setValue(setting::consentVersion, QVariant::fromValue<qint64>(1));
    settings.setValue(setting::showMatchesRow, false);  // the sports listing is an outside service
    Translator::instance().setLanguage(QStringLiteral("en"));
    registerUiKitFonts();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/App/Main.qml")));
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        fail("the window did not load");
    prepareWindow(*window, {});
    QWindowBackend backend(*window);
    WindowModes::instance().setBackend(&backend);
    RootApp root(Navigator::instance(), WindowModes::instance());
    if (!root.show(*window))
        fail("the first page did not build");
    showAndFocusWindow(*window);

    std::unique_ptr<RowsWatch> watch;
    if (signingIn)
        signIn(*window, args.at(2), [&] { watch = std::make_unique<RowsWatch>(*window, steadyNs()); });
    else
        watch = std::make_unique<RowsWatch>(*window, qEnvironmentVariable("TOVIK_BENCH_SPAWNED_NS").toLongLong());
    return app.exec();
}
