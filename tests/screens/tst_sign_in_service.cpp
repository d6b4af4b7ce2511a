/*
 * Runs the sign-in service against a local provider server and checks what ends up stored. Logins,
 * playlist addresses and playlist files each get a good path and a set of refusals; after a
 * refusal neither the preferences nor the secure store may hold anything of the account. init()
 * builds preferences, settings, server and service afresh in that order, and cleanup() drops the
 * service before the server. Success is judged by reading the preferences file again, not by the
 * returned profile alone. Qt's log is collected during each test, so a login can also be checked
 * for leaking its password.
 */
#include "core/errors.h"
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/uri_component.h"
#include "data/user_data_store.h"
#include "fake_provider_server.h"
#include "screens/sign_in_service.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QMutex>
#include <QTcpServer>
#include <QtTest>

using namespace tovik;

namespace {

QString text(const char *key)
{
    return tovik::tr(QString::fromLatin1(key));
}

// Everything Qt logged while a test ran, from any thread.
QMutex logLock;
// Read and written under logLock, since a message can come from any thread.
QStringList logged;

// While installed it takes the place of the usual handler, so messages are collected here and not
// printed.
void keepLogLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QMutexLocker locker(&logLock);
    logged << message;
}

QStringList loggedLines()
{
    const QMutexLocker locker(&logLock);
    return logged;
}

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort()
{
    // Listening without a port number lets the system choose a free one. The probe closes on
    // return, so a connection to that port is then refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The last entry has a title but no address after it, so it must not count as a stream.
const QString kOnlyComments = QStringLiteral("#EXTM3U\n# nothing but remarks\n#EXTINF:-1,Lost title\n");

}  // namespace

class SignInServiceTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesStore> m_prefs;
    test::MemorySecureStore m_secure;
    std::unique_ptr<SettingsService> m_settings;
    std::unique_ptr<fake::FakeProviderServer> m_server;
    // Declared last and so destroyed first, before the settings and preferences it was built on.
    std::unique_ptr<SignInService> m_service;

    // A new store on each call; what it reads lives in the preferences, the secure store and the
    // settings, so a check sees what the service wrote through its own store.
    UserDataStore store() { return UserDataStore(*m_prefs, m_secure, *m_settings); }
    QString server() const { return QString::fromStdString(m_server->baseUrl()); }

    // Can be called again within a test to replace the server. Read server() afterwards, since the
    // new one may have another port.
    void startServer(fake::ProviderOptions options = {})
    {
        m_server = std::make_unique<fake::FakeProviderServer>(options);
        QVERIFY(m_server->start());
    }

    // Nothing of an account was written anywhere.
    void verifyNothingSaved()
    {
        // The three places an account touches: the list, the active id and the stored password.
        QVERIFY(store().loadAccounts().isEmpty());
        QVERIFY(!m_prefs->contains("activeProfileId"));
        QVERIFY(m_secure.values.isEmpty());
    }

    // Waits for either outcome. result() would throw after a failure, so an empty profile is
    // returned and verifyActive() then stops at its empty id.
    Profile signedIn(QFuture<Profile> future)
    {
        const std::exception_ptr failure = test::awaitFailure(future);
        if (failure)
            qWarning() << "sign-in failed:" << errorMessageFor(failure);
        return failure ? Profile() : future.result();
    }

    // The active account is this one, as the next run reads it.
    void verifyActive(const Profile &profile)
    {
        QVERIFY(!profile.id.isEmpty());
        // A second store loaded from the same file shows what reached the disk, not what the first
        // one holds in memory.
        PreferencesStore reread(m_prefs->filePath());
        reread.load();
        const std::optional<Profile> active = UserDataStore(reread, m_secure, *m_settings).activeAccount();
        QVERIFY(active);
        QCOMPARE(active->id, profile.id);
        QCOMPARE(active->name, profile.name);
        QCOMPARE(active->password, profile.password);
        QCOMPARE(active->m3uUrl, profile.m3uUrl);
        QCOMPARE(active->m3uPath, profile.m3uPath);
    }

