#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

// The device-ID page: shows this installation's identifier, by which a
// provider could recognise it; no account list is registered for it, so
// nothing is requested or saved.
class DeviceIdSignInScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "ID - " and the identifier; empty (no badge) without one.
    Q_PROPERTY(QString deviceIdText READ deviceIdText CONSTANT)

public:
    explicit DeviceIdSignInScreenState(QObject *parent = nullptr);  // the identifier held since start-up
    explicit DeviceIdSignInScreenState(const QString &deviceId, QObject *parent = nullptr);

    QString deviceIdText() const { return m_deviceIdText; }

private:
    QString m_deviceIdText;
};

}  // namespace tovik
