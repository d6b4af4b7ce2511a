#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqml.h>

namespace tovik {

// The kit's colours and the user's text scale. Every text goes through UiText,
// which multiplies its size by `uiScale` (Qt Quick has no global text scale).
class Theme : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor pageBase READ pageBase CONSTANT)
    Q_PROPERTY(QColor lightGold READ lightGold CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor darkGold READ darkGold CONSTANT)
    Q_PROPERTY(QColor playMark READ playMark CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor dockDivider READ dockDivider CONSTANT)
    Q_PROPERTY(qreal uiScale READ uiScale NOTIFY uiScaleChanged)
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Theme(QObject *parent = nullptr);

    QColor pageBase() const;
    QColor lightGold() const;
    QColor gold() const;
    QColor darkGold() const;
    QColor playMark() const;
    QColor accent() const;
    QColor dockDivider() const;
    qreal uiScale() const { return m_uiScale; }

signals:
    void uiScaleChanged();

private:
    void readUiScale();

    qreal m_uiScale = 1.0;
};

}  // namespace tovik
