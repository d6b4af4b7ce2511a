// The real application walked as a new viewer walks it: keys and pointer on
// the real window, a fake provider on a real socket, the system secure store.
// Prints one line per step, keeps a screenshot of each, and afterwards looks
// through every file under HOME for the account's password.
#include "app/start_router_state.h"
#include "app/startup.h"
#include "fake_provider_server.h"
#include "playback/media_engine_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(Tovik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace {

using namespace tovik;

// Characters that change under percent-encoding, so each form differs.
constexpr char kPassword[] = "Zq7+Walk/Pw";
constexpr int kStepTimeoutMs = 20000;

QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Repeater rows have no object parent: the visual tree is searched.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

class RoadWalk : public QObject {
    Q_OBJECT

public:
    explicit RoadWalk(QObject *parent) : QObject(parent)
    {
        fake::ProviderOptions options;
        options.password = kPassword;
        options.live = 200;
        options.movies = 300;
        options.series = 200;
        options.mediaDir = TOVIK_TEST_MEDIA_DIR;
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

private:
    bool walkTheRoad()
    {
        return step("consent", [this] { return acceptConsent(); })
            && step("launcher", [this] { return openXtreamSignIn(); })
            && step("xtream-sign-in", [this] { return signIn(); }) && step("home", [this] { return homeShown(); })
            && step("accounts", [this] { return openAccounts(); })
            && step("delete-account", [this] { return deleteTheAccount(); });
    }

    // Runs one step, keeps its screenshot and says how it went.
    bool step(const char *name, const std::function<QString()> &action)
    {
        ++m_stepNumber;
        const QString problem = action();
        QTest::qWait(300);  // the last frame of a transition
        QDir().mkpath(ARTIFACTS_DIR);
        const QString shot = QStringLiteral("walk-%1-%2.png").arg(m_stepNumber, 2, 10, QChar('0')).arg(name);
        m_window->grabWindow().save(QDir(ARTIFACTS_DIR).filePath(shot));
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

    void click(QQuickItem *item) { QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(item)); }

    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }

    // The text is read to its end with the keyboard; only then does accepting work.
    QString acceptConsent()
    {
        QQuickItem *text = waitForItem(QStringLiteral("consentText"));
        QQuickItem *accept = waitForItem(QStringLiteral("consentAccept"));
        if (!text || !accept)
            return QStringLiteral("no consent screen");
        if (accept->isEnabled())
            return QStringLiteral("accepting was possible before the text was read");
        // A keyboard viewer reaches the text with Tab.
        for (int tab = 0; tab < 10 && !text->hasActiveFocus(); ++tab)
            QTest::keyClick(m_window, Qt::Key_Tab);
        if (!text->hasActiveFocus())
            return QStringLiteral("Tab never reached the text");
        for (int page = 0; page < 50 && !accept->isEnabled(); ++page) {
            QTest::keyClick(m_window, Qt::Key_PageDown);
            QTest::qWait(20);
        }
        if (!accept->isEnabled())
            return QStringLiteral("the end of the text was never reached");
        click(accept);
        return waitForItem(QStringLiteral("addAccountLauncher")) ? QString()
                                                                 : QStringLiteral("no launcher after accepting");
    }

    QString openXtreamSignIn()
    {
        QQuickItem *tile = waitForItem(QStringLiteral("tile_xtream"));
        if (!tile)
            return QStringLiteral("no Xtream tile");
        QTest::qWait(300);
        click(tile);
        return waitForItem(QStringLiteral("xtreamSignInScreen")) ? QString()
                                                                 : QStringLiteral("the sign-in page did not open");
    }

