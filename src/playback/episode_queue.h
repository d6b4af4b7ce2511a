#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tovik {

struct Episode {
    QString id;
    QString name;
    QString url;
};

// The episodes a player plays in turn, as a list for the screen, and which
// of them is playing. A film is an empty queue.
class EpisodeQueue : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by a player screen")
    Q_PROPERTY(int current READ current NOTIFY currentChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, UrlRole, CurrentRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Episode> &episodes() const { return m_episodes; }
    void setEpisodes(const QList<Episode> &episodes);
    // Maps with "id", "name" and "url", as QML hands them in.
    static QList<Episode> fromVariant(const QVariantList &list);
    static QVariantList toVariant(const QList<Episode> &episodes);

    bool isEmpty() const { return m_episodes.isEmpty(); }
    int current() const { return m_current; }
    void setCurrent(int index);
    // The episode `delta` places from the current one, if there is one.
    const Episode *step(int delta) const;
    bool hasPrevious() const { return step(-1) != nullptr; }
    bool hasNext() const { return step(+1) != nullptr; }

signals:
    void currentChanged();

private:
    QList<Episode> m_episodes;
    int m_current = 0;
};

}  // namespace tovik
