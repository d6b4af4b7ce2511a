#pragma once

#include "settings_pages/settings_page_state.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace tovik {

class GuideService;

// The first option's label: this computer's country, or that it has no listings.
QString localGuideCountryLabel(const QString &regionCode);
// The options for a search: {value, label} maps, the this-computer option
// first while nothing is typed, then the matching entries in table order.
QVariantList guideCountryOptions(const QString &search, const QString &regionCode);

// The guide-country page: a search over the country table and the pick, which
// stores the setting and drops every guide loaded so far.
class GuideCountryState : public tovik::SettingsPageServicesUser {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(QString current READ current NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)

public:
    explicit GuideCountryState(QObject *parent = nullptr);

    QString search() const { return m_search; }
    void setSearch(const QString &search);
    QVariantList options() const;
    QString current() const;
    QString subtitle() const;

    Q_INVOKABLE void pick(const QString &countryId);

signals:
    void changed();

private:
    void servicesGiven(const SettingsPageServices &services) override;

    QString m_search;
};

}  // namespace tovik
