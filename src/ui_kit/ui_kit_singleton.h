#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

// The kit's helpers for QML:
//     UiKit.setStateIfMounted(page, function() { page.loading = false })
//     UiKit.showInfoSnack(page, L10n.tr("data_cache_cleared"))
// A page that was closed meanwhile is null or out of its window; both do nothing then.
class UiKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE bool isMounted(QObject *state) const;
    Q_INVOKABLE bool setStateIfMounted(QObject *state, QJSValue change) const;
    Q_INVOKABLE void showInfoSnack(QObject *page, const QString &text) const;
};

}  // namespace tovik
