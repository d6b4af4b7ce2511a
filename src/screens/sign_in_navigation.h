#pragma once

#include <QObject>
#include <QtQml/qqml.h>

namespace tovik {

class SignInPages;

// The routes every sign-in page offers: back without a result, and the
// accounts screen, whose chosen account closes the sign-in page with it.
class SignInNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SignInNavigation(QObject *parent = nullptr);  // over the installed pages
    explicit SignInNavigation(SignInPages *pages, QObject *parent = nullptr);

    Q_INVOKABLE void back();
    Q_INVOKABLE void pickNewAccount();

private:
    SignInPages *pages() const;

    SignInPages *m_pages = nullptr;  // none: the installed ones
};

}  // namespace tovik
