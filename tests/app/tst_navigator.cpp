#include "app/navigator.h"
#include "app/root_app.h"
#include "app_test_support.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

using namespace tovik;

namespace {

const QByteArray kStack = R"(
import QtQuick
import QtQuick.Controls
StackView {
    property var lastResult: "none yet"
    pushEnter: null; pushExit: null; popEnter: null; popExit: null
    initialItem: Item { objectName: "first" }
}
)";

const QByteArray kDetailPage = R"(
import QtQuick
Item {
    objectName: "detail"
    property string itemId
    property int season
    property var episodes: []
}
)";

Route detailRoute(const QUrl &page)
{
    return {QStringLiteral("detail"),
            page,
            {{QStringLiteral("itemId"), QMetaType::fromType<QString>(), true},
             {QStringLiteral("season"), QMetaType::fromType<int>()},
             {QStringLiteral("episodes"), QMetaType::fromType<QVariantList>()}}};
}

}  // namespace

class NavigatorTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QUrl m_detailPage;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickItem> m_stack;
    std::unique_ptr<Navigator> m_navigator;

    QQuickItem *current() const { return m_stack->property("currentItem").value<QQuickItem *>(); }
    QFuture<QVariant> openDetail() { return m_navigator->push("detail", {{"itemId", "movie_1"}}); }

private slots:
    void initTestCase()
    {
        const QString path = m_dir.filePath("DetailPage.qml");
        test::writeFile(path, kDetailPage);
        m_detailPage = QUrl::fromLocalFile(path);
    }

    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        test::addAppImportPath(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData(kStack, QUrl("qrc:/navigator-test.qml"));
        m_stack.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_stack, qPrintable(component.errorString()));
        m_navigator = std::make_unique<Navigator>();
        m_navigator->addRoute(detailRoute(m_detailPage));
        m_navigator->attach(m_stack.get());
    }

    void cleanup()
    {
        m_navigator.reset();
        m_stack.reset();
        m_engine.reset();
    }

    void aRouteOpensItsPageWithTheArgumentsAndGivesItsResult()
    {
        QFuture<QVariant> result = m_navigator->push("detail", {{"itemId", "series_7"}, {"season", 2}});
        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(current()->objectName(), QString("detail"));
        QCOMPARE(current()->property("itemId").toString(), QString("series_7"));
        QCOMPARE(current()->property("season").toInt(), 2);
        QVERIFY(m_navigator->isCurrent(current()));
        QVERIFY(!result.isFinished());

        m_navigator->close(QString("chosen"));
        QCOMPARE(test::await(result), QVariant(QString("chosen")));
        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(current()->objectName(), QString("first"));
    }

    void argumentProblems_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("all given") << QVariantMap{{"itemId", "movie_1"}, {"season", 1}, {"episodes", QVariantList{}}}
                                   << "";
        QTest::newRow("optional left out") << QVariantMap{{"itemId", "movie_1"}} << "";
        QTest::newRow("a whole double for an int") << QVariantMap{{"itemId", "movie_1"}, {"season", 2.0}} << "";
        QTest::newRow("required missing") << QVariantMap{{"season", 1}} << "detail: missing \"itemId\"";
        QTest::newRow("unknown") << QVariantMap{{"itemId", "movie_1"}, {"seasn", 1}}
                                 << "detail: unknown argument \"seasn\"";
        QTest::newRow("text for a number")
            << QVariantMap{{"itemId", "movie_1"}, {"season", "2"}} << "detail: \"season\" is a QString, not a int";
        QTest::newRow("number for a text")
            << QVariantMap{{"itemId", 1}} << "detail: \"itemId\" is a int, not a QString";
    }
    void argumentProblems()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, problem);
        QCOMPARE(routeArgumentProblem(detailRoute(m_detailPage), arguments), problem);
    }

    void closingBackToTheFirstPageEndsEveryWaitWithoutAResult()
    {
        QFuture<QVariant> lower = openDetail();
        QQuickItem *lowerPage = current();
        QFuture<QVariant> upper = openDetail();
        QVERIFY(!m_navigator->isCurrent(lowerPage));
        m_navigator->closeToFirst();
        QCOMPARE(m_navigator->depth(), 1);
        QVERIFY(!test::await(lower).isValid());
        QVERIFY(!test::await(upper).isValid());
    }

    void theFirstPageNeverCloses()
    {
        QQuickItem *first = current();
        m_navigator->close(1);
        m_navigator->closeToFirst();
        QCOMPARE(m_navigator->depth(), 1);
        QVERIFY(m_navigator->isCurrent(first));
    }

    // A QML opener passes a script object; its numbers and arrays must pass
    // the argument check as they arrive.
    void aQmlOpenerPassesTypedArgumentsAndGetsTheResultInItsCallback()
    {
        m_engine->globalObject().setProperty("navigator", m_engine->newQObject(m_navigator.get()));
        QJSEngine::setObjectOwnership(m_navigator.get(), QJSEngine::CppOwnership);
        m_engine->globalObject().setProperty("stack", m_engine->newQObject(m_stack.get()));
        QJSEngine::setObjectOwnership(m_stack.get(), QJSEngine::CppOwnership);
        const QJSValue opened = m_engine->evaluate(
            "navigator.open('detail', { itemId: 'series_3', season: 4, episodes: [{ id: 'episode_1' }] },"
            "               function (r) { stack.lastResult = r })");
        QVERIFY2(!opened.isError(), qPrintable(opened.toString()));
        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(current()->property("season").toInt(), 4);
        QCOMPARE(current()->property("episodes").toList().size(), 1);
        m_navigator->close(42);
        QTRY_COMPARE(m_stack->property("lastResult").toInt(), 42);

        m_engine->evaluate("navigator.open('detail', { itemId: 'series_3' }, function (r) { stack.lastResult = r })");
        m_navigator->closeToFirst();
        QTRY_VERIFY(!m_stack->property("lastResult").isValid());
    }

    // Every page of the application's route table is a QML file that
    // compiles; the pages are made by their own tests.
    void theApplicationsRoutePagesCompile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("accounts") << QString(route::accounts);
        QTest::newRow("player") << QString(route::player);
        QTest::newRow("livePlayer") << QString(route::livePlayer);
    }
    void theApplicationsRoutePagesCompile()
    {
        QFETCH(QString, name);
        addAppRoutes(*m_navigator);
        const Route *found = m_navigator->route(name);
        QVERIFY(found);
        QQmlComponent page(m_engine.get(), found->page);
        QVERIFY2(page.isReady(), qPrintable(page.errorString()));
    }
};

QTEST_MAIN(NavigatorTest)
#include "tst_navigator.moc"
