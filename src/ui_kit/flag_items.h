#pragma once

#include <QObject>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

// One box of a LanguageFlagBadge: flag `flagIndex` of the language `code`, or an
// empty box (flagIndex -1) for the code written in capitals over it. Its implicit
// size follows the badge size `s` and the number of the code's flags. It paints
// once; only a new code, flag index or size repaints it.
class FlagBox : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    Q_PROPERTY(int flagIndex READ flagIndex WRITE setFlagIndex NOTIFY changed)
    Q_PROPERTY(qreal badgeSize READ badgeSize WRITE setBadgeSize NOTIFY changed)
    QML_ELEMENT

public:
    explicit FlagBox(QQuickItem *parent = nullptr);

    QString code() const { return m_code; }
    void setCode(const QString &code);
    int flagIndex() const { return m_index; }
    void setFlagIndex(int index);
    qreal badgeSize() const { return m_badgeSize; }
    void setBadgeSize(qreal size);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    void refresh();

    QString m_code;
    int m_index = -1;
    qreal m_badgeSize = 26;
};

class LanguageFlags : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE int count(const QString &code) const;
    Q_INVOKABLE qreal gap() const;
};

}  // namespace tovik
