// The application's films grid or home screen in a real window, over its own
// services and an account on the provider at URL (user "user", password "pass"),
// driven and timed frame by frame. Prints one JSON line: the layout a bare window
// copies, the frame times and the memory. usage: grid URL | home URL

#include "core/clock.h"
#include "core/preferences_store.h"
#include "core/secure_store.h"
#include "core/settings_service.h"
#include "core/shared_stores.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "frame_probe.h"
#include "item_search.h"
#include "measurement.h"
#include "memory_secrets.h"
#include "playback/download_manager.h"
#include "playback/download_views.h"
#include "ui_kit/fonts.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QScreen>
#include <QStandardPaths>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

// A statically linked QML plugin has to be named here, or the linker may drop it and the engine
// cannot resolve the module's types.
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)

using namespace tovik;
using bench::heapFigures;
using bench::peakRssMib;
using bench::residentMib;
using tovik::bench::named;

namespace {

// Lengths of the timed runs: the wheel and page runs send input through a callback, the idle run
// passes none.
constexpr int kWheelSteps = 150;
constexpr int kPageSteps = 60;
constexpr int kIdleFrames = 300;

// DownloadViews::install wants a DownloadPages; with empty overrides, a request to open or close a
// page leaves the measured screen as it is.
class NoDownloadPages : public DownloadPages {
public:
    void open(const QString &, const QVariantMap &) override {}
    void closeCurrent() override {}
};

// Counts the item itself and then, by recursion, its whole visual subtree, so delegates inside a
// view's content item are reached too.
int shownPictures(QQuickItem *item)
{
    // The prefix match is needed because the engine adds a suffix to the class name of a type
    // written in QML. isVisible() is false under a hidden ancestor, and a missing "shown" property
    // reads as false.
    int shown = QByteArray(item->metaObject()->className()).startsWith("RemoteImage") && item->isVisible()
        && item->property("shown").toBool();
    for (QQuickItem *child : item->childItems())
        shown += shownPictures(child);
    return shown;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// _Exit runs no destructors and flushes no streams, hence the explicit flush before it.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "tovik-bench-screen-window: %s\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

// One notch down: angle deltas count eighths of a degree, so -120 is -15 degrees. The pixel delta
// stays empty, and sendEvent delivers the event before it returns.
void wheel(QQuickWindow &window, QPointF at)
{
    QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(&window, &event);
}

// The window hands keys to the item with active focus, so the caller must focus the grid first.
void pageDown(QQuickWindow &window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &release);
}

// The memory once the catalogue shows: the peak so far, what stays resident, and the heap's
// share, against the window before it.
QByteArray loadedFigures(double idleMib, const bench::HeapFigures &idleHeap)
{
    // Read first, so that gathering the other figures cannot raise the peak reported for loading.
    const double loadedPeakMib = peakRssMib();
    const bench::HeapFigures heap = heapFigures();
    // The text opens with a comma and closes no brace: it must follow a finished field in the
    // caller's line.
    return QStringLiteral(",\"idle_rss_mib\":%1,\"idle_heap_in_use_mib\":%2,\"loaded_peak_rss_mib\":%3,"
                          "\"loaded_rss_mib\":%4,\"heap_in_use_mib\":%5,\"heap_kept_free_mib\":%6")
        .arg(idleMib)
        .arg(idleHeap.inUseMib)
        .arg(loadedPeakMib)
        .arg(residentMib())
        .arg(heap.inUseMib)
        .arg(heap.keptFreeMib)
        .toUtf8();
}

}  // namespace

