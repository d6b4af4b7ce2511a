#pragma once

#include "core/errors.h"
#include "data/catalog_repository.h"
#include "data/profile.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqml.h>
#include <optional>

namespace tovik {

class Navigator;

// The saved accounts, as the user-data store keeps them.
class ProfileSource {
public:
    virtual ~ProfileSource() = default;
    virtual QFuture<QList<Profile>> loadAccounts() = 0;
    // The profile whose id is the saved active id, or none.
    virtual QFuture<std::optional<Profile>> activeAccount() = 0;
};

// Makes the catalogue repository of an account and disposes of it (closing its
// network clients) once the account is no longer the active one.
class RepositoryFactory {
public:
    virtual ~RepositoryFactory() = default;
    // May give nothing while no catalogue can be built.
    virtual CatalogRepository *create(const Profile &profile) = 0;
    virtual void dispose(CatalogRepository *repository) = 0;
};

// What the viewer sees first, the active account and the repository built for it.
class StartRouterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application with its stores")
    Q_PROPERTY(Page page READ page NOTIFY changed)
    // Changes whenever the page must be built afresh: a home screen per account.
    Q_PROPERTY(QString pageKey READ pageKey NOTIFY pageKeyChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasAccounts READ hasAccounts NOTIFY changed)
    Q_PROPERTY(QVariant account READ accountValue NOTIFY changed)
    Q_PROPERTY(tovik::CatalogRepository *repository READ repository NOTIFY changed)

public:
    enum class Page { Loading, Consent, Home, AddAccount, Accounts };
    Q_ENUM(Page)

    // Reads the accounts at once. The collaborators outlive the router.
    StartRouterState(ProfileSource &profiles, RepositoryFactory &repositories, Navigator &navigator,
                     QObject *parent = nullptr);
    ~StartRouterState() override;

    Page page() const { return m_page; }
    QString pageKey() const { return m_pageKey; }
    bool loading() const { return m_loading; }
    bool hasAccounts() const { return m_hasAccounts; }
    const std::optional<Profile> &account() const { return m_account; }
    QVariant accountValue() const;
    CatalogRepository *repository() const { return m_repository; }

    // A Profile, or nothing for none.
    Q_INVOKABLE void selectAccount(const QVariant &profile);
    void selectAccount(const std::optional<Profile> &profile, bool initial = false);
    QFuture<void> reloadAccounts();
    Q_INVOKABLE void reload() { endUnwatched(reloadAccounts()); }
    // Opens the accounts screen as a page of its own.
    Q_INVOKABLE void switchAccount();
    // The consent screen has stored the new version.
    Q_INVOKABLE void consentAccepted() { rebuild(); }

signals:
    void changed();
    void pageKeyChanged();

private:
    void rebuild();
    void openStartScreen();

    ProfileSource &m_profiles;
    RepositoryFactory &m_repositories;
    Navigator &m_navigator;
    std::optional<Profile> m_account;
    CatalogRepository *m_repository = nullptr;
    bool m_loading = true;
    bool m_hasAccounts = false;
    Page m_page = Page::Loading;
    QString m_pageKey = QStringLiteral("0");
    int m_reloadGeneration = 0;
    bool m_startScreenPending = false;
};

// The router's page, first match wins.
StartRouterState::Page chooseStartPage(bool loading, qint64 consentVersion, bool hasAccountAndRepository,
                                       bool hasAccounts);

}  // namespace tovik
