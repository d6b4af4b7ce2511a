#pragma once

#include <QRegularExpression>
#include <QTest>

namespace tovik::test {

// Makes every QML warning of the running test function fail it: a binding or
// type error in a file, a component that is not ready, a binding loop. A
// picture that cannot load (Image, RemoteImage) is no fault of the view:
// outside images do fail.
// Called wherever a test builds a view, before it does.
inline void failOnQmlWarnings()
{
    static const QRegularExpression qmlWarning(
        QStringLiteral(R"(^(?!.*QML \w*Image: )(QQml|QQuick|<Unknown File>|.*\.qml(:\d+)+: ))"));
    QTest::failOnWarning(qmlWarning);
}

}  // namespace tovik::test
