#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// The formulas and icons of the on-screen controls for QML (see hud_rules.h).
class Hud : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The icon of a hovered or active button.
    Q_PROPERTY(QColor activeIcon READ activeIcon CONSTANT)

public:
    using QObject::QObject;

    QColor activeIcon() const { return QColor::fromRgba(0xFFFFB03A); }

    Q_INVOKABLE QString formatPlayTime(double milliseconds) const;
    Q_INVOKABLE double playedFraction(double positionMs, double durationMs) const;
    Q_INVOKABLE double timeAtFraction(double fraction, double durationMs) const;
    Q_INVOKABLE double fractionAt(double x, double width) const;
    Q_INVOKABLE double seekThumbLeft(double fraction, double width) const;
    Q_INVOKABLE double seekBubbleLeft(double fraction, double width) const;
    Q_INVOKABLE double volumeFractionAt(double x, double width) const;
    Q_INVOKABLE double volumeKnobLeft(double fraction, double width) const;
    Q_INVOKABLE QString volumeIconName(double volume) const;
    Q_INVOKABLE double volumeAfterMuteButton(double volume) const;
    Q_INVOKABLE double controlBarLayoutWidth(double offered) const;
    Q_INVOKABLE double controlBarScale(double offered) const;
    // A player icon, else an icon of the kit (play, pause, close, strokeBack).
    Q_INVOKABLE QString icon(const QString &name) const;
    Q_INVOKABLE bool iconMirrors(const QString &name) const;
};

}  // namespace tovik
