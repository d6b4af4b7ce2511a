#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

class SignInPages;

// The single-stream page: plays one web address in the player; nothing is
// saved and no watch position is kept. The page stays beneath the player.
class SingleStreamScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    explicit SingleStreamScreenState(QObject *parent = nullptr);  // over the installed pages
    explicit SingleStreamScreenState(SignInPages *pages, QObject *parent = nullptr);

    QString errorText() const { return m_errorText; }
    Q_INVOKABLE void play(const QString &name, const QString &address);

signals:
    void changed();

private:
    void showError(const QString &text);

    SignInPages *m_pages;
    QString m_errorText;
};

}  // namespace tovik
