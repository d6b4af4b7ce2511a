// "Browse" on the real M3U page opens Qt's real file dialog, and the file the
// viewer picks in it becomes the page's playlist file.
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/window_modes.h"
#include "app_test_support.h"
#include "app_window_helpers.h"
#include "core/translator.h"
#include "support/test_support.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace tovik;

namespace {

using test::centreOf;
using test::findItem;

// The shown dialog's row of the file, by the file it names.
QQuickItem *fileRow(QQuickItem *root, const QUrl &file)
{
    // The URL decides which row it is, and the object name only has to begin with this prefix. An
    // item without a `file` property yields an empty URL and is passed over.
    if (root->objectName().startsWith(QLatin1String("fileDialogDelegate")) && root->property("file").toUrl() == file)
        return root;
    // Follows visual children, not QObject children, so rows that a view creates and owns
    // elsewhere are still reached.
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = fileRow(child, file))
            return found;
    }
    return nullptr;
}

// The visible button that reads `text`.
QQuickItem *buttonReading(QQuickItem *root, const QString &text)
{
    // isVisible() takes hidden ancestors into account, so a button inside a closed panel does not
    // match. Checking the type by class name needs no private Qt header.
    if (root->isVisible() && root->inherits("QQuickAbstractButton") && root->property("text").toString() == text)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = buttonReading(child, text))
            return found;
    }
    return nullptr;
}

}  // namespace

class M3uFileDialogTest : public QObject {
    Q_OBJECT

    test::FreshAppStores m_stores;

    // The M3U page of the launcher, shown over `engine`, once its push ended.
    static QQuickItem *openM3uPage(RootApp &root, QQmlApplicationEngine &engine)
    {
        QQuickWindow *window = test::openAppWindow(root, engine);
        if (!window)
            return nullptr;
        QQuickItem *tile = nullptr;
        // The lookup is repeated on each poll, since the tile may not exist yet; a width above 0
        // means it has been laid out and its centre can be clicked.
        if (!QTest::qWaitFor([&] { return (tile = findItem(window->contentItem(), "tile_m3u")) && tile->width() > 0; }))
            return nullptr;
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(tile));
        QQuickItem *page = nullptr;
        auto *pages = window->findChild<QQuickItem *>("pages");
        // The page can be found while its push is still running, and `busy` stays true until the
        // transition ends; a click before that would aim at a moving button.
        if (!QTest::qWaitFor([&] {
                page = window->findChild<QQuickItem *>("m3uSignInScreen");
                return page && !pages->property("busy").toBool();
            }))
            return nullptr;
        return page;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        m_stores.reset();
        Translator::instance().setLanguage("en");
    }

    void browsePicksAFileInTheRealDialog()
    {
        QTemporaryDir folder;
        const QString playlist = folder.filePath("living-room.m3u");
        test::writeFile(playlist, "#EXTM3U\n#EXTINF:-1,One\nhttp://127.0.0.1:1/one.ts\n");

        // Declared before the engine, so that it is destroyed after it.
        RootApp root(Navigator::instance(), WindowModes::instance());
        QQmlApplicationEngine engine;
        QQuickItem *page = openM3uPage(root, engine);
        QVERIFY(page);
        QQuickWindow *window = page->window();
        QObject *dialog = page->property("dialog").value<QObject *>();
        QVERIFY(dialog);
        // Set before the dialog opens, so that it lists the temporary folder, whose one file is
        // the playlist.
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder.path()));

        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(window->findChild<QQuickItem *>("m3uBrowse")));
        QTRY_VERIFY(dialog->property("visible").toBool());
        QQuickItem *row = nullptr;
        // The listing may fill after the dialog shows, so the row is looked up again on each try.
        QTRY_VERIFY((row = fileRow(window->contentItem(), QUrl::fromLocalFile(playlist))));
        QTRY_VERIFY(row->isVisible() && row->height() > 0);
        QTest::qWait(300);  // the dialog's opening transition
        test::keepShot(*window, ARTIFACTS_DIR, "m3u-file-dialog");
        // This click selects the file; the dialog closes with the choice only after the click on
        // "Open" below.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(row));
        QQuickItem *open = buttonReading(window->contentItem(), "Open");
        QVERIFY(open);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(open));

        QTRY_VERIFY(!dialog->property("visible").toBool());
        QObject *state = page->property("screen").value<QObject *>();
        // The row was found by a file URL, but the state holds a plain local path, so this covers
        // the conversion too.
        QTRY_COMPARE(state->property("chosenPath").toString(), playlist);
        // The page shows the chosen file and no failure.
        QVERIFY(findItem(page, "m3uChosenPath"));
        QCOMPARE(findItem(page, "m3uChosenPath")->property("text").toString(), playlist);
        QCOMPARE(state->property("errorText").toString(), QString());
        // The navigator is shared by the whole process, so it is brought back to depth 1 before
        // the window goes away.
        Navigator::instance().closeToFirst();
        QTRY_COMPARE(Navigator::instance().depth(), 1);
    }
};

QTEST_MAIN(M3uFileDialogTest)
#include "tst_m3u_file_dialog.moc"
