#pragma once

#include "data/profile.h"

#include <QFuture>
#include <QObject>
#include <QtQml/qqml.h>
#include <functional>
#include <memory>

namespace tovik {

class SignInPages;
class SignInService;

// What every page that creates an account shares: one sign-in at a time, its
// failure in the error line, and on success the page closes with the saved
// account as its result.
class SignInFormState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    ~SignInFormState() override;

    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }

signals:
    void changed();

protected:
    // Over a service of its own and the installed pages.
    explicit SignInFormState(QObject *parent);
    SignInFormState(SignInService &service, SignInPages *pages, QObject *parent);

    SignInService &service() const { return *m_service; }
    // Ignored while a sign-in runs; `start` gives the saved account.
    void run(const std::function<QFuture<Profile>()> &start);
    void showError(const QString &text);

private:
    std::unique_ptr<SignInService> m_ownService;  // none when one was given
    SignInService *m_service;
    SignInPages *m_pages;
    bool m_busy = false;
    QString m_errorText;
};

}  // namespace tovik
