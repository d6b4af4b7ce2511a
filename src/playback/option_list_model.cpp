/*
 * Serves one menu's options to QML and turns each new set into as small a change as it can: a
 * model reset when the options differ, otherwise a new mark on the rows concerned. The mark is not
 * stored but worked out in data by comparing values.
 */
#include "playback/option_list_model.h"

namespace tovik {

int OptionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_set.options.size());
}

QVariant OptionListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OptionItem &option = m_set.options.at(index.row());
    switch (role) {
    case ValueRole:
        return option.value;
    case LabelRole:
    case Qt::DisplayRole:
        return option.label;
    case SelectedRole:
        return option.value == m_set.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> OptionListModel::roleNames() const
{
    return {{ValueRole, "value"}, {LabelRole, "label"}, {SelectedRole, "selected"}};
}

void OptionListModel::setOptionSet(const OptionSet &set)
{
    if (set.options != m_set.options) {
        beginResetModel();
        m_set = set;
        endResetModel();
        emit selectedChanged();
        return;
    }
    if (set.selected == m_set.selected)
        return;
    // The new value is stored before the rows are reported, because a view reads data again on
    // dataChanged; the old one is kept to unmark its row.
    const QString before = m_set.selected;
    m_set.selected = set.selected;
    markRowsOf(before);
    markRowsOf(set.selected);
    emit selectedChanged();
}

void OptionListModel::markRowsOf(const QString &value)
{
    for (int row = 0; row < m_set.options.size(); ++row) {
        if (m_set.options.at(row).value == value)
            emit dataChanged(index(row), index(row), {SelectedRole});
    }
}

}  // namespace tovik
