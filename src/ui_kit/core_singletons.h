#pragma once

#include "core/settings_service.h"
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

struct SettingsSingleton {
    Q_GADGET
    QML_FOREIGN(tovik::SettingsService)
    QML_NAMED_ELEMENT(Settings)
    QML_SINGLETON

public:
    static SettingsService *create(QQmlEngine *, QJSEngine *)
    {
        SettingsService *settings = &SettingsService::instance();
        QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
        return settings;
    }
};

}  // namespace tovik
