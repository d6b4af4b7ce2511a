#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

// The outlined icons of the launcher and the sign-in pages, by name, in the
// ambient icon colour:  SvgIcon { svg: SignInIcons.named("padlock") }
class SignInIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // Empty for an unknown name.
    Q_INVOKABLE static QString named(const QString &name);
};

}  // namespace tovik
