#pragma once

#include <QFuture>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqml.h>
#include <memory>
#include <vector>

namespace tovik {

// The application's page stack over a StackView. A page is pushed by its QML
// component or URL; the pusher awaits its result, which the page gives when it
// closes itself:
//     Navigator.open(detailPage, { item: item }, function (result) { ... })
//     ... and in the page:  Navigator.close(result)
// A page that is closed any other way gives no result (undefined).
class Navigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;
    static Navigator &instance();

    // The StackView the pages are shown in; its first item stays below all others.
    Q_INVOKABLE void attach(QQuickItem *stackView);

    // `page` is a QQmlComponent or the URL of a QML file. The result is an
    // invalid QVariant when the page gave none.
    QFuture<QVariant> push(const QVariant &page, const QVariantMap &properties = {});
    Q_INVOKABLE void open(const QVariant &page, const QVariantMap &properties = {},
                          const QJSValue &onResult = QJSValue());
    // Closes the current page with its result; the first page never closes.
    Q_INVOKABLE void close(const QVariant &result = QVariant());
    // Closes every page above the first one.
    Q_INVOKABLE void closeToFirst();
    Q_INVOKABLE bool isCurrent(QQuickItem *page) const;
    bool canGoBack() const { return depth() > 1; }
    int depth() const;

signals:
    void depthChanged();

private:
    struct Entry;
    QJSValue callStack(const char *method, const QJSValueList &arguments);
    void finish(QQuickItem *page, const QVariant &result);

    QPointer<QQuickItem> m_stack;
    QJSEngine *m_engine = nullptr;
    std::vector<std::unique_ptr<Entry>> m_entries;  // pushed pages, bottom first
};

}  // namespace tovik
