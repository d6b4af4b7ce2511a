#pragma once

#include "app/navigator.h"
#include "provider_account.h"
#include "settings_pages/settings_routes.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>

// The application over an account of the fake provider, open on its loaded
// home (ProviderApp), and the pages of the route table a viewer reaches with
// that account: the set-up of the tests that go through every page.
namespace tovik::test {

class AppPages {
public:
    explicit AppPages(fake::ProviderOptions options = {}) : m_app(std::move(options)) {}
    AppPages(const AppPages &) = delete;
    AppPages &operator=(const AppPages &) = delete;

    // What went wrong opening the window; empty when it shows the account's home.
    QString start() { return m_app.open() ? QString() : QStringLiteral("the window did not open on the home"); }
    void stop() { m_app.close(); }

    QQuickWindow *window() const { return m_app.window; }
    CatalogRepository *repository() const { return m_app.repository; }

    // True once the page stack is idle.
    bool settle() const
    {
        auto *stack = m_app.window->findChild<QQuickItem *>(QStringLiteral("pages"));
        return QTest::qWaitFor([stack] { return stack && !stack->property("busy").toBool(); });
    }

    // The page on top of the stack (the start router for home).
    QQuickItem *currentPage() const
    {
        auto *stack = m_app.window->findChild<QQuickItem *>(QStringLiteral("pages"));
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }

    // Opens the page of the table (home is always there under the others) and waits until it shows.
    bool open(const QString &name, const QVariantMap &arguments) const
    {
        if (name != QLatin1String("home"))
            Navigator::instance().push(name, arguments);
        return settle();
    }

    bool closeToFirst() const
    {
        Navigator::instance().closeToFirst();
        return settle();
    }

    // The state of the shown page whose state is a `className`.
    QObject *pageState(const char *className) const
    {
        const std::function<QObject *(QQuickItem *)> search = [&](QQuickItem *item) -> QObject * {
            if (!item->isVisible())
                return nullptr;
            auto *state = item->property("screenState").value<QObject *>();
            if (state && state->inherits(className))
                return state;
            for (QQuickItem *child : item->childItems()) {
                if (QObject *found = search(child))
                    return found;
            }
            return nullptr;
        };
        return search(m_app.window->contentItem());
    }

    // Every page of the route table, with the arguments it needs from the account; the film player plays
    // `film.mkv` of the provider's media.
    QList<std::pair<QString, QVariantMap>> pages() const
    {
        const QVariantMap account{{"repository", QVariant::fromValue<CatalogRepository *>(m_app.repository)}};
        QVariantMap films = account, channels = account, series = account, detail = account;
        films.insert("mode", "movies");
        channels.insert("mode", "live");
        series.insert("mode", "series");
        const CatalogItemPtr film = m_app.repository->sectionFor(CatalogMode::movies)->items.first();
        detail.insert("item", QVariant::fromValue(film));
        const CatalogSection live = *m_app.repository->sectionFor(CatalogMode::live);
        const QVariantMap player{
            {"url", QString::fromStdString(m_app.server.options().mediaDir) + QStringLiteral("/film.mkv")},
            {"title", film->name()},
            {"profileId", m_app.account.id},
            {"itemId", film->id()}};
        const QVariantMap livePlayer{{"profileId", m_app.account.id},
                                     {"liveLists", QVariant::fromValue(live)},
                                     {"startChannelId", live.items.first()->id()}};
        QList<std::pair<QString, QVariantMap>> table = {
            {QStringLiteral("home"), {}},    {route::catalog, films},
            {route::catalog, channels},      {route::catalog, series},
            {route::detail, detail},         {route::player, player},
            {route::livePlayer, livePlayer}, {route::multiView, {{"liveLists", QVariant::fromValue(live)}}},
            {route::downloads, {}},          {route::accounts, {}},
            {route::addAccount, {}},         {route::subscription, account},
            {route::xtreamSignIn, {}},       {route::m3uSignIn, {}},
            {route::providerCodeSignIn, {}}, {route::singleStreamSignIn, {}},
            {route::deviceIdSignIn, {}},     {route::settings, account},
        };
        for (QLatin1StringView page :
             {settings_route::general, settings_route::appearance, settings_route::streamFormat, settings_route::player,
              settings_route::language, settings_route::clock, settings_route::automation, settings_route::guideCountry,
              settings_route::about, settings_route::openSourceComponents, settings_route::licenceTexts,
              settings_route::privacy, settings_route::terms})
            table.append({page, {}});
        for (QLatin1StringView page : {settings_route::connection, settings_route::parentalControl,
                                       settings_route::clearData, settings_route::feedback})
            table.append({page, account});
        return table;
    }

private:
    ProviderApp m_app;
};

}  // namespace tovik::test
