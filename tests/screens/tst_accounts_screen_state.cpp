/*
 * Tests the logic behind the accounts page: listing, switching, adding and deleting saved
 * accounts, without loading any QML. Each test saves accounts through a `UserDataStore`, then
 * drives an `AccountsScreenState` over the same stores and reads the outcome from both. A chosen
 * account leaves the screen in one of two ways, through the `selected` signal or as the result of
 * closing the page, and the tests cover both. Recorded pages stand in for navigation.
 */
#include "core/translator.h"
#include "data/catalog_disk_cache.h"
#include "screens/accounts_screen_state.h"
#include "sign_in_fixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tovik;

namespace {

// The text "secret-" plus the id is placed in the password or, for a playlist account, inside its
// address. A test can then search stored values for one account's secret, whichever kind it is.
Profile account(const QString &id, const QString &name, ProfileKind kind = ProfileKind::xtream)
{
    Profile profile;
    profile.id = id;
    profile.name = name;
    profile.kind = kind;
    if (kind == ProfileKind::xtream) {
        profile.server = "http://127.0.0.1:1";
        profile.username = "user";
        profile.password = "secret-" + id;
    } else {
        profile.m3uUrl = "http://127.0.0.1:1/get.php?username=u&password=secret-" + id;
    }
    return profile;
}

// Keeps the order of the list, so comparisons check the order of the accounts as well as their
// ids.
QStringList storedIds(const QList<Profile> &profiles)
{
    QStringList ids;
    for (const Profile &profile : profiles)
        ids << profile.id;
    return ids;
}

// A catalogue cache file of every mode, and a half-written one.
QStringList writeCacheFiles(const QString &id)
{
    QStringList paths;
    for (CatalogMode mode : {CatalogMode::live, CatalogMode::movies, CatalogMode::series})
        paths << cacheFilePath(id, mode);
    // A leftover ".part" file must disappear with the account too, although it is not one of the
    // regular cache files.
    paths << cacheFilePath(id, CatalogMode::live) + ".part";
    for (const QString &path : paths) {
        QFile file(path);
        // "{}" is two bytes, so any other count is a failed write. `qFatal` stops the run, since
        // missing files would let the later check for deletion pass without proving anything.
        if (!file.open(QIODevice::WriteOnly) || file.write("{}") != 2)
            qFatal("cache fixture not written");
    }
    return paths;
}

}  // namespace

class AccountsScreenStateTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    test::SignInFixture m_fixture;

    // Every call builds a new screen over the current stores. With `handsOver` the choice is
    // expected from the signal, otherwise from closing the page.
    std::unique_ptr<AccountsScreenState> screen(bool handsOver = false)
    {
        auto state = std::make_unique<AccountsScreenState>(m_fixture.store(), *m_fixture.settings, &m_fixture.pages);
        state->setHandsOverSelection(handsOver);
        return state;
    }

