#pragma once

#include "settings_pages/settings_page_state.h"

#include <QtQml/qqml.h>

namespace tovik {

// What the appearance page computes: the label of the backdrop blur slider.
class AppearanceSettingsState : public tovik::SettingsPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString blurLabel READ blurLabel NOTIFY changed)

public:
    explicit AppearanceSettingsState(QObject *parent = nullptr);

    // "Off" at exactly 0, else the rounded value with no unit.
    QString blurLabel() const;
};

}  // namespace tovik
