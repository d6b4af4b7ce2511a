#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqml.h>

namespace tovik {

class SignInPages;

// How the launcher's tiles fill the width available to them.
struct LauncherLayout {
    int columns = 1;
    double contentWidth = 0;  // the width the tiles take, at most 1080
    double tileWidth = 0;
};
LauncherLayout launcherLayout(double availableWidth);

// The add-account launcher: its tile layout and the pages its tiles open. A
// sign-in page that closes with a new or picked account hands it on through
// accountAdded, or, when the launcher is a page of its own that closes with
// it, as its result; one that closes without leaves everything as it was.
class AddAccountLauncherState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
    Q_PROPERTY(double tileWidth READ tileWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool closesWithAccount MEMBER m_closesWithAccount)

public:
    explicit AddAccountLauncherState(QObject *parent = nullptr);  // over the installed pages
    explicit AddAccountLauncherState(SignInPages *pages, QObject *parent = nullptr);

    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    int columns() const { return m_layout.columns; }
    double contentWidth() const { return m_layout.contentWidth; }
    double tileWidth() const { return m_layout.tileWidth; }

    // Opens a page whose result may be an account (Profile).
    Q_INVOKABLE void openSignIn(const QString &route, const QVariantMap &arguments = {});
    // Opens a page whose result is not used.
    Q_INVOKABLE void openPage(const QString &route);

signals:
    void layoutChanged();
    void accountAdded(const QVariant &profile);

private:
    SignInPages *m_pages;
    double m_availableWidth = 0;
    bool m_closesWithAccount = false;
    LauncherLayout m_layout;
};

}  // namespace tovik
