#pragma once

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqml.h>

namespace tovik {

// A list of cards for views that build their own items by index (the
// self-scrolling strips): they read a row whole through cardAt and bind to
// revision, which grows with every new content.
class CardListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY contentChanged)
    Q_PROPERTY(int revision READ revision NOTIFY contentChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }
    int revision() const { return m_revision; }
    // Every role of the row by its name; empty past the end.
    Q_INVOKABLE QVariantMap cardAt(int row) const;

signals:
    void contentChanged();

protected:
    template <typename Change> void replaceContent(Change &&change)
    {
        beginResetModel();
        change();
        ++m_revision;
        endResetModel();
        emit contentChanged();
    }

private:
    int m_revision = 0;
};

}  // namespace tovik