private slots:
    void initTestCase()
    {
        // The catalogue cache folder lies under the data home.
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        test::SignInFixture::useEnglish();
    }

    // Runs before every test and every data row, so accounts, secrets and recorded pages do not
    // carry over.
    void init() { QVERIFY(m_fixture.start()); }
    void cleanup() { m_fixture.stop(); }

    void theListShowsTheSavedAccountsInOrder()
    {
        // These screens are temporary objects. The last check builds another one, which therefore
        // lists the accounts saved in between.
        QVERIFY(screen()->accountNames().isEmpty());
        QVERIFY(!screen()->loading());

        UserDataStore store = m_fixture.store();
        store.saveAccount(account("1", "Living room"));
        store.saveAccount(account("2", "", ProfileKind::m3uUrl));
        // The second account was saved with an empty name, so the list shows a translated label in
        // its place.
        QCOMPARE(screen()->accountNames(), QStringList({"Living room", tovik::tr("profiles_m3u_account")}));
    }

    void switchingMakesTheAccountActiveAndHandsItOn_data()
    {
        QTest::addColumn<bool>("handsOver");
        QTest::newRow("shown by the router") << true;
        QTest::newRow("opened as a page") << false;
    }
    void switchingMakesTheAccountActiveAndHandsItOn()
    {
        QFETCH(bool, handsOver);
        UserDataStore store = m_fixture.store();
        store.saveAndActivate(account("1", "First"));
        store.saveAccount(account("2", "Second"));
        auto state = screen(handsOver);
        QSignalSpy selected(state.get(), &AccountsScreenState::selected);
        QCOMPARE(state->activeRow(), 0);  // marked on its card

        state->switchTo(1);
        QCOMPARE(store.activeAccountId(), std::optional<QString>("2"));
        // `value(0)` gives an empty value when nothing was handed on, so a missing result fails
        // the comparison below instead of reading past the end of a list.
        const QVariant handed = handsOver ? selected.value(0).value(0) : m_fixture.pages.closedWith.value(0);
        QCOMPARE(handed.value<Profile>().id, "2");
        QCOMPARE(handed.value<Profile>().password, "secret-2");
        // The sum must be exactly 1: one signal and no close for the router, or no signal and one
        // close for a page. Using both ways would give 2.
        QCOMPARE(selected.size() + m_fixture.pages.closedWith.size(), 1);
    }

    void anAddedAccountIsHandedOn_data()
    {
        QTest::addColumn<bool>("handsOver");
        QTest::newRow("shown by the router") << true;
        QTest::newRow("opened as a page") << false;
    }
    void anAddedAccountIsHandedOn()
    {
        QFETCH(bool, handsOver);
        auto state = screen(handsOver);
        QSignalSpy selected(state.get(), &AccountsScreenState::selected);

        // The launcher closed without an account: nothing happens.
        state->addAccount();
        QCOMPARE(m_fixture.pages.pushed.value(0).first, "add-account");
        QCOMPARE(m_fixture.pages.pushed.value(0).second.value("closesWithAccount"), QVariant(true));
        m_fixture.pages.finish();
        // Lets queued events run first, so that a late reaction to the finished page would be
        // noticed by the next check.
        QTest::qWait(0);
        QVERIFY(selected.isEmpty() && m_fixture.pages.closedWith.isEmpty());

        state->addAccount();
        m_fixture.pages.finish(QVariant::fromValue(account("9", "New")));
        // The account arrives through the future of the pushed page, possibly after a turn of the
        // event loop, so the check is repeated until it holds or times out.
        QTRY_COMPARE(selected.size() + m_fixture.pages.closedWith.size(), 1);
        const QVariant handed = handsOver ? selected.value(0).value(0) : m_fixture.pages.closedWith.value(0);
        QCOMPARE(handed.value<Profile>().id, "9");
    }

    void deletingRemovesTheAccountItsSecretsAndItsCacheOnly()
    {
        UserDataStore store = m_fixture.store();
        store.saveAccount(account("1", "Kept"));
        store.saveAndActivate(account("2", "Gone", ProfileKind::m3uUrl));
        store.toggleFavorite("2", "live_5");
        // Both accounts get the same set of files, which shows that deletion goes by account id
        // and does not empty the whole folder.
        const QStringList goneFiles = writeCacheFiles("2");
        const QStringList keptFiles = writeCacheFiles("1");
        auto state = screen(true);
        QSignalSpy changed(state.get(), &AccountsScreenState::accountDeleted);
        QCOMPARE(state->activeRow(), 1);

        state->deleteAccount(1);
        QCOMPARE(state->errorText(), QString());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(state->accountNames(), QStringList({"Kept"}));
        // -1 stands for no active row. The remaining account is not made active in place of the
        // deleted one.
        QCOMPARE(state->activeRow(), -1);
        QCOMPARE(storedIds(store.loadAccounts()), QStringList({"1"}));
        QVERIFY(!store.activeAccountId());
        for (const QString &path : goneFiles)
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        for (const QString &path : keptFiles)
            QVERIFY2(QFile::exists(path), qPrintable(path));
        // No secret of the deleted account is left; the other keeps its password.
        for (auto it = m_fixture.secure.values.cbegin(); it != m_fixture.secure.values.cend(); ++it)
            QVERIFY2(!it.value().contains("secret-2"), qPrintable(it.key()));
        QCOMPARE(m_fixture.secure.values.value(passwordKey("1")), "secret-1");
        // What the viewer saved while watching stays.
        QCOMPARE(store.favoriteIds("2"), QSet<QString>({"live_5"}));
    }

    void aDeleteThatCannotRemoveThePasswordKeepsTheAccount()
    {
        UserDataStore store = m_fixture.store();
        store.saveAndActivate(account("1", "Stuck"));
        auto state = screen(true);
        QSignalSpy changed(state.get(), &AccountsScreenState::accountDeleted);

        // The secure store fails during this one call only, so the checks that follow and the
        // second try work with a normal store.
        m_fixture.secure.failing = true;
        state->deleteAccount(0);
        m_fixture.secure.failing = false;
        QCOMPARE(state->errorText(), tovik::tr("accounts_not_deleted_completely"));
        // The message goes to the viewer, so it must not contain any part of the stored password.
        QVERIFY(!state->errorText().contains("secret"));
        QVERIFY(changed.isEmpty());
        // Still listed and still active, so a second try can finish it.
        QCOMPARE(storedIds(store.loadAccounts()), QStringList({"1"}));
        QCOMPARE(store.activeAccountId(), std::optional<QString>("1"));
        QCOMPARE(m_fixture.secure.values.value(passwordKey("1")), "secret-1");

        // The account is still at row 0 after the list is read again, so the same call now
        // completes: the error clears, the signal fires for the first time, and both account and
        // password are gone.
        state->refreshAccountList();
        state->deleteAccount(0);
        QCOMPARE(state->errorText(), QString());
        QCOMPARE(changed.size(), 1);
        QVERIFY(store.loadAccounts().isEmpty());
        QVERIFY(!m_fixture.secure.values.contains(passwordKey("1")));
    }
};

QTEST_MAIN(AccountsScreenStateTest)
#include "tst_accounts_screen_state.moc"
