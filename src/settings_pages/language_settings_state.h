#pragma once

#include "settings_pages/settings_page_state.h"

#include <QVariantList>
#include <QtQml/qqml.h>

namespace tovik {

// The interface language: the 20 languages to choose from and the one in
// force. A pick switches every text and the reading direction at once.
class LanguageSettingsState : public tovik::SettingsPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    Q_PROPERTY(QString current READ current NOTIFY changed)

public:
    explicit LanguageSettingsState(QObject *parent = nullptr);

    // { value, label, flag } per language, in the fixed order.
    QVariantList options() const;
    QString current() const;
    // Loads the language's table (again, when it is the current one), which
    // makes every view read its texts anew, and stores the choice.
    Q_INVOKABLE void applyLanguage(const QString &code);
};

}  // namespace tovik
