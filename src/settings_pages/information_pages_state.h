#pragma once

#include "settings_pages/open_source_components.h"
#include "settings_pages/settings_page_state.h"

#include <QAbstractListModel>
#include <QObject>
#include <QtQml/qqml.h>

namespace tovik {

// The about page: the application's version and build ("—" until known), a
// newer version when one waits, and the operating system.
class AboutState : public tovik::SettingsPageServicesUser {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(QString build READ build NOTIFY changed)
    Q_PROPERTY(QString newerVersion READ newerVersion NOTIFY changed)
    Q_PROPERTY(QString systemName READ systemName CONSTANT)
    Q_PROPERTY(QString systemVersion READ systemVersion CONSTANT)

public:
    explicit AboutState(QObject *parent = nullptr);

    QString version() const { return m_version; }
    QString build() const { return m_build; }
    QString newerVersion() const;
    QString systemName() const;
    QString systemVersion() const;
    // Reads the package information, once per opening of the page.
    Q_INVOKABLE void load();

signals:
    void changed();

private:
    QString m_version = QStringLiteral("—");
    QString m_build = QStringLiteral("—");
};

// The rows of one section of the open-source components page.
class ComponentListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool playback READ playback WRITE setPlayback NOTIFY playbackChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, LicenceRole, NoteKeyRole };
    using QAbstractListModel::QAbstractListModel;

    bool playback() const { return m_playback; }
    void setPlayback(bool playback);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void playbackChanged();

private:
    const QList<OpenSourceComponent> &components() const;
    bool m_playback = false;
};

// The full licence texts: one entry per component, with each of its texts.
class LicenceTextModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { TitleRole = Qt::UserRole + 1, TextRole };
    explicit LicenceTextModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<OpenSourceComponent> m_components;
};

}  // namespace tovik
