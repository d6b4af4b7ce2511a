#include "core/errors.h"
#include "core/failure_log.h"
#include "core/translator.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace tovik;

Q_DECLARE_METATYPE(std::exception_ptr)

class ErrorsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void messageByKind_data();
    void messageByKind();
    void reportErrorRecordsMessageAndTypeName_data();
    void reportErrorRecordsMessageAndTypeName();
    void typeNameOfForeignFailures();
    void uncaughtFailureIsRecordedWithItsOwnText();

private:
    QTemporaryDir m_logFolder;
};

void ErrorsTest::initTestCase()
{
    QVERIFY(m_logFolder.isValid());
    FailureLog::instance().setFolder(m_logFolder.path());
    Translator::instance().setLanguage("en");  // bundled English texts
    QCOMPARE(tovik::tr("no_connection"), QString("No connection. Check your network and try again."));
}

void ErrorsTest::messageByKind_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("expected");
    QTest::newRow("provider") << std::make_exception_ptr(ProviderError("Wrong password")) << "Wrong password";
    QTest::newRow("rate limit") << std::make_exception_ptr(ProviderRateLimitError("Slow down")) << "Slow down";
    QTest::newRow("sports") << std::make_exception_ptr(SportsListingError("No matches")) << "No matches";
    QTest::newRow("playlist") << std::make_exception_ptr(PlaylistError("Empty list")) << "Empty list";
    QTest::newRow("timeout") << std::make_exception_ptr(TimeoutError("60 s")) << tovik::tr("server_timed_out");
    QTest::newRow("connection") << std::make_exception_ptr(ConnectionError("refused")) << tovik::tr("no_connection");
    QTest::newRow("http") << std::make_exception_ptr(HttpExchangeError("bad redirect")) << tovik::tr("server_refused");
    QTest::newRow("file") << std::make_exception_ptr(FileSystemError("missing")) << tovik::tr("file_unreachable");
    QTest::newRow("password store") << std::make_exception_ptr(SecureStoreError("no keyring"))
                                    << "The system's password store is not available.";
    QTest::newRow("parse") << std::make_exception_ptr(ParseError("bad json")) << tovik::tr("unexpected_answer");
    QTest::newRow("standard") << std::make_exception_ptr(std::runtime_error("x")) << tovik::tr("something_went_wrong");
    QTest::newRow("not an exception") << std::make_exception_ptr(42) << tovik::tr("something_went_wrong");
    QTest::newRow("none") << std::exception_ptr() << tovik::tr("something_went_wrong");
}

void ErrorsTest::messageByKind()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, expected);
    QCOMPARE(errorMessageFor(failure), expected);
}

void ErrorsTest::reportErrorRecordsMessageAndTypeName_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("typeName");
    QTest::newRow("provider") << std::make_exception_ptr(ProviderError("Account expired")) << "Account expired"
                              << "ProviderError";
    QTest::newRow("host lookup") << std::make_exception_ptr(ConnectionError("host not found"))
                                 << tovik::tr("no_connection") << "ConnectionError";
    QTest::newRow("malformed json") << std::make_exception_ptr(ParseError("unexpected token"))
                                    << tovik::tr("unexpected_answer") << "ParseError";
}

void ErrorsTest::reportErrorRecordsMessageAndTypeName()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, message);
    QFETCH(QString, typeName);
    QCOMPARE(reportError(failure), message);
    const FailureEntry last = FailureLog::instance().runFailures().constLast();
    QCOMPARE(last.message, message);
    QCOMPARE(last.detail, std::optional<QString>(typeName));
}

void ErrorsTest::typeNameOfForeignFailures()
{
    QCOMPARE(failureTypeName(std::runtime_error("x")), QString("std::runtime_error"));
    QCOMPARE(failureTypeName(ProviderRateLimitError("x")), QString("ProviderRateLimitError"));
}

void ErrorsTest::uncaughtFailureIsRecordedWithItsOwnText()
{
    recordUncaught(std::make_exception_ptr(std::runtime_error("lost at http://h/live/alice/pw/1.ts")));
    FailureEntry last = FailureLog::instance().runFailures().constLast();
    QCOMPARE(last.message, QString("lost at http://h/live/~account~/~secret~/1.ts"));
    QCOMPARE(last.detail, std::optional<QString>("std::runtime_error"));

    recordUncaught(std::make_exception_ptr(FileSystemError("folder in the way")));
    last = FailureLog::instance().runFailures().constLast();
    QCOMPARE(last.message, QString("folder in the way"));
    QCOMPARE(last.detail, std::optional<QString>("FileSystemError"));
}

QTEST_GUILESS_MAIN(ErrorsTest)
#include "tst_errors.moc"
