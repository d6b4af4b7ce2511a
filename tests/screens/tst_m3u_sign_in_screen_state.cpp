#include "core/errors.h"
#include "core/translator.h"
#include "screens/file_picker.h"
#include "screens/m3u_sign_in_screen_state.h"
#include "sign_in_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QQmlEngine>
#include <QtTest>

using namespace tovik;

namespace {

// Gives the path the test chose, as the viewer would in the dialog.
class GivenPath : public FilePicker {
public:
    // An empty path plays a dialog closed without a choice.
    QString path;
    // False makes the pick fail, as when no dialog can be opened.
    bool opens = true;
    QFuture<QString> pickPlaylistFile() override
    {
        if (!opens)
            return QtFuture::makeExceptionalFuture<QString>(FileSystemError("no dialog"));
        return QtFuture::makeReadyFuture(path);
    }
};

}  // namespace

class M3uSignInScreenStateTest : public QObject {
    Q_OBJECT

    test::SignInFixture f;
    GivenPath m_picker;

    // Writes into the fixture's folder and gives back the full path, which is the form the picker
    // answers with.
    QString playlistFile(const QString &name, const QByteArray &text)
    {
        const QString path = f.dir.filePath(name);
        test::writeFile(path, text);
        return path;
    }

private slots:
    void initTestCase() { test::SignInFixture::useEnglish(); }

    void init()
    {
        QVERIFY(f.start());
        // The picker outlives a single test, so what the last one set has to be undone here.
        m_picker.path.clear();
        m_picker.opens = true;
    }

    void cleanup() { f.stop(); }

    void aPickedFileIsCheckedThenSavedAndHandedBack()
    {
        M3uSignInScreenState screen(*f.service, &f.pages);
        screen.setFilePicker(&m_picker);
        QVERIFY(screen.fileMode());
        m_picker.path = playlistFile("living.m3u", "#EXTM3U\n#EXTINF:-1,News\nhttp://127.0.0.1:1/news.ts\n");
        screen.pickFile();
        QTRY_COMPARE(screen.chosenPath(), m_picker.path);

        // The blank name falls back to the file's name, and the address is ignored because the
        // screen is in file mode.
        screen.submit("  ", "http://ignored.example/list.m3u");
        QTRY_COMPARE(f.pages.closedWith.size(), 1);
        const Profile saved = f.pages.closedWith[0].value<Profile>();
        QCOMPARE(saved.kind, ProfileKind::m3uFile);
        QCOMPARE(saved.name, "living.m3u");
        QCOMPARE(saved.m3uPath, m_picker.path);
        QCOMPARE(f.store().activeAccount()->id, saved.id);
    }

    void anAddressPlaylistIsReadOnce()
    {
        M3uSignInScreenState screen(*f.service, &f.pages);
        screen.setFileMode(false);
        const QString address = QString::fromStdString(f.server->baseUrl()) + "/playlist.m3u?entries=3";
        screen.submit("", address);
        // The second submit arrives while the first is still running and must start nothing: one
        // request, one page closed, one account.
        screen.submit("", address);  // Enter pressed twice
        QTRY_COMPARE(f.pages.closedWith.size(), 1);
        QCOMPARE(f.pages.closedWith[0].value<Profile>().name, "M3U listesi");
        QCOMPARE(f.server->requestCount("/playlist.m3u"), 1);
        QCOMPARE(f.store().loadAccounts().size(), 1);
    }

    // In file mode the source is just a flag: any text means a file is picked first, and an empty
    // one means submit comes without a pick. In address mode it is the typed address.
    void aRefusedPlaylistShowsWhyAndSavesNothing_data()
    {
        QTest::addColumn<bool>("fileMode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        QTest::newRow("file mode before a file was picked") << true << "" << tovik::tr("sign_in_choose_file_first");
        QTest::newRow("file without a stream") << true << "comments" << tovik::tr("sign_in_no_streams_were_found_file");
        QTest::newRow("empty address") << false << "  " << tovik::tr("sign_in_playlist_address_cannot_empty");
        QTest::newRow("not a web address") << false << "file:///etc/passwd" << tovik::tr("sign_in_address_must_http");
    }
    void aRefusedPlaylistShowsWhyAndSavesNothing()
    {
        QFETCH(bool, fileMode);
        QFETCH(QString, source);
        QFETCH(QString, message);
        M3uSignInScreenState screen(*f.service, &f.pages);
        screen.setFilePicker(&m_picker);
        if (fileMode && !source.isEmpty()) {
            // A header and a remark make a readable file with no stream in it, so the refusal is
            // about its content and not about reading it.
            m_picker.path = playlistFile("remarks.m3u", "#EXTM3U\n# nothing but remarks\n");
            screen.pickFile();
            QTRY_VERIFY(!screen.chosenPath().isEmpty());
        }
        screen.setFileMode(fileMode);
        // An address typed for the other mode changes nothing in file mode.
        screen.submit("Den", fileMode ? "http://127.0.0.1:1/list.m3u" : source);
        // Some refusals need the file read first, so the error is compared once the screen has
        // stopped working.
        QTRY_VERIFY(!screen.busy());
        QCOMPARE(screen.errorText(), message);
        QVERIFY(f.pages.closedWith.isEmpty());
        QVERIFY(f.store().loadAccounts().isEmpty());
    }

    void theFilePickerAnswers()
    {
        M3uSignInScreenState screen(*f.service, &f.pages);
        screen.setFilePicker(&m_picker);
        m_picker.opens = false;
        screen.pickFile();
        QTRY_COMPARE(screen.errorText(), tovik::tr("m3u_add_file_picker_would_not_open"));

        // A pick clears the message; a cancelled dialog changes nothing.
        m_picker.opens = true;
        // This file is not written anywhere: picking just records the path, and the content
        // matters at submit.
        m_picker.path = f.dir.filePath("a.m3u");
        screen.pickFile();
        QTRY_COMPARE(screen.chosenPath(), m_picker.path);
        QVERIFY(screen.errorText().isEmpty());
        m_picker.path.clear();
        screen.pickFile();
        // Nothing is expected to change, so there is no condition to wait for; the pause gives a
        // wrong change time to show.
        QTest::qWait(20);
        QCOMPARE(screen.chosenPath(), f.dir.filePath("a.m3u"));
    }

    void theDialogPickerAnswersWithTheChosenFile()
    {
        // The picker asks its engine whether the dialog's folder list is installed.
        QQmlEngine engine;
        FilePicker dialogPicker;
        // Without a context the picker belongs to no engine and has none to ask. The engine is
        // declared first so that it outlives the picker.
        QQmlEngine::setContextForObject(&dialogPicker, engine.rootContext());
        // The answer comes from inside the signal, before pickPlaylistFile() has returned, so the
        // picker must be ready for picked() by the time it asks for a dialog.
        QObject::connect(&dialogPicker, &FilePicker::dialogRequested, &dialogPicker,
                         [&] { dialogPicker.picked(QUrl::fromLocalFile(f.dir.filePath("b.m3u"))); });
        QCOMPARE(test::await(dialogPicker.pickPlaylistFile()), f.dir.filePath("b.m3u"));

        // With nobody to answer the request, the future has to fail rather than stay open for
        // good.
        FilePicker unconnected;  // no dialog behind it
        QVERIFY(test::awaitFailure(unconnected.pickPlaylistFile()));
    }
};

QTEST_MAIN(M3uSignInScreenStateTest)
#include "tst_m3u_sign_in_screen_state.moc"
