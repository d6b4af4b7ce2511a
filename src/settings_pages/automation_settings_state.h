#pragma once

#include "settings_pages/settings_page_state.h"

#include <QDateTime>
#include <QtQml/qqml.h>
#include <optional>

namespace tovik {

// How long ago the lists were last refreshed, in whole minutes, hours or days.
QString lastRefreshAgeText(const std::optional<QDateTime> &last, const QDateTime &now);

// What the automation page computes: the last-refresh age text.
class AutomationSettingsState : public tovik::SettingsPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lastRefreshText READ lastRefreshText NOTIFY changed)

public:
    explicit AutomationSettingsState(QObject *parent = nullptr);

    QString lastRefreshText() const;  // as of the moment it is read
};

}  // namespace tovik