    QString signIn()
    {
        QTest::qWait(800);  // the push transition
        const struct {
            const char *row;
            QString text;
        } typed[] = {{"xtreamName", QStringLiteral("Walk")},
                     {"xtreamUsername", QStringLiteral("user")},
                     {"xtreamPassword", QString::fromLatin1(kPassword)},
                     {"xtreamServer", QString::fromStdString(m_server->baseUrl())}};
        for (const auto &entry : typed) {
            QQuickItem *row = waitForItem(QString::fromLatin1(entry.row));
            QQuickItem *input = row ? row->findChild<QQuickItem *>(QStringLiteral("input")) : nullptr;
            if (!input)
                return QStringLiteral("no field %1").arg(entry.row);
            click(input);
            if (!QTest::qWaitFor([&] { return input->hasActiveFocus(); }, kStepTimeoutMs))
                return QStringLiteral("field %1 took no focus").arg(entry.row);
            type(entry.text);
            if (input->property("text").toString() != entry.text)
                return QStringLiteral("field %1 holds \"%2\"").arg(entry.row, input->property("text").toString());
        }
        QTest::keyClick(m_window, Qt::Key_Return);
        const bool home = QTest::qWaitFor(
            [this] { return router() && router()->page() == StartRouterState::Page::Home; }, kStepTimeoutMs);
        return home ? QString() : QStringLiteral("the router did not reach the home page");
    }

    QString homeShown()
    {
        StartRouterState *state = router();
        if (!state || !state->account() || state->account()->name != QLatin1String("Walk"))
            return QStringLiteral("the new account is not the active one");
        QQuickItem *home = waitForItem(QStringLiteral("homeScreen"));
        if (!home)
            return QStringLiteral("no home screen");
        const bool pictures = QTest::qWaitFor([home] { return shownPictures(home) >= 10; }, kStepTimeoutMs);
        return pictures ? QString() : QStringLiteral("the rows show no pictures");
    }

    QString openAccounts()
    {
        QQuickItem *button = waitForItem(QStringLiteral("homeAccounts"));
        if (!button)
            return QStringLiteral("no accounts button on the home screen");
        click(button);
        return waitForItem(QStringLiteral("account_0")) ? QString()
                                                        : QStringLiteral("the accounts screen did not open");
    }

    // Deleting the only account, after confirming, leads back to the launcher.
    QString deleteTheAccount()
    {
        QTest::qWait(800);  // the push transition
        QQuickItem *card = waitForItem(QStringLiteral("account_0"));
        QQuickItem *bin = card ? findItem(card, QStringLiteral("accountDelete")) : nullptr;
        if (!bin)
            return QStringLiteral("no delete button on the account");
        click(bin);
        QQuickItem *confirm = waitForItem(QStringLiteral("confirmButton"));
        if (!confirm)
            return QStringLiteral("deleting asked nothing");
        QTest::qWait(300);
        click(confirm);
        if (!QTest::qWaitFor([this] { return findItem(m_window->contentItem(), QStringLiteral("accountsEmpty")); },
                             kStepTimeoutMs))
            return QStringLiteral("the account is still listed");
        if (QQuickItem *back = findItem(m_window->contentItem(), QStringLiteral("accountsBack")))
            click(back);
        const bool launcher = QTest::qWaitFor(
            [this] { return router() && router()->page() == StartRouterState::Page::AddAccount; }, kStepTimeoutMs);
        return launcher ? QString() : QStringLiteral("the launcher did not come back");
    }

    // Pictures loaded and shown under `root`.
    static int shownPictures(QQuickItem *root)
    {
        int shown = root->inherits("QQuickImage") && root->isVisible() && root->property("status").toInt() == 1 ? 1 : 0;
        for (QQuickItem *child : root->childItems())
            shown += shownPictures(child);
        return shown;
    }

    std::unique_ptr<fake::FakeProviderServer> m_server;
    QQuickWindow *m_window = nullptr;
    int m_stepNumber = 0;
};

void installWalk()
{
    qApp->installEventFilter(new RoadWalk(qApp));
}

// Files under `folder` holding the password raw, percent-encoded or in base64.
QStringList filesHoldingThePassword(const QString &folder)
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

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installWalk)

int main(int argc, char *argv[])
{
    const int walked = runApplication(argc, argv, defaultMediaEngineNames());
    const QStringList leaks = filesHoldingThePassword(QDir::homePath());
    for (const QString &leak : leaks)
        std::printf("FAIL password in %s\n", qPrintable(leak));
    if (leaks.isEmpty())
        std::printf("PASS no file under HOME holds the password\n");
    return walked != 0 || !leaks.isEmpty() ? 1 : 0;
}

#include "viewer_road.moc"
