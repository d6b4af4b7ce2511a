#pragma once

// What the whole-window tests over the fake provider share: the account a
// sign-in leaves, and the home screen once it has loaded over it.
#include "app/start_router_state.h"
#include "app_window_helpers.h"
#include "data/catalog_repository.h"
#include "data/user_data_store.h"
#include "fake_provider_server.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace tovik::test {

// An account of `server`, saved and made the active one.
inline Profile activateProviderAccount(const fake::FakeProviderServer &server)
{
    Profile account;
    account.id = newAccountId();
    account.name = QStringLiteral("Living room");
    account.server = QString::fromStdString(server.baseUrl());
    account.username = QString::fromStdString(server.options().user);
    account.password = QString::fromStdString(server.options().password);
    UserDataStore().saveAndActivate(account);
    return account;
}

// The home screen of `window` once the router shows it over the active
// account, with its live and film sections loaded and its rows made; null
// when that takes longer than `timeoutMs`.
inline QQuickItem *loadedHome(QQuickWindow &window, int timeoutMs = 60000)
{
    QQuickItem *home = nullptr;
    const bool loaded = QTest::qWaitFor(
        [&] {
            StartRouterState *router = routerOf(window);
            auto *repository = router ? qobject_cast<CatalogRepository *>(router->repository()) : nullptr;
            if (!repository || router->page() != StartRouterState::Page::Home
                || !repository->sectionFor(CatalogMode::movies) || !repository->sectionFor(CatalogMode::live))
                return false;
            home = window.findChild<QQuickItem *>(QStringLiteral("homeScreen"));
            QObject *state = home ? home->property("screenState").value<QObject *>() : nullptr;
            return state && !state->property("loading").toBool();
        },
        timeoutMs);
    return loaded ? home : nullptr;
}

}  // namespace tovik::test
