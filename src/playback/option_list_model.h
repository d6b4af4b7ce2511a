#pragma once

#include "playback/option_set.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// The choices of one player menu as a list: each row's value, label and
// whether it is the chosen one. A new choice changes only the rows it marks.
class OptionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by a player screen")
    Q_PROPERTY(QString selected READ selected NOTIFY selectedChanged)

public:
    enum Role { ValueRole = Qt::UserRole + 1, LabelRole, SelectedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString selected() const { return m_set.selected; }
    void setOptionSet(const OptionSet &set);

signals:
    void selectedChanged();

private:
    void markRowsOf(const QString &value);

    OptionSet m_set;
};

}  // namespace tovik
