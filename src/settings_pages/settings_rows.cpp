/*
 * Gives the rows of a settings page their way to the page's services, and builds and holds the set
 * of services itself. A row does not store the services: each read or write walks up from its
 * owner to the page, which lets a row be created before it is placed. The same walk moves the
 * row's subscription to the page it found, so valuesChanged makes QML read again when that page's
 * services change. Without services, writes and navigation do nothing.
 */
#include "settings_pages/settings_rows.h"

#include "core/clock.h"
#include "core/setting_values.h"
#include "data/guide_service.h"
#include "settings_pages/setting_text.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QQuickItem>
#include <algorithm>
#include <cmath>

namespace tovik {

// Navigation and the newer version stay unset; whoever needs them must fill them in on the
// returned set.
SettingsPageServices SettingsPageServices::standard()
{
    SettingsPageServices services;
    services.settings = &SettingsService::instance();
    services.clock = &Clock::system();
    services.guides = &GuideService::instance();
    return services;
}

SettingsPageServicesHolder::SettingsPageServicesHolder(SettingsPageServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
    // QML must never collect the composition root's set.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    if (m_services.settings)
        connect(m_services.settings, &SettingsService::notSaved, this, &SettingsPageServicesHolder::notSaved);
}

// An object without the property, or with one of another type or null, yields a null cast and the
// walk goes on upwards. `holder`, when asked for, receives the object that carries the property,
// not the services; it is left untouched when nothing is found.
SettingsPageServicesHolder *servicesHolderAbove(const QObject *object, QObject **holder)
{
    for (const QObject *at = object; at;) {
        const QVariant value = at->property("services");
        if (auto *services = qobject_cast<SettingsPageServicesHolder *>(value.value<QObject *>())) {
            if (holder)
                *holder = const_cast<QObject *>(at);
            return services;
        }
        // The visual parent comes first because that is where an item sits on the page; its
        // QObject parent may be elsewhere. Plain objects and items without a visual parent go by
        // the QObject tree.
        const auto *item = qobject_cast<const QQuickItem *>(at);
        at = item && item->parentItem() ? item->parentItem() : at->parent();
    }
    return nullptr;
}

SettingsRows::SettingsRows(QObject *owner) : QObject(owner)
{
    // Until it sits in a page its owner has no services; read again once placed.
    if (auto *item = qobject_cast<QQuickItem *>(owner))
        connect(item, &QQuickItem::parentChanged, this, &SettingsRows::valuesChanged);
}

// Looking up also subscribes, hence the const_cast: the getter behind `values` is const, yet it
// must follow the page it has just read from.
const SettingsPageServices *SettingsRows::services() const
{
    QObject *holder = nullptr;
    SettingsPageServicesHolder *found = servicesHolderAbove(parent(), &holder);
    const_cast<SettingsRows *>(this)->follow(holder);
    return found ? &found->services() : nullptr;
}

void SettingsRows::follow(QObject *holder)
{
    // Lookups happen on each use, so an unchanged holder must leave the connection alone;
    // otherwise connections would be dropped and made again on every read.
    if (holder == m_holder)
        return;
    disconnect(m_holderConnection);
    m_holder = holder;
    const QMetaObject *meta = holder ? holder->metaObject() : nullptr;
    const int index = meta ? meta->indexOfProperty("services") : -1;
    // The holder's class is known only at run time, often a QML type, so its notify signal is
    // found through the meta object. A property without one is read but not followed.
    if (index >= 0 && meta->property(index).hasNotifySignal())
        m_holderConnection = connect(holder, meta->property(index).notifySignal(), this,
                                     QMetaMethod::fromSignal(&SettingsRows::valuesChanged));
}

SettingsService *SettingsRows::settings() const
{
    const SettingsPageServices *found = services();
    return found ? found->settings : nullptr;
}

SettingValues *SettingsRows::values() const
{
    SettingsService *found = settings();
    return found ? &SettingValues::of(*found) : nullptr;
}

QString SettingsRows::choiceText(const QString &key, const QVariant &value) const
{
    return settingChoiceText(key, value);
}

void SettingsRows::setFlag(const QString &key, bool value)
{
    if (SettingsService *found = settings())
        found->setValue(key, value);
}

// Rounds to the nearest step, then clamps: 37 becomes 35, 38 becomes 40, and 104 first becomes 105
// and then 100.
void SettingsRows::setNumber(const QString &key, double value)
{
    // The slider spans 0 to 100 in steps of 5.
    if (SettingsService *found = settings())
        found->setValue(key, std::clamp(std::round(value / 5) * 5, 0.0, 100.0));
}

// The text is turned back into the key's type before storing, so a text that does not fit leaves
// the old value in place.
void SettingsRows::pick(const QString &key, const QString &value)
{
    const QVariant stored = settingFromChoiceText(key, value);
    SettingsService *found = settings();
    if (stored.isValid() && found)
        found->setValue(key, stored);
}

int SettingsRows::choiceColumns(double width, int requested) const
{
    return tovik::choiceColumns(width, requested);
}

int SettingsRows::cardGridColumns(double width) const
{
    return tovik::cardGridColumns(width);
}

void SettingsRows::open(const QString &route, const QVariantMap &arguments)
{
    const SettingsPageServices *found = services();
    if (found && found->navigation)
        found->navigation->open(route, arguments);
}

void SettingsRows::back()
{
    const SettingsPageServices *found = services();
    if (found && found->navigation)
        found->navigation->back();
}

}  // namespace tovik
