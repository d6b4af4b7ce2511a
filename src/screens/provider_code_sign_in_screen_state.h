#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

// The provider-code page: no provisioning service is set up, so a code is
// only answered with a text; nothing is requested or saved.
class ProviderCodeSignInScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    using QObject::QObject;

    QString errorText() const { return m_errorText; }
    Q_INVOKABLE void submit(const QString &code);

signals:
    void changed();

private:
    QString m_errorText;
};

}  // namespace tovik
