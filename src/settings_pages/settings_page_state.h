#pragma once

#include "settings_pages/settings_rows.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

namespace tovik {

// Base of the pages' states that work with the page's services: the page
// hands them on as its route gave them, once. Until then the state has
// nothing to read and says so with empty texts.
class SettingsServicesUser : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(tovik::SettingsServices *services READ servicesObject WRITE setServices NOTIFY servicesChanged)

public:
    using QObject::QObject;

    SettingsServices *servicesObject() const { return m_services; }
    void setServices(SettingsServices *services);

signals:
    void servicesChanged();

protected:
    // Null until given.
    const SettingsPagesServices *services() const { return m_services ? &m_services->services() : nullptr; }
    SettingsService *settings() const { return m_services ? m_services->services().settings : nullptr; }
    // Once, when the services come.
    virtual void servicesGiven(const SettingsPagesServices &) {}

private:
    QPointer<SettingsServices> m_services;
};

// Base of the pages' state objects: `changed` follows every settings change
// and every language switch, so the texts a page computes are read again.
// Derived classes name it with its namespace, or QML's type tools miss it.
class SettingsPageState : public tovik::SettingsServicesUser {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit SettingsPageState(QObject *parent = nullptr);

signals:
    void changed();

protected:
    void servicesGiven(const SettingsPagesServices &services) override;
};

}  // namespace tovik
