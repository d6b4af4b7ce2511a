#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

// The text of one SearchBox. The field reports every edit; the box calls back
// once per actual change (a clear reaches it as the edit to "").
class SearchBoxState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    QML_ELEMENT

public:
    using QObject::QObject;

    QString text() const { return m_text; }
    // The box's initial text: no callback for it.
    Q_INVOKABLE void start(const QString &text);
    Q_INVOKABLE void edited(const QString &text);

signals:
    void textChanged();
    void changed(const QString &text);

private:
    QString m_text;
};

}  // namespace tovik
