#pragma once

#include "settings_pages/settings_page_state.h"

#include <QHash>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace tovik {

// Interface language code -> the ISO 639-2/B code a preferred track language
// is stored as.
const QHash<QString, QString> &trackLanguageCodes();
// { value: ISO code, label: native name, flag: interface code } for the 20
// languages in their fixed order.
QVariantList trackLanguageOptions();

// What the player page computes: the start-volume label and the choices of
// the preferred audio and subtitle languages.
class PlayerSettingsState : public tovik::SettingsPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString volumeLabel READ volumeLabel NOTIFY changed)
    Q_PROPERTY(QVariantList audioOptions READ audioOptions NOTIFY changed)
    Q_PROPERTY(QVariantList subtitleOptions READ subtitleOptions NOTIFY changed)

public:
    explicit PlayerSettingsState(QObject *parent = nullptr);

    QString volumeLabel() const;  // "%" and the rounded volume
    QVariantList audioOptions() const;  // what the file says, then the languages
    QVariantList subtitleOptions() const;  // what the file says, off, then the languages
};

}  // namespace tovik
