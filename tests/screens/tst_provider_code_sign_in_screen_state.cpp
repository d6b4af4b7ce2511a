/*
 * Submits activation codes to the provider code screen and reads the error text it answers with.
 * Blank input asks for a code, and any other code is told that no activation server is set up.
 */
#include "core/translator.h"
#include "screens/provider_code_sign_in_screen_state.h"
#include "sign_in_fixture.h"

#include <QtTest>

using namespace tovik;

class ProviderCodeSignInScreenStateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::SignInFixture::useEnglish(); }

    void aCodeIsOnlyAnswered_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << tovik::tr("activation_enter_activation_code");
        QTest::newRow("spaces only") << "   " << tovik::tr("activation_enter_activation_code");
        QTest::newRow("any code") << " 4711 " << tovik::tr("activation_no_activation_server_set_up");
    }
    void aCodeIsOnlyAnswered()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        ProviderCodeSignInScreenState screen;
        screen.submit(code);
        QCOMPARE(screen.errorText(), message);
        // Were the text not found, both sides could hold the same key and the comparison above
        // would still pass.
        QVERIFY(!message.startsWith("activation_"));  // a text, not a key
    }
};

QTEST_MAIN(ProviderCodeSignInScreenStateTest)
#include "tst_provider_code_sign_in_screen_state.moc"
