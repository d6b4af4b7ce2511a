#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace tovik {

// What the title bar shows besides the window modes: its own direction, which
// follows the system language rather than the chosen one, and the badge of a
// newer version once one is known.
class TitleBarState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT)
    // "" while no newer version is known.
    Q_PROPERTY(QString latestVersion READ latestVersion WRITE setLatestVersion NOTIFY latestVersionChanged)
    Q_PROPERTY(QString newVersion READ newVersion NOTIFY latestVersionChanged)

public:
    using QObject::QObject;
    static TitleBarState &instance();

    bool rightToLeft() const;
    QString latestVersion() const { return m_latestVersion; }
    void setLatestVersion(const QString &version);
    QString newVersion() const;

signals:
    void latestVersionChanged();

private:
    QString m_latestVersion;
};

}  // namespace tovik
