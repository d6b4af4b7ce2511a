#pragma once

#include <QObject>
#include <QtQml/qqml.h>

namespace tovik {

// Base of the pages' state objects: `changed` follows every settings change
// and every language switch, so the texts a page computes are read again.
// Derived classes name it with its namespace, or QML's type tools miss it.
class SettingsPageState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit SettingsPageState(QObject *parent = nullptr);

signals:
    void changed();
};

}  // namespace tovik
