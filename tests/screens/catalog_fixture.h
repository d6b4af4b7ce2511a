/*
 * Lets tests of the browse screens watch page navigation and hand those screens their services.
 * While a `PageRecorder` lives, pages opened or closed through `CatalogPages` end up in its two
 * callbacks, which note the call and return a future that the test completes. `CatalogFixture`
 * adds the service bundle on top of the repository fixture.
 */
#pragma once

#include "../data/catalog_repository_fixture.h"
#include "screens/catalog_pages.h"
#include "screens/catalog_services.h"

#include <QPromise>
#include <memory>

namespace tovik::test {

// Records the pages a screen opens; each stays open until the test closes it.
class PageRecorder {
public:
    PageRecorder()
    {
        // Both callbacks capture `this`, so the destructor replaces them with empty ones, and
        // copying is disabled.
        CatalogPages::install(
            [this](const QString &route, const QVariantMap &arguments) {
                pushed.append({route, arguments});
                m_open = std::make_shared<QPromise<QVariant>>();
                m_open->start();
                return m_open->future();
            },
            [this] { ++closed; });
    }
    ~PageRecorder() { CatalogPages::install({}, {}); }
    PageRecorder(const PageRecorder &) = delete;
    PageRecorder &operator=(const PageRecorder &) = delete;

    // Needs an earlier push, since `m_open` is null until then. It completes the latest page only,
    // because each push replaces the promise.
    void closeLast(const QVariant &result = QVariant())
    {
        m_open->addResult(result);
        m_open->finish();
    }

    QString lastRoute() const { return pushed.isEmpty() ? QString() : pushed.last().first; }
    QVariantMap lastArguments() const { return pushed.isEmpty() ? QVariantMap() : pushed.last().second; }

    QList<std::pair<QString, QVariantMap>> pushed;
    int closed = 0;

private:
    std::shared_ptr<QPromise<QVariant>> m_open;
};

// A repository fixture with the services the browse screens take.
class CatalogFixture : public RepositoryFixture {
public:
    using RepositoryFixture::RepositoryFixture;

    CatalogServices services() { return {settings(), filter(), clock(), userData()}; }

    static void useEnglish()
    {
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
    }
};

}  // namespace tovik::test
