#pragma once

#include "screens/sign_in_pages.h"

#include <QList>
#include <QPromise>
#include <memory>

namespace tovik::test {

// A page stack that records what the pages ask of it; each pushed page stays
// open until the test finishes it with a result.
class RecordingPages : public SignInPages {
public:
    QFuture<QVariant> push(const QString &route, const QVariantMap &arguments) override
    {
        pushed.append({route, arguments});
        m_open = std::make_shared<QPromise<QVariant>>();
        m_open->start();
        return m_open->future();
    }
    void close(const QVariant &result) override { closedWith.append(result); }

    // The last pushed page closes with `result`.
    void finish(const QVariant &result = QVariant())
    {
        m_open->addResult(result);
        m_open->finish();
    }

    QList<std::pair<QString, QVariantMap>> pushed;
    QVariantList closedWith;

private:
    std::shared_ptr<QPromise<QVariant>> m_open;
};

}  // namespace tovik::test
