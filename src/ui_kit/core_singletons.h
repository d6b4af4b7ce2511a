#pragma once

#include "core/settings_service.h"
#include "core/translator.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

// The core's single instances as QML singletons.
//
// Translations: every translated text binding reads `L10n.revision` first, so
// a language switch re-evaluates it:
//     text: L10n.revision, L10n.tr("common_back")
// (the comma expression makes the binding depend on the revision; `tr` itself
// has no notifier).

namespace tovik {

struct L10nSingleton {
    Q_GADGET
    QML_FOREIGN(tovik::Translator)
    QML_NAMED_ELEMENT(L10n)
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
