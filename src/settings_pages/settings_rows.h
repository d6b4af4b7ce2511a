#pragma once

#include "core/setting_values.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <functional>
#include <optional>

namespace tovik {

class Clock;
class GuideService;
class SettingsService;

// How the settings pages open a page by route name and leave the current one.
class SettingsNavigation {
public:
    virtual ~SettingsNavigation() = default;
    virtual void open(const QString &route, const QVariantMap &arguments = {}) = 0;
    virtual void back() = 0;
};

// What the settings pages work with. The composition root makes one set and
// gives it to the settings pages it opens; tests build their own.
struct SettingsPageServices {
    SettingsService *settings = nullptr;
    SettingsNavigation *navigation = nullptr;  // none: pages open and leave nothing
    Clock *clock = nullptr;
    GuideService *guides = nullptr;  // reset when the guide country changes or the caches are cleared
    // A newer version of the application known to be waiting; none: nothing is known.
    std::function<std::optional<QString>()> newerVersion;

    // The application's settings, system clock and guides; no navigation.
    static SettingsPageServices standard();
    SettingsService &settingsService() const { return *settings; }
    Clock &clockService() const { return *clock; }
};

// A set of settings page services as QML passes it on: a settings page's
// `services`, which its route gives it, and which the page hands to its
// state and its rows.
class SettingsPageServicesHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a settings page is given its services by its route")

public:
    explicit SettingsPageServicesHolder(SettingsPageServices services, QObject *parent = nullptr);

    SettingsPageServices &services() { return m_services; }
    const SettingsPageServices &services() const { return m_services; }

signals:
    // A change of the settings holds for this run but could not be saved.
    void notSaved();

private:
    SettingsPageServices m_services;
};

// The rows' access to the settings: `values` holds each setting of the page's
// set as a property that follows its changes; a change is written at once.
// Attached to the object that uses it, it works with the services of the
// nearest object up its tree whose `services` is a SettingsPageServicesHolder: the page.
class SettingsRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached to the rows of a settings page")
    QML_ATTACHED(tovik::SettingsRows)
    // None until the row sits in a page.
    Q_PROPERTY(tovik::SettingValues *values READ values NOTIFY valuesChanged)

public:
    explicit SettingsRows(QObject *owner);
    static SettingsRows *qmlAttachedProperties(QObject *owner) { return new SettingsRows(owner); }

    SettingValues *values() const;
    // A choice's text form of a value of `key`.
    Q_INVOKABLE QString choiceText(const QString &key, const QVariant &value) const;
    Q_INVOKABLE void setFlag(const QString &key, bool value);
    Q_INVOKABLE void setNumber(const QString &key, double value);
    Q_INVOKABLE void pick(const QString &key, const QString &value);

    Q_INVOKABLE int choiceColumns(double width, int requested) const;
    Q_INVOKABLE int cardGridColumns(double width) const;
    Q_INVOKABLE void open(const QString &route, const QVariantMap &arguments = {});
    Q_INVOKABLE void back();

signals:
    void valuesChanged();

private:
    // The page's set, found afresh on each use: a row may be built before it
    // is placed in its page.
    const SettingsPageServices *services() const;
    SettingsService *settings() const;
    void follow(QObject *holder);

    QPointer<QObject> m_holder;
    QMetaObject::Connection m_holderConnection;
};

// The services of the nearest object from `object` up its tree whose
// `services` property holds a SettingsPageServicesHolder; null when there is none.
SettingsPageServicesHolder *servicesHolderAbove(const QObject *object, QObject **holder = nullptr);

}  // namespace tovik
