#pragma once

#include "settings_pages/settings_rows.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

namespace tovik {

// Base of the pages' states that work with the page's services: the page
// hands them on as its route gave them, once. Until then the state has
// nothing to read and says so with empty texts.
class SettingsPageServicesUser : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(
        tovik::SettingsPageServicesHolder *services READ servicesHolder WRITE setServicesHolder NOTIFY servicesChanged)

public:
    using QObject::QObject;

    SettingsPageServicesHolder *servicesHolder() const { return m_holder; }
    void setServicesHolder(SettingsPageServicesHolder *holder);

signals:
    void servicesChanged();

protected:
    // Null until given.
    const SettingsPageServices *services() const { return m_holder ? &m_holder->services() : nullptr; }
    SettingsService *settings() const { return m_holder ? m_holder->services().settings : nullptr; }
    // Once, when the services come.
    virtual void servicesGiven(const SettingsPageServices &) {}

private:
    QPointer<SettingsPageServicesHolder> m_holder;
};

// Base of the pages' state objects: `changed` follows every settings change
// and every language switch, so the texts a page computes are read again.
// Derived classes name it with its namespace, or QML's type tools miss it.
class SettingsPageState : public tovik::SettingsPageServicesUser {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit SettingsPageState(QObject *parent = nullptr);

signals:
    void changed();

protected:
    void servicesGiven(const SettingsPageServices &services) override;
};

}  // namespace tovik
