#pragma once

// What the walks of the viewer's road share: the real application started as
// the program starts it, a fake provider on a real socket, a screenshot and a
// line per step, and the look for the account's password in every file under
// HOME afterwards.
#include "app/start_router_state.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "fake_provider_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace tovik::walk {

// Characters that change under percent-encoding, so each form differs.
inline constexpr char kPassword[] = "Zq7+Walk/Pw";
inline constexpr int kStepTimeoutMs = 20000;

inline QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

inline QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Repeater rows have no object parent: the visual tree is searched.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The visible items under `root` that `accept` takes, in tree order.
inline QList<QQuickItem *> itemsWhere(QQuickItem *root, const std::function<bool(QQuickItem *)> &accept)
{
    QList<QQuickItem *> found;
    if (!root->isVisible())
        return found;
    if (accept(root))
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found += itemsWhere(child, accept);
    return found;
}

// QML types are named after their file, with a suffix of the engine's.
inline QList<QQuickItem *> itemsOfType(QQuickItem *root, const char *type)
{
    const QByteArray prefix = QByteArray(type) + '_';
    return itemsWhere(root, [&](QQuickItem *item) {
        return QByteArray(item->metaObject()->className()).startsWith(prefix) || item->inherits(type);
    });
}

// Where a 16:9 picture lies in `pane`, fitted whole and centred.
inline QRectF pictureIn(const QQuickItem *pane)
{
    const QRectF area = sceneRect(pane);
    QSizeF size(area.width(), area.width() * 9 / 16);
    if (size.height() > area.height())
        size = QSizeF(area.height() * 16 / 9, area.height());
    QRectF picture(QPointF(), size);
    picture.moveCenter(area.center());
    return picture;
}

// Points spread over the band of `picture` between the fractions `top` and
// `bottom` of its height, `columns` by `rows`.
inline QList<QPoint> samplePoints(const QRectF &picture, double top, double bottom, int columns, int rows)
{
    QList<QPoint> points;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            points.append(QPointF(picture.left() + picture.width() * (column + 0.5) / columns,
                                  picture.top() + picture.height() * (top + (bottom - top) * (row + 0.5) / rows))
                              .toPoint());
        }
    }
    return points;
}

// Share in percent of the middle of the picture that is lit (the bars of the test pattern).
inline int litPercent(const QImage &image, const QRectF &picture)
{
    const QList<QPoint> points = samplePoints(picture, 0.25, 0.75, 10, 10);
    int lit = 0;
    for (const QPoint &at : points) {
        const QColor c = image.pixelColor(at);
        lit += std::max({c.red(), c.green(), c.blue()}) > 80 ? 1 : 0;
    }
    return lit * 100 / int(points.size());
}

// Samples of the band with the pattern's running counter that differ between two pictures.
inline int changedSamples(const QImage &before, const QImage &after, const QRectF &picture)
{
    int changed = 0;
    for (const QPoint &at : samplePoints(picture, 0.3, 0.6, 60, 12))
        changed += before.pixel(at) != after.pixel(at) ? 1 : 0;
    return changed;
}

inline bool servedAsFile(const CatalogItemPtr &film)
{
    return film && (film->url().endsWith(QLatin1String(".mkv")) || film->url().endsWith(QLatin1String(".mp4")));
}

// Typed key by key: letters, digits, spaces and colons.
inline bool typable(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char(':'));
    });
}

class RoadWalk : public QObject {
    Q_OBJECT

public:
    // The screenshots are named <shots>-<step number>-<step>.png.
    RoadWalk(QObject *parent, QString shots) : QObject(parent), m_shots(std::move(shots))
    {
        fake::ProviderOptions options;
        options.password = kPassword;
        options.live = 200;
        options.movies = 300;
        options.series = 200;
        options.mediaDir = WALK_MEDIA_DIR;
        m_server = std::make_unique<fake::FakeProviderServer>(options);
    }

protected:
    // The walk starts once the root application is in the main window.
    // Removed once the window is found, so no window being destroyed is cast later.
    bool eventFilter(QObject *watched, QEvent *) override
    {
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (!window || window->objectName() != QLatin1String("mainWindow"))
            return false;
        if (QObject *content = window->findChild<QObject *>(QStringLiteral("rootContent"))) {
            m_window = window;
            qApp->removeEventFilter(this);
            connect(content, SIGNAL(loaded()), this, SLOT(walk()), Qt::QueuedConnection);
        }
        return false;
    }

private slots:
    void walk()
    {
        const bool passed = m_server->start() && walkTheRoad();
        m_server->stop();
        QCoreApplication::exit(passed ? 0 : 1);
    }

protected:
    // The steps, each through `step`; false at the first that fails.
    virtual bool walkTheRoad() = 0;

    // Runs one step, keeps its screenshot and says how it went.
    bool step(const char *name, const std::function<QString()> &action)
    {
        ++m_stepNumber;
        const QString problem = action();
        QTest::qWait(300);  // the last frame of a transition
        keepShot(QString::fromLatin1(name));
        std::printf("%s %s%s%s\n", problem.isEmpty() ? "PASS" : "FAIL", name, problem.isEmpty() ? "" : ": ",
                    qPrintable(problem));
        std::fflush(stdout);
        return problem.isEmpty();
    }