private slots:
    void initTestCase()
    {
        Translator::setAssetsDirectory(QDir(qEnvironmentVariable("TOVIK_ASSETS_DIR")).filePath("l10n"));
        Translator::instance().setLanguage("en");
    }

    void init()
    {
        // Without this the accounts of the test before would be loaded again.
        QFile::remove(m_dir.filePath("prefs.json"));
        m_prefs = std::make_unique<PreferencesStore>(m_dir.filePath("prefs.json"));
        // Emptied in place: the object stays the same, so references to it remain good.
        m_secure = {};
        m_settings = std::make_unique<SettingsService>();
        m_settings->loadSettings(*m_prefs, m_secure);
        startServer();
        m_service = std::make_unique<SignInService>(store(), *m_settings);
        {
            const QMutexLocker locker(&logLock);
            logged.clear();
        }
        // Installed last, so messages from the set-up are not collected.
        qInstallMessageHandler(keepLogLine);
    }

    void cleanup()
    {
        // Null puts Qt's default handler back.
        qInstallMessageHandler(nullptr);
        m_service.reset();
        m_server.reset();
    }

    void aGoodLoginSavesTheAccountAndItsPasswordAndMakesItActive()
    {
        // The spaces around name and user are typing slips and are trimmed off.
        const Profile profile = signedIn(m_service->addXtreamProfile("  Living room ", "pass", server(), " user "));
        QCOMPARE(profile.name, "Living room");
        QCOMPARE(profile.username, "user");
        QCOMPARE(profile.kind, ProfileKind::xtream);
        QCOMPARE(profile.server, server());
        // The provider's exp_date is a text of digits.
        QVERIFY(profile.expiresAt && *profile.expiresAt > QDateTime::currentSecsSinceEpoch());
        verifyActive(profile);
        // The password is looked up in the secure store itself, under the key made from the
        // account's id.
        QCOMPARE(m_secure.values.value(passwordKey(profile.id)), "pass");
        QCOMPARE(store().loadAccounts().size(), 1);
    }

    void withoutANameTheAccountIsNamedAfterItsUser()
    {
        const Profile profile = signedIn(m_service->addXtreamProfile("   ", "pass", server(), "  user  "));
        QCOMPARE(profile.name, "user");
    }

    // Data functions run before init(), when there is no server, so a row just names its fault and
    // the test sets it up.
    void aFailedLoginSavesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // Needs no set-up in the test: the typed password is itself the wrong one.
        QTest::newRow("refused (auth 0)") << "wrong password" << text("xtream_api_wrong_username_password");
        QTest::newRow("unreachable port") << "closed port" << text("xtream_api_server_could_not_reached_check");
        QTest::newRow("5xx") << "503" << text("xtream_api_something_temporarily_wrong_at_provider");
        QTest::newRow("time-out") << "silent" << text("server_timed_out");
        QTest::newRow("not an object") << "array" << text("xtream_api_server_sent_something_unexpected_make");
    }
    void aFailedLoginSavesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        // The provider's account has the password "pass".
        const QString typed = QString::fromUtf8("S3cr+t&ünïq");
        QString address = server();
        if (fault == "closed port") {
            address = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());
        } else if (fault == "503") {
            m_server->addFault({.match = "/player_api.php", .status = 503});
        } else if (fault == "silent") {
            // The time-out is lowered so that the 20000 ms delay is sure to outlast it.
            QVERIFY(m_settings->setValue("requestTimeout", qint64(1)));
            m_server->addFault({.match = "/player_api.php", .delayMs = 20000});
        } else if (fault == "array") {
            // The empty action is the login request. Its answer is valid JSON, but a list where an
            // object is expected.
            m_server->setActionBody("", "[1, 2]");
        }

        const std::exception_ptr failure =
            test::awaitFailure(m_service->addXtreamProfile("Den", typed, address, "user"));
        QVERIFY(failure);
        QCOMPARE(errorMessageFor(failure), message);
        QVERIFY(!message.startsWith("xtream_api_"));  // a text, not a key
        verifyNothingSaved();

        // The typed password shows in no message and no log line.
        const QStringList forms{typed, encodeUriComponent(typed), QString::fromLatin1(QUrl::toPercentEncoding(typed))};
        const QStringList lines = loggedLines() << errorMessageFor(failure);
        for (const QString &line : lines) {
            // In an address '+' becomes %2B and '&' becomes %26, so a search for the typed text
            // alone would overlook a logged request.
            for (const QString &form : forms)
                QVERIFY2(!line.contains(form), qPrintable(line));
        }
    }

    void aPasswordReachesTheServerAsTyped_data()
    {
        QTest::addColumn<QString>("password");
        // Sent unencoded, a plus can be read back as a space.
        QTest::newRow("plus") << "a+b";
        // Sent unencoded, the ampersand would end the value and leave just "a".
        QTest::newRow("ampersand") << "a&b=c";
        QTest::newRow("space") << "a b";
        // Unlike the name and the user, a password keeps its outer spaces.
        QTest::newRow("spaces around") << " ab ";
        QTest::newRow("accent") << QString::fromUtf8("pàssé");
        // The typed "%2B" has to travel as %252B; encoded carelessly it would arrive as a plus.
        QTest::newRow("all") << QString::fromUtf8(" +&é %2B ");
    }
    void aPasswordReachesTheServerAsTyped()
    {
        QFETCH(QString, password);
        // Replaces the server from init() with one that expects this password. The service can
        // stay, because the address is passed with each login.
        startServer({.user = "user", .password = password.toStdString()});
        // The provider compares the decoded value: only the typed text logs in.
        const Profile profile = signedIn(m_service->addXtreamProfile("", password, server(), "user"));
        QCOMPARE(profile.password, password);
        verifyActive(profile);
        QCOMPARE(m_server->requestCount(""), 1);
    }

    void aLoginDroppedWithItsPageSavesNothing()
    {
        m_server->addFault({.match = "/player_api.php", .delayMs = 20000});
        QFuture<Profile> future = m_service->addXtreamProfile("Den", "pass", server(), "user");
        // Waits until the request has reached the server, so that the next line interrupts a login
        // already under way.
        QTRY_COMPARE(m_server->requestCount(""), 1);
        m_service->closeApiClient();
        // The future must end as cancelled, and not hang until the delayed answer arrives.
        QTRY_VERIFY(future.isCanceled() && future.isFinished());
        verifyNothingSaved();
    }

    void aPlaylistAddressWithStreamsIsSaved_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("http") << "http";
        QTest::newRow("upper case") << "HTTP";
        QTest::newRow("mixed case") << "hTtP";
    }
    void aPlaylistAddressWithStreamsIsSaved()
    {
        QFETCH(QString, scheme);
        // Built from the port instead of server(), because the scheme is what varies.
        const QString address = scheme + "://127.0.0.1:" + QString::number(m_server->port())
            + "/get.php?username=user&password=pass&type=m3u_plus";
        const Profile profile = signedIn(m_service->addM3uUrlProfile("  ", "  " + address + " "));
        // The fallback name is the same fixed text although the language is English.
        QCOMPARE(profile.name, "M3U listesi");
        QCOMPARE(profile.kind, ProfileKind::m3uUrl);
        // Stored as typed apart from the outer spaces: "HTTP" is accepted and not rewritten to
        // lower case.
        QCOMPARE(profile.m3uUrl, address);
        // The user and password inside the address stay there and do not turn the account into a
        // login.
        QVERIFY(profile.password.isEmpty() && profile.server.isEmpty());
        verifyActive(profile);
        // The check for streams and the saving share one download.
        QCOMPARE(m_server->requestCount("/get.php"), 1);
    }

    void aPlaylistAddressIsRefusedWithoutFetching_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        const QString mustBeWeb = text("sign_in_address_must_http");
        // Should one of these addresses be fetched after all, it would meet a closed port and fail
        // with another message.
        const QString port = QString::number(closedPort());
        QTest::newRow("empty") << "" << text("sign_in_playlist_address_cannot_empty");
        QTest::newRow("spaces") << "   " << text("sign_in_playlist_address_cannot_empty");
        QTest::newRow("file") << "file:///etc/hostname" << mustBeWeb;
        QTest::newRow("ftp") << "ftp://127.0.0.1:" + port + "/list.m3u" << mustBeWeb;
        // The scheme is right but there is no host to ask, which is refused with the same text.
        QTest::newRow("no host") << "http:///list.m3u" << mustBeWeb;
        // Looks like a host and port, but an address without a scheme is not completed to http.
        QTest::newRow("no scheme") << "127.0.0.1:" + port + "/list.m3u" << mustBeWeb;
        QTest::newRow("words") << "my playlist" << mustBeWeb;
    }
    void aPlaylistAddressIsRefusedWithoutFetching()
    {
        QFETCH(QString, address);
        QFETCH(QString, message);
        const std::exception_ptr failure = test::awaitFailure(m_service->addM3uUrlProfile("Mine", address));
        QCOMPARE(errorMessageFor(failure), message);
        QCOMPARE(m_server->requestCount("/"), 0);
        verifyNothingSaved();
    }

    void aPlaylistThatCannotBeUsedSavesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("no stream") << "/remarks.m3u" << text("sign_in_no_streams_were_found_list");
        // An empty body with a good status counts as a list without streams, not as a failed
        // download.
        QTest::newRow("empty answer") << "/empty.m3u" << text("sign_in_no_streams_were_found_list");
        // The status code is part of the message, so the expected text is built with it.
        QTest::newRow("status") << "/missing.m3u" << trArgs("m3u_parser_playlist_could_not_downloaded_0", {404});
    }
    void aPlaylistThatCannotBeUsedSavesNothing()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        m_server->setPathBody("/remarks.m3u", kOnlyComments.toStdString());
        m_server->setPathBody("/empty.m3u", "");
        m_server->setPathBody("/missing.m3u", "not here", 404);
        const std::exception_ptr failure = test::awaitFailure(m_service->addM3uUrlProfile("Mine", server() + path));
        QCOMPARE(errorMessageFor(failure), message);
        verifyNothingSaved();
    }

    void aPlaylistFileIsSaved()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("evening list.m3u");
        test::writeFile(path, "#EXTM3U\n#EXTINF:-1 group-title=\"News\",Channel one\nhttp://127.0.0.1/one.ts\n");

        const Profile named = signedIn(m_service->addM3uFileProfile(" Evening ", path));
        QCOMPARE(named.name, "Evening");
        QCOMPARE(named.kind, ProfileKind::m3uFile);
        QCOMPARE(named.m3uPath, path);
        verifyActive(named);

        // Without a name the file's name, extension included.
        const Profile unnamed = signedIn(m_service->addM3uFileProfile("", path));
        QCOMPARE(unnamed.name, "evening list.m3u");
        verifyActive(unnamed);
    }

    void aPlaylistFileThatCannotBeUsedSavesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("none chosen") << "" << text("sign_in_choose_file_first");
        QTest::newRow("no stream") << "remarks.m3u" << text("sign_in_no_streams_were_found_file");
        // This file is not written, so reading it fails before any stream is looked for.
        QTest::newRow("missing") << "gone.m3u" << text("m3u_parser_playlist_file_could_not_read");
    }
    void aPlaylistFileThatCannotBeUsedSavesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QTemporaryDir folder;
        test::writeFile(folder.filePath("remarks.m3u"), kOnlyComments.toUtf8());
        // An empty name joined to the folder would give the folder's own path, and the "none
        // chosen" case would not be tested.
        const QString path = file.isEmpty() ? QString() : folder.filePath(file);
        const std::exception_ptr failure = test::awaitFailure(m_service->addM3uFileProfile("Mine", path));
        QCOMPARE(errorMessageFor(failure), message);
        verifyNothingSaved();
    }

    void aPlaylistThatArrivesAfterItsPageHasGoneIsStillSaved()
    {
        // The delay keeps the answer away until the service has been destroyed.
        m_server->addFault({.match = "/playlist.m3u", .delayMs = 300});
        QFuture<Profile> future = m_service->addM3uUrlProfile("Late", server() + "/playlist.m3u?entries=2");
        // Destroying the service does not cancel a playlist under way, whereas closeApiClient()
        // does cancel a login. The running work must therefore not rely on the service object.
        m_service.reset();
        test::await(future);
        // Read through a store of the test's own, as the service no longer exists.
        QCOMPARE(store().activeAccount()->name, "Late");
    }
};

QTEST_GUILESS_MAIN(SignInServiceTest)
#include "tst_sign_in_service.moc"
