#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

// The icon builders of icons.h for QML. Draw the texts with SvgIcon, or ask
// for a named icon with KitIcon { name: "close" }.
class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString colorToHex(const QColor &color) const;
    Q_INVOKABLE QString pathIcon(const QString &paths, const QColor &color) const;
    Q_INVOKABLE QString themedPathIcon(const QString &paths) const;
    Q_INVOKABLE QString themedStrokeIcon(const QString &body) const;
    Q_INVOKABLE QString strokeSvgIcon(const QString &document, const QColor &color, double strokeWidth = 2.1) const;
    Q_INVOKABLE QString settingsStrokeIcon(const QString &body) const;
    Q_INVOKABLE QString sectionIcon(const QString &key) const;
    Q_INVOKABLE QString shieldCheckIcon(const QColor &color) const;
    Q_INVOKABLE QString appIconGlyph() const;

    // The named icons: "" and size 24 for an unknown name.
    Q_INVOKABLE QString named(const QString &name) const;
    Q_INVOKABLE int defaultSize(const QString &name) const;
    Q_INVOKABLE bool mirrorsInRightToLeft(const QString &name) const;
};

}  // namespace tovik
