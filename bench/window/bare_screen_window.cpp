// A bare Qt Quick window of the same layout as the application's films grid or
// home rails, with plain cards (a rounded box, the poster, the title) showing the
// provider's posters, driven and timed as the application's window is. Prints one
// JSON line of frame times.
// usage: grid URL WIDTH HEIGHT X Y W H CELL_WIDTH CELL_HEIGHT TILE_WIDTH LEFT_MARGIN BOTTOM_MARGIN COUNT
//        home URL WIDTH HEIGHT GAP (X Y W H SPEED COUNT) twice

#include "frame_probe.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QScreen>
#include <QWheelEvent>
#include <cstdio>

namespace {

constexpr int kWheelSteps = 150;
constexpr int kPageSteps = 60;
constexpr int kIdleFrames = 300;

// Replaces %1 in both scenes below as the body of their Card component. A scene must give its
// outermost item the id root, since the poster's address starts with root.url: kind movie and
// number 3 load /images/movie/3.jpg under it. sourceSize has the poster decoded for the card's
// size instead of kept at full size.
const char kCard[] = R"(
        Rectangle {
            property int number
            property string kind
            radius: 18
            color: "#d1000014"
            Image {
                anchors.fill: parent
                source: root.url + "/images/" + parent.kind + "/" + parent.number + ".jpg"
                sourceSize.width: Math.ceil(width)
                sourceSize.height: Math.ceil(height)
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
            }
            Text {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                text: "Film " + parent.number
                color: "white"
                font.pixelSize: 14
                elide: Text.ElideRight
            }
        }
)";

// Page Down moves the current index by whole visible rows, and the zero highlight duration makes
// the view jump there at once. With width 1200, left margin 20 and cells 180 wide there are
// floor(1180 / 180) = 6 columns; height 700, bottom margin 40 and cells 300 high give 2 rows, so a
// page is 12 cards, stopping at the last one. Card numbers are the index plus one, as the posters
// are asked for from 1.
const char kGrid[] = R"(
import QtQuick
Item {
    id: root
    property string url
    property rect area
    property real cellWidth
    property real cellHeight
    property real tileWidth
    property real gridLeftMargin
    property real gridBottomMargin
    property int count
    component Card: %1
    GridView {
        id: grid
        objectName: "grid"
        x: root.area.x; y: root.area.y; width: root.area.width; height: root.area.height
        leftMargin: root.gridLeftMargin
        bottomMargin: root.gridBottomMargin
        cellWidth: root.cellWidth
        cellHeight: root.cellHeight
        clip: true
        model: root.count
        focus: true
        keyNavigationEnabled: true
        highlightRangeMode: GridView.ApplyRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: height - bottomMargin
        highlightMoveDuration: 0
        cacheBuffer: 400
        reuseItems: true
        readonly property int columns: Math.max(1, Math.floor((width - leftMargin) / cellWidth))
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_PageDown) {
                currentIndex = Math.min(count - 1, currentIndex + columns * Math.max(1, Math.floor((height - bottomMargin) / cellHeight)))
                event.accepted = true
            }
        }
        delegate: Item {
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
            Card {
                width: root.tileWidth
                height: grid.cellHeight - 12
                number: parent.index + 1
                kind: "movie"
            }
        }
    }
}
)";

// Each rail holds its items twice and scrolls by exactly one set, so the jump back to the start
// shows the same cards and the loop has no visible seam. With height 300, gap 16, 20 items and
// speed 60, an item takes 2 * 300 / 3 + 16 = 216 pixels, one set 4320, and a pass lasts 1000 *
// 4320 / 60 = 72000 ms. The start at -20 matches the left margin. The first rail shows films and
// the other series.
const char kRails[] = R"(
import QtQuick
Item {
    id: root
    property string url
    property real gap
    property var rails
    component Card: %1
    Repeater {
        model: root.rails
        ListView {
            id: rail
            required property var modelData
            required property int index
            readonly property real extent: 2 * height / 3 + root.gap
            x: modelData[0]; y: modelData[1]; width: modelData[2]; height: modelData[3]
            orientation: ListView.Horizontal
            leftMargin: 20
            rightMargin: 20
            model: 2 * modelData[5]
            NumberAnimation on contentX {
                from: -20
                to: -20 + rail.modelData[5] * rail.extent
                duration: 1000 * rail.modelData[5] * rail.extent / rail.modelData[4]
                loops: Animation.Infinite
            }
            delegate: Item {
                required property int index
                width: rail.extent
                height: rail.height
                Card {
                    width: rail.extent - root.gap
                    height: parent.height - 4
                    y: 2
                    radius: 16
                    number: parent.index % rail.modelData[5] + 1
                    kind: rail.index === 0 ? "movie" : "series"
                }
            }
        }
    }
}
)";

