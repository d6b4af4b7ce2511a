#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

inline constexpr double kHomeCanvasWidth = 1265;

// The home canvas is drawn at this scale: a narrower window shrinks it, a wider one never enlarges it.
double homeCanvasScale(double width);
// 140 for "small", 220 for "large", else 172.
double posterWidth(const QString &posterSize);

// How the rows share the body height.
struct HomeRowLayout {
    double sportsScale = 1;  // 1, or 0.75 when the rows do not fit
    double sportsHeight = 0;  // the sports row box, 0 without it
    double railHeight = 0;  // each poster rail, 0 without poster rows
};
HomeRowLayout homeRowLayout(double bodyHeight, bool sports, int posterRows, const QString &posterSize);

// Each rail at its own speed so that neighbouring rows drift apart; 0 stands still.
double railSpeed(int rowIndex, bool autoScroll);

// The dock's scale for the width available to it.
double dockScale(double width);

// The formulas above for the views.
class HomeFormulas : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static double canvasScale(double width) { return homeCanvasScale(width); }
    Q_INVOKABLE static double dockScale(double width) { return tovik::dockScale(width); }
};

}  // namespace tovik
