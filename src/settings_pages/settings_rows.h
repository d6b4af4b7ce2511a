#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <functional>
#include <optional>

namespace tovik {

class Clock;
class SettingsService;

// How the settings pages open a page by route name and leave the current one.
class SettingsNavigation {
public:
    virtual ~SettingsNavigation() = default;
    virtual void open(const QString &route, const QVariantMap &arguments = {}) = 0;
    virtual void back() = 0;
};

// What the settings pages work with; the composition root fills it in.
struct SettingsPagesServices {
    SettingsService *settings = nullptr;  // none: the application's one instance
    SettingsNavigation *navigation = nullptr;  // none: pages open and leave nothing
    Clock *clock = nullptr;  // none: the system clock
    // A newer version of the application known to be waiting; none: nothing is known.
    std::function<std::optional<QString>()> newerVersion;
    static SettingsPagesServices &shared();
    SettingsService &settingsService() const;
    Clock &clockService() const;
};

// The rows' access to the settings: each reads its key when it builds and
// writes a change at once. QML passes keys as text; `revision` changes after
// every write so that the rows read again. It is never negative: a binding
// that tests it before the read keeps the dependency the compiler would drop
// from a plain comma expression.
class SettingsRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit SettingsRows(QObject *parent = nullptr);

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
};

}  // namespace tovik
