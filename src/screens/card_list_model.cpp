/*
 * Builds a map of one row by asking data() for each role in roleNames(), so subclasses need no
 * code of their own.
 */
#include "screens/card_list_model.h"

namespace tovik {

QVariantMap CardListModel::cardAt(int row) const
{
    QVariantMap card;
    if (row < 0 || row >= rowCount())
        return card;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        card.insert(QString::fromLatin1(it.value()), data(index(row), it.key()));
    return card;
}

}  // namespace tovik
