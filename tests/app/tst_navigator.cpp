#include "app/navigator.h"
#include "app_test_support.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

using namespace tovik;

namespace {

const QByteArray kStack = R"(
import QtQuick
import QtQuick.Controls
StackView {
    property Component page: Component { Item { objectName: "pushed" } }
    property var lastResult: "none yet"
    pushEnter: null; pushExit: null; popEnter: null; popExit: null
    initialItem: Item { objectName: "first" }
}
)";

}  // namespace

class NavigatorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickItem> m_stack;
    std::unique_ptr<Navigator> m_navigator;

    QQuickItem *current() const { return m_stack->property("currentItem").value<QQuickItem *>(); }
    QVariant pageComponent() const { return m_stack->property("page"); }

private slots:
    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        test::addAppImportPath(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData(kStack, QUrl("qrc:/navigator-test.qml"));
        m_stack.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_stack, qPrintable(component.errorString()));
        m_navigator = std::make_unique<Navigator>();
        m_navigator->attach(m_stack.get());
    }

    void cleanup()
    {
        m_navigator.reset();
        m_stack.reset();
        m_engine.reset();
    }

    void aPushedPageGivesItsResultWhenItCloses()
    {
        QFuture<QVariant> result = m_navigator->push(pageComponent(), {{"width", 300}});
        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(current()->objectName(), QString("pushed"));
        QCOMPARE(current()->width(), 300.0);
        QVERIFY(m_navigator->isCurrent(current()));
        QVERIFY(!result.isFinished());

        m_navigator->close(QString("chosen"));
        QCOMPARE(test::await(result), QVariant(QString("chosen")));
        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(current()->objectName(), QString("first"));
    }

    void aPageByItsAddress()
    {
        QFuture<QVariant> result = m_navigator->push(QUrl("qrc:/qt/qml/Tovik/App/qml/EmptyPage.qml"));
        QCOMPARE(current()->objectName(), QString("emptyPage"));
        m_navigator->close();
        QVERIFY(!test::await(result).isValid());
    }

    void closingBackToTheFirstPageEndsEveryWaitWithoutAResult()
    {
        QFuture<QVariant> lower = m_navigator->push(pageComponent());
        QQuickItem *lowerPage = current();
        QFuture<QVariant> upper = m_navigator->push(pageComponent());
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

    void aQmlPusherGetsTheResultInItsCallback()
    {
        QJSValue stack = m_engine->newQObject(m_stack.get());
        QJSValue callback = m_engine->evaluate("(function (stack) { return function (r) { stack.lastResult = r } })")
                                .call({stack});
        m_navigator->open(pageComponent(), {}, callback);
        m_navigator->close(42);
        QTRY_COMPARE(m_stack->property("lastResult").toInt(), 42);

        m_navigator->open(pageComponent(), {}, callback);
        m_navigator->closeToFirst();
        QTRY_VERIFY(!m_stack->property("lastResult").isValid());
    }
};

QTEST_MAIN(NavigatorTest)
#include "tst_navigator.moc"
