#pragma once

#include "support/qml_warnings.h"

#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>

namespace tovik::test {

// The visible items under `root` whose QML type is `type`, in tree order.
inline QList<QQuickItem *> itemsOfType(QQuickItem *root, const char *type)
{
    QList<QQuickItem *> found;
    if (root->isVisible() && QByteArray(root->metaObject()->className()).startsWith(type))
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found += itemsOfType(child, type);
    return found;
}

inline QQuickItem *findText(QQuickItem *root, const QString &text)
{
    if (root->property("text").toString() == text && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findText(child, text))
            return found;
    }
    return nullptr;
}

// The page in a shown, active window of the given size; none when it did not load or show.
inline std::unique_ptr<QQuickView> showPage(const QUrl &page, const QVariantMap &properties, const QSize &size)
{
    failOnQmlWarnings();
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    view->setInitialProperties(properties);
    view->setSource(page);
    if (view->status() != QQuickView::Ready)
        return nullptr;
    view->show();
    view->requestActivate();
    if (!QTest::qWaitForWindowActive(view.get()))
        return nullptr;
    return view;
}

inline QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

inline QPoint centreOf(const QQuickItem *item)
{
    return sceneRect(item).center().toPoint();
}

inline void clickItem(QQuickWindow &window, const QQuickItem *item)
{
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(item));
}

#ifdef TOVIK_ARTIFACTS_DIR
// Keeps a screenshot under the build folder's test artifacts for people to look at.
inline void saveArtifact(const QImage &shot, const QString &name)
{
    QVERIFY(!shot.isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR)));
    const QString path = QDir(QStringLiteral(TOVIK_ARTIFACTS_DIR)).filePath(name);
    QVERIFY(shot.save(path));
    qInfo().noquote() << "screenshot:" << path;
}
#endif

}  // namespace tovik::test
