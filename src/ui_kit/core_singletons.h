#pragma once

#include "core/setting_values.h"
#include "core/translator.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

// The core's single instances as QML singletons. Texts go through L10n.qml,
// whose lookups make a binding depend on the translator's revision.

namespace tovik {

struct TranslatorSingleton {
    Q_GADGET
    QML_FOREIGN(tovik::Translator)
    QML_NAMED_ELEMENT(Translator)
    QML_SINGLETON

public:
    static Translator *create(QQmlEngine *, QJSEngine *)
    {
        Translator *translator = &Translator::instance();
        QJSEngine::setObjectOwnership(translator, QJSEngine::CppOwnership);
        return translator;
    }
};

// Settings.<key> is the setting's value, and follows its changes.
struct SettingsSingleton {
    Q_GADGET
    QML_FOREIGN(tovik::SettingValues)
    QML_NAMED_ELEMENT(Settings)
    QML_SINGLETON

public:
    static SettingValues *create(QQmlEngine *, QJSEngine *)
    {
        SettingValues *values = &SettingValues::of(SettingsService::instance());
        QJSEngine::setObjectOwnership(values, QJSEngine::CppOwnership);
        return values;
    }
};

}  // namespace tovik
