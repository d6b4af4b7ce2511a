#pragma once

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
struct SettingsPagesServices {
    SettingsService *settings = nullptr;
    SettingsNavigation *navigation = nullptr;  // none: pages open and leave nothing
    Clock *clock = nullptr;
    GuideService *guides = nullptr;  // reset when the guide country changes or the caches are cleared
    // A newer version of the application known to be waiting; none: nothing is known.
    std::function<std::optional<QString>()> newerVersion;

    // The application's settings, system clock and guides; no navigation.
    static SettingsPagesServices standard();
    SettingsService &settingsService() const { return *settings; }
    Clock &clockService() const { return *clock; }
};

// A set of settings page services as QML passes it on: a settings page's
// `services`, which its route gives it, and which the page hands to its
// state and its rows.
class SettingsServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a settings page is given its services by its route")

public:
    explicit SettingsServices(SettingsPagesServices services, QObject *parent = nullptr);

    SettingsPagesServices &services() { return m_services; }
    const SettingsPagesServices &services() const { return m_services; }

signals:
    // A change of the settings holds for this run but could not be saved.
    void notSaved();

private:
    SettingsPagesServices m_services;
};

// The rows' access to the settings: each reads its key when it builds and
// writes a change at once. QML passes keys as text; `revision` changes after
// every write so that the rows read again. It is never negative: a binding
// that tests it before the read keeps the dependency the compiler would drop
// from a plain comma expression.
// Attached to the object that uses it, it works with the services of the
// nearest object up its tree whose `services` is a SettingsServices: the page.
class SettingsRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached to the rows of a settings page")
    QML_ATTACHED(tovik::SettingsRows)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit SettingsRows(QObject *owner);
    static SettingsRows *qmlAttachedProperties(QObject *owner) { return new SettingsRows(owner); }

    int revision() const;
    Q_INVOKABLE bool flag(const QString &key) const;
    Q_INVOKABLE double number(const QString &key) const;
    Q_INVOKABLE QString choice(const QString &key) const;
    Q_INVOKABLE void setFlag(const QString &key, bool value);
    Q_INVOKABLE void setNumber(const QString &key, double value);
    Q_INVOKABLE void pick(const QString &key, const QString &value);

    Q_INVOKABLE int choiceColumns(double width, int requested) const;
    Q_INVOKABLE int cardGridColumns(double width) const;
    Q_INVOKABLE void open(const QString &route, const QVariantMap &arguments = {});
    Q_INVOKABLE void back();

signals:
    void changed();

private:
    // The page's set, found afresh on each use: a row may be built before it
    // is placed in its page.
    const SettingsPagesServices *services() const;
    SettingsService *settings() const;
    void follow(QObject *holder, SettingsService *settings);

    QPointer<QObject> m_holder;
    QPointer<SettingsService> m_followed;
    QMetaObject::Connection m_holderConnection;
    QMetaObject::Connection m_settingsConnection;
};

// The services of the nearest object from `object` up its tree whose
// `services` property holds a SettingsServices; null when there is none.
SettingsServices *settingsServicesAbove(const QObject *object, QObject **holder = nullptr);

}  // namespace tovik
