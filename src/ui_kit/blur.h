#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace tovik {

// The gaussian deviation of a blur given as a radius, as box shadows use it.
double blurSigma(double blurRadius);
// Space a blurred shape spreads beyond its edges.
int blurExtent(double blurRadius);
// Blurs a premultiplied image in place (three box passes per direction).
void blurImage(QImage &image, double blurRadius);

// The blurred picture of a rounded box of `size`, in `color`, with
// blurExtent(blur) of space on every side.
QImage boxShadowImage(QSize size, double radius, double blur, const QColor &color);

// Sources for the "shadow" image provider: Qt Quick shares one picture per
// source, so every card of a size draws the same cached shadow.
QString boxShadowSource(QSize size, double radius, double blur, const QColor &color);
QImage boxShadowFromId(const QString &id);

}  // namespace tovik