// Ends with status 1, apart from the 2 that main returns for bad arguments. _Exit runs no
// destructors and need not flush streams, hence the explicit flush.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "tovik-bench-bare-screen-window: %s\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char *argv[])
{
    // The graphics interface has to be chosen before the first Qt Quick window sets up its
    // rendering.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const bool grid = mode == QLatin1String("grid");
    // Every later args.at relies on this check: the highest index read is 14 for the grid and 17
    // for home.
    if (args.size() != (grid ? 15 : 18) || (!grid && mode != QLatin1String("home")))
        return 2;
    const auto number = [&](int index) { return args.at(index).toDouble(); };

    QQuickView view;
    view.setColor(Qt::black);
    view.resize(int(number(3)), int(number(4)));
    QCursor::setPos(view.screen()->geometry().bottomRight());  // the pointer hovers nothing
    QQmlComponent component(view.engine());
    // Only a percent sign followed by a digit is a placeholder for arg, so the remainder operator
    // in kRails survives as long as a space follows it.
    component.setData(QString::fromLatin1(grid ? kGrid : kRails).arg(QLatin1String(kCard)).toUtf8(), QUrl());
    // Passed in at creation, so the scene is built with its real geometry and never lays itself
    // out from empty defaults first.
    QVariantMap properties{{"url", args.at(2)}};
    if (grid) {
        properties.insert({{"area", QRectF(number(5), number(6), number(7), number(8))},
                           {"cellWidth", number(9)},
                           {"cellHeight", number(10)},
                           {"tileWidth", number(11)},
                           {"gridLeftMargin", number(12)},
                           {"gridBottomMargin", number(13)},
                           {"count", int(number(14))}});
    } else {
        QVariantList rails;
        // The first rail takes arguments 6 to 11, the second 12 to 17.
        for (int first : {6, 12}) {
            QVariantList rail;
            for (int i = first; i < first + 6; ++i)
                rail.append(number(i));
            // Wrapped in a QVariant to stay one nested element; appending the bare list would
            // flatten both rails into twelve numbers and break the modelData indexes.
            rails.append(QVariant(rail));
        }
        properties.insert({{"gap", number(5)}, {"rails", rails}});
    }
    auto *root = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
    if (!root)
        fail(qPrintable(component.errorString()));
    // An item made from a component has no visual parent, and without one it would not be drawn.
    root->setParentItem(view.contentItem());
    root->setSize(view.size());
    view.show();

    FrameProbe probe(view);
    // Walks the item tree for images that have finished loading; status 1 is Image.Ready. The walk
    // is a std::function because it calls itself for the children. isVisible does not test whether
    // an item lies inside the window.
    const auto picturesShown = [&](int wanted) {
        int shown = 0;
        const std::function<void(QQuickItem *)> count = [&](QQuickItem *item) {
            if (QByteArray(item->metaObject()->className()).startsWith("QQuickImage") && item->isVisible()
                && item->property("status").toInt() == 1)
                ++shown;
            for (QQuickItem *child : item->childItems())
                count(child);
        };
        count(root);
        return shown >= wanted;
    };
    // Keeps poster loading out of the timed frames. A grid of fewer than 12 films cannot meet the
    // condition and ends here after waitUntil's frame limit.
    if (!probe.waitUntil([&] { return picturesShown(grid ? 12 : 8); }))
        fail("the posters did not show");

    QByteArray line = "{";
    if (grid) {
        auto *gridView = root->findChild<QQuickItem *>(QStringLiteral("grid"));
        // Key events sent to the window go to the item with active focus, so the Page Down handler
        // needs this.
        gridView->forceActiveFocus();
        const QPointF centre = gridView->mapRectToScene(QRectF(0, 0, gridView->width(), gridView->height())).center();
        // One wheel notch down, aimed at the grid's centre. sendEvent delivers at once, so the
        // scroll has begun before the probe asks for the next frame.
        const FrameProbe::Figures wheeled = probe.run(kWheelSteps, [&] {
            QWheelEvent event(centre, view.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(&view, &event);
        });
        // Stops movement left over from the wheel, which would otherwise run on into the Page Down
        // frames.
        QMetaObject::invokeMethod(gridView, "cancelFlick");
        const FrameProbe::Figures paged = probe.run(kPageSteps, [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QGuiApplication::sendEvent(&view, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
            QGuiApplication::sendEvent(&view, &release);
        });
        line += frameFigures("wheel", wheeled) + ',' + frameFigures("page", paged);
    } else {
        // No step is needed here, as the rails' own animations change each frame.
        line += frameFigures("idle", probe.run(kIdleFrames));
    }
    std::printf("%s}\n", line.constData());
    std::fflush(stdout);
    // app.exec is never entered: the probe runs its own event loops, and the process ends here
    // without tear-down.
    std::_Exit(0);
}
