#pragma once

#include <QQuickItem>
#include <QString>

namespace tovik::bench {

// The first item below `root`, or `root` itself, that has this object name.
inline QQuickItem *named(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = named(child, name))
            return found;
    }
    return nullptr;
}

}  // namespace tovik::bench