    QQuickItem *waitForItem(const QString &name)
    {
        QQuickItem *item = nullptr;
        const bool found = QTest::qWaitFor([&] { return (item = findItem(m_window->contentItem(), name)) != nullptr; },
                                           kStepTimeoutMs);
        return found ? item : nullptr;
    }

    StartRouterState *router()
    {
        QQuickItem *page = findItem(m_window->contentItem(), QStringLiteral("startRouter"));
        return page ? page->property("routerState").value<StartRouterState *>() : nullptr;
    }

    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }

    QQuickItem *content() const { return m_window->contentItem(); }

    static QObject *stateOf(const QQuickItem *page) { return page->property("screenState").value<QObject *>(); }

    // The visible page whose screenState is a `className`.
    QQuickItem *pageWith(const char *className) const
    {
        const QList<QQuickItem *> pages = itemsWhere(content(), [className](QQuickItem *item) {
            const QObject *state = stateOf(item);
            return state && state->inherits(className);
        });
        return pages.isEmpty() ? nullptr : pages.last();
    }

    QQuickItem *waitForPage(const char *className)
    {
        QQuickItem *page = nullptr;
        const bool found = QTest::qWaitFor([&] { return (page = pageWith(className)) != nullptr; }, kStepTimeoutMs);
        return found ? page : nullptr;
    }

    bool waitUntilGone(const char *className)
    {
        return QTest::qWaitFor([this, className] { return !pageWith(className); }, kStepTimeoutMs);
    }

    // Until the page stack has ended its transition.
    void settle()
    {
        auto *stack = m_window->findChild<QQuickItem *>(QStringLiteral("pages"));
        if (!QTest::qWaitFor([stack] { return !stack || !stack->property("busy").toBool(); }, kStepTimeoutMs))
            std::printf("     the page stack is still moving\n");
        QTest::qWait(100);
    }

    static QQuickItem *paneOf(QQuickItem *root)
    {
        const QList<QQuickItem *> panes = itemsOfType(root, "tovik::VideoPane");
        return panes.isEmpty() ? nullptr : panes.first();
    }

    // Frames drawn in `pane`, and the picture moving on from one to the next.
    QString picturesMove(QQuickItem *pane)
    {
        if (!pane)
            return QStringLiteral("no picture pane");
        const QRectF picture = pictureIn(pane);
        QImage before;
        const bool drawn = QTest::qWaitFor(
            [&] {
                before = m_window->grabWindow();
                return litPercent(before, picture) >= 60;
            },
            kStepTimeoutMs);
        if (!drawn)
            return QStringLiteral("no picture drawn (%1% lit)").arg(litPercent(before, picture));
        QImage after;
        const bool moving = QTest::qWaitFor(
            [&] {
                after = m_window->grabWindow();
                return changedSamples(before, after, picture) > 0;
            },
            5000);
        return moving ? QString() : QStringLiteral("the picture stands still");
    }

    // The player's position passes a second and keeps going.
    static QString positionAdvances(QObject *player)
    {
        const auto position = [player] { return player->property("positionMs").toDouble(); };
        if (!QTest::qWaitFor([&] { return position() >= 1000; }, kStepTimeoutMs))
            return QStringLiteral("the position never passed a second (%1 ms)").arg(position());
        const double first = position();
        if (!QTest::qWaitFor([&] { return position() >= first + 1000; }, kStepTimeoutMs))
            return QStringLiteral("the position stands at %1 ms").arg(position());
        return {};
    }

    // Pictures loaded and shown under `root`.
    static int shownPictures(QQuickItem *root)
    {
        int shown = root->inherits("QQuickImage") && root->isVisible() && root->property("status").toInt() == 1 ? 1 : 0;
        for (QQuickItem *child : root->childItems())
            shown += shownPictures(child);
        return shown;
    }

    void keepShot(const QString &name)
    {
        QDir().mkpath(ARTIFACTS_DIR);
        const QString shot = QStringLiteral("%1-%2-%3.png").arg(m_shots).arg(m_stepNumber, 2, 10, QChar('0')).arg(name);
        m_window->grabWindow().save(QDir(ARTIFACTS_DIR).filePath(shot));
    }

    const QString m_shots;
    std::unique_ptr<fake::FakeProviderServer> m_server;
    QQuickWindow *m_window = nullptr;
    int m_stepNumber = 0;
};

// Files under `folder` holding the password raw, percent-encoded or in base64.
inline QStringList filesHoldingThePassword(const QString &folder)
{
    const QByteArray raw(kPassword);
    const QList<QByteArray> forms = {raw, QUrl::toPercentEncoding(QString::fromLatin1(raw)), raw.toBase64(),
                                     QByteArray("user:" + raw).toBase64()};
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        for (const QByteArray &form : forms) {
            if (bytes.contains(form))
                found << QStringLiteral("%1 (%2)").arg(file.fileName(), QString::fromLatin1(form));
        }
    }
    return found;
}

// Runs the application with the walk its program installed at start-up; 0
// when the walk and the look for the password pass.
int runWalk(int argc, char *argv[]);

}  // namespace tovik::walk
