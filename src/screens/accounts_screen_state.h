#pragma once

#include "data/profile.h"
#include "data/user_data_store.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqml.h>
#include <optional>

namespace tovik {

class SettingsService;
class SignInPages;

// The saved accounts: switching to one, adding one through the launcher, and
// deleting one with its password and catalogue cache. A chosen or added
// account is handed on through `selected` when the shower takes it
// (handsOverSelection), else the screen closes with it.
class AccountsScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool handsOverSelection READ handsOverSelection WRITE setHandsOverSelection NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The names the cards show, in the saved order.
    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY changed)
    // The row of the active account; -1 when none of them is.
    Q_PROPERTY(int activeRow READ activeRow NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    // Over the stores and settings shared by the whole run and the installed pages.
    explicit AccountsScreenState(QObject *parent = nullptr);
    AccountsScreenState(const UserDataStore &store, const SettingsService &settings, SignInPages *pages,
                        QObject *parent = nullptr);

    bool handsOverSelection() const { return m_handsOver; }
    void setHandsOverSelection(bool handsOver);
    bool loading() const { return m_loading; }
    QStringList accountNames() const;
    int activeRow() const;
    QString errorText() const { return m_errorText; }
    const QList<Profile> &accounts() const { return m_accounts; }

    Q_INVOKABLE void refreshAccountList();
    Q_INVOKABLE void switchTo(int row);
    // Only after the viewer confirmed it.
    Q_INVOKABLE void deleteAccount(int row);
    Q_INVOKABLE void addAccount();

signals:
    void changed();
    void selected(const QVariant &profile);
    // An account was deleted.
    void accountDeleted();

private:
    void handOver(const Profile &profile);
    void showError(const QString &text);

    UserDataStore m_store;
    const SettingsService &m_settings;
    SignInPages *m_pages;
    bool m_handsOver = false;
    bool m_loading = true;
    QList<Profile> m_accounts;
    std::optional<QString> m_activeId;
    QString m_errorText;
};

// The name on an account's card.
QString shownAccountName(const Profile &profile);

}  // namespace tovik
