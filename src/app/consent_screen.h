#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace tovik {

// Within this distance of the end the text counts as read.
inline constexpr double kConsentEndSlack = 12.0;
bool consentScrolledToEnd(double offset, double maxOffset);

// The first-start consent: the viewer may accept only once the whole text
// has been on screen.
class ConsentScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool reachedEnd READ reachedEnd NOTIFY reachedEndChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString shownOnce READ shownOnce NOTIFY textsChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)
    Q_PROPERTY(QString acceptLabel READ acceptLabel NOTIFY textsChanged)
    // The text in order: { heading: bool, text: string }.
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY textsChanged)
    // The scrolling text (a Flickable); checked after its first frame, on every
    // scroll and whenever its height or its text's height changes.
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY listChanged)

public:
    explicit ConsentScreenState(QObject *parent = nullptr);

    bool reachedEnd() const { return m_reachedEnd; }
    QString title() const;
    QString shownOnce() const;
    QString hint() const;
    QString acceptLabel() const;
    QVariantList blocks() const;
    QQuickItem *list() const { return m_list; }
    void setList(QQuickItem *list);
    // Stores the consent, then tells the router. Ignored until the end was reached.
    Q_INVOKABLE void acceptConsent();

public slots:
    void checkScrolledToEnd();

signals:
    void reachedEndChanged();
    void hintChanged();
    void textsChanged();
    void listChanged();
    void accepted();

private:
    void awaitFirstFrame();

    QPointer<QQuickItem> m_list;
    QMetaObject::Connection m_windowConnection;
    bool m_positioned = false;  // the list has a scroll position once it was drawn
    bool m_reachedEnd = false;
};

}  // namespace tovik