int main(int argc, char *argv[])
{
    // Has to be set before the first Quick window is constructed.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    // AppDataLocation contains the application name, so the name must be set before the paths
    // below are asked for.
    QGuiApplication::setApplicationName(QStringLiteral("tovik-bench"));
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString url = args.value(2);
    // The program's own name counts as an argument, so a mode and a URL make three.
    if (args.size() != 3 || (mode != QLatin1String("grid") && mode != QLatin1String("home")))
        return 2;

    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    PreferencesStore preferences(
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("preferences.json"));
    preferences.load();
    MemorySecrets secrets;
    SharedStores::install(&preferences, &secrets);
    SettingsService &settings = SettingsService::instance();
    settings.loadSettings(preferences, secrets);
    settings.setValue(setting::showMatchesRow, false);  // the sports listing is an outside service
    Translator::instance().setLanguage(QStringLiteral("en"));
    registerUiKitFonts();

    Profile profile;
    profile.id = QStringLiteral("bench");
    profile.name = QStringLiteral("Bench");
    profile.server = url;
    profile.username = QStringLiteral("user");
    profile.password = QStringLiteral("pass");
    CatalogRepository repository(profile);
    DownloadManager downloads(secrets, preferences, settings, Clock::system());
    NoDownloadPages downloadPages;

    QQuickView view;
    // The QML modules are looked up among the resources built into the program.
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    DownloadViews::install(*view.engine(), downloads, downloadPages);
    view.setColor(Qt::black);
    view.resize(1280, 720);
    QCursor::setPos(view.screen()->geometry().bottomRight());  // the pointer hovers nothing
    // The idle application: its window up and drawing, no catalogue yet.
    view.show();
    FrameProbe probe(view);
    int frames = 0;
    // The condition turns true on its fourth check, as the counter is raised before it is compared
    // with 3.
    probe.waitUntil([&] { return ++frames > 3; });
    // This baseline has to be taken before the component is loaded, or the screen's own cost would
    // be counted as idle memory.
    const double idleMib = residentMib();
    const bench::HeapFigures idleHeap = heapFigures();
    const bool grid = mode == QLatin1String("grid");
    QQmlComponent component(
        view.engine(),
        QUrl(QStringLiteral("qrc:/qt/qml/Tovik/Screens/%1.qml").arg(grid ? "CatalogScreen" : "HomeScreen")));
    // Initial properties are set before the component completes, so the screen starts with its
    // repository. The page only borrows the pointer; main leaves through _Exit, so the object
    // stays valid for as long as the page is used.
    QVariantMap properties{{"repository", QVariant::fromValue(&repository)}};
    if (grid)
        properties.insert("mode", "movies");
    // Null when the component could not be created, and also when its root is not a QQuickItem.
    auto *page = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
    if (!page)
        fail(qPrintable(component.errorString()));
    // The visual parent set next is not a QObject owner; this keeps the engine's garbage collector
    // from deleting the page behind the plain pointer.
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    page->setParentItem(view.contentItem());
    // An item takes no size from its visual parent, so without this the page would not fill the
    // window.
    page->setSize(view.size());
    page->forceActiveFocus();

    QByteArray line = "{";
    if (grid) {
        QQuickItem *gridView = nullptr;
        // The catalogue is in and the first screenful of posters shows.
        if (!probe.waitUntil([&] {
                // Looked up afresh at each check, since the grid may not exist yet; the captured
                // pointer is then used after the wait.
                gridView = named(page, QStringLiteral("catalogGrid"));
                return gridView && gridView->isVisible() && shownPictures(gridView) >= 12;
            }))
            fail("the films grid did not show its posters");
        // Taken before any scrolling, so the pictures that scrolling loads count only in the final
        // peak.
        const QByteArray loaded = loadedFigures(idleMib, idleHeap);
        // Moves focus from the page to the grid, which pageDown relies on.
        gridView->forceActiveFocus();
        const QRectF area = sceneRect(gridView);
        const QPointF centre = area.center();
        const FrameProbe::Figures wheeled = probe.run(kWheelSteps, [&] { wheel(view, centre); });
        // The last notches may leave the grid moving; stopping it keeps that motion out of the
        // page-key frames. Paging goes on from where the wheel stopped.
        QMetaObject::invokeMethod(gridView, "cancelFlick");
        const FrameProbe::Figures paged = probe.run(kPageSteps, [&] { pageDown(view); });
        // Plain %1 places ignore the system locale, so fractions get the decimal point JSON needs.
        line += QStringLiteral("\"x\":%1,\"y\":%2,\"width\":%3,\"height\":%4,\"cell_width\":%5,\"cell_height\":%6,"
                               "\"tile_width\":%7,\"left_margin\":%8,\"bottom_margin\":%9,")
                    .arg(area.x())
                    .arg(area.y())
                    .arg(area.width())
                    .arg(area.height())
                    .arg(gridView->property("cellWidth").toDouble())
                    .arg(gridView->property("cellHeight").toDouble())
                    .arg(gridView->property("tileWidth").toDouble())
                    .arg(gridView->property("leftMargin").toDouble())
                    .arg(gridView->property("bottomMargin").toDouble())
                    .toUtf8();
        // Commas are added by hand: one between the two sets of figures, while the loaded figures
        // bring their own.
        line += frameFigures("wheel", wheeled) + ',' + frameFigures("page", paged);
        line += loaded;
    } else {
        QQuickItem *films = nullptr;
        QQuickItem *series = nullptr;
        // Both rails must show four pictures, so neither is still filling when the idle frames are
        // timed.
        if (!probe.waitUntil([&] {
                films = named(page, QStringLiteral("moviesRail"));
                series = named(page, QStringLiteral("seriesRail"));
                return films && series && films->isVisible() && shownPictures(films) >= 4 && shownPictures(series) >= 4;
            }))
            fail("the home rails did not show their posters");
        const QByteArray loaded = loadedFigures(idleMib, idleHeap);
        // No input is sent, so these frames hold only what the screen does by itself.
        const FrameProbe::Figures idle = probe.run(kIdleFrames);
        // Each rail becomes an array of six: scene x, y, width, height, then its speed and its
        // number of items.
        const auto rail = [](QQuickItem *item) {
            const QRectF area = sceneRect(item);
            return QStringLiteral("[%1,%2,%3,%4,%5,%6]")
                .arg(area.x())
                .arg(area.y())
                .arg(area.width())
                .arg(area.height())
                .arg(item->property("speed").toDouble())
                .arg(item->property("items").value<QObject *>()->property("count").toInt());
        };
        // The two-argument arg() fills %1 and %2 in one pass, which leaves %3 for the gap.
        line += QStringLiteral("\"rails\":[%1,%2],\"gap\":%3,")
                    .arg(rail(films), rail(series))
                    .arg(films->property("gap").toDouble())
                    .toUtf8();
        line += frameFigures("idle", idle);
        line += loaded;
    }
    // Closes the object opened with "{". The peak is read again here, so it covers the timed runs
    // as well as loading.
    line += QStringLiteral(",\"window_width\":%1,\"window_height\":%2,\"peak_rss_mib\":%3}")
                .arg(view.width())
                .arg(view.height())
                .arg(peakRssMib())  // the pictures the scrolling brought in, too
                .toUtf8();
    // The newline matters to a reader like windowProgramLine, which stops once it has its key and
    // a line end. The flush does too, because _Exit would discard buffered output.
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
    std::_Exit(0);  // the tear-down is not measured
}
