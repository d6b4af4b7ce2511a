#pragma once

#include "settings_pages/settings_page_state.h"

#include <QDateTime>
#include <QtQml/qqml.h>

namespace tovik {

// The moment as the home screen's clock and date write it: "20:45  ·  16.08.2026"
// or "8:45 PM  ·  Aug 16, 2026" (in the interface language).
QString clockPreviewText(const QDateTime &at, bool clock24, const QString &dateFormat);

// What the clock page computes: the preview of the chosen clock and date.
class ClockSettingsState : public tovik::SettingsPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString preview READ preview NOTIFY changed)

public:
    explicit ClockSettingsState(QObject *parent = nullptr);

    QString preview() const;  // of the time at the moment it is read
};

}  // namespace tovik
