#pragma once

#include <QAccessible>
#include <QList>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTest>
#include <algorithm>

// What a screen reader finds in a window, read in process through QAccessible.
// Only items that set Accessible properties appear: Qt's own controls describe
// themselves only while a desktop screen reader listens, so every control of
// the application names itself.
namespace tovik::test {

struct AccessibleNode {
    QAccessible::Role role;
    QString name;
    QString description;
};

inline void collectAccessibleNodes(QAccessibleInterface *node, QList<AccessibleNode> &nodes)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        nodes.append({child->role(), child->text(QAccessible::Name), child->text(QAccessible::Description)});
        collectAccessibleNodes(child, nodes);
    }
}

// Every shown node below the window, depth first in the tree's order.
inline QList<AccessibleNode> accessibleNodes(QQuickWindow *window)
{
    QList<AccessibleNode> nodes;
    if (QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window))
        collectAccessibleNodes(root, nodes);
    return nodes;
}

inline QString describe(const AccessibleNode &node)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QLatin1String(QMetaEnum::fromType<QAccessible::Role>().valueToKey(node.role)), node.name);
}

// The wanted nodes that the tree lacks, as a message (empty when none is missing):
//     QVERIFY2(missing.isEmpty(), qPrintable(missing))
inline QString missingNodes(const QList<AccessibleNode> &nodes, const QList<AccessibleNode> &wanted)
{
    QStringList missing;
    for (const AccessibleNode &want : wanted) {
        const bool found = std::any_of(nodes.begin(), nodes.end(), [&](const AccessibleNode &node) {
            return node.role == want.role && node.name == want.name;
        });
        if (!found)
            missing.append(describe(want));
    }
    if (missing.isEmpty())
        return {};
    QStringList seen;
    for (const AccessibleNode &node : nodes)
        seen.append(describe(node));
    return QStringLiteral("missing: %1\nin: %2")
        .arg(missing.join(QStringLiteral(", ")), seen.join(QStringLiteral(", ")));
}

// The controls a screen reader could not name: buttons, fields, sliders and
// choices without a name.
inline QString unnamedControls(const QList<AccessibleNode> &nodes)
{
    static const QList<QAccessible::Role> controls = {QAccessible::Button,   QAccessible::EditableText,
                                                      QAccessible::Slider,   QAccessible::RadioButton,
                                                      QAccessible::CheckBox, QAccessible::StaticText};
    QStringList unnamed;
    for (const AccessibleNode &node : nodes) {
        if (controls.contains(node.role) && node.name.trimmed().isEmpty())
            unnamed.append(describe(node));
    }
    return unnamed.join(QStringLiteral(", "));
}

// The accessible names of the items Tab visits from the current focus, until
// the focus comes back round (at most `limit` presses).
inline QStringList tabOrder(QQuickWindow *window, int limit = 40)
{
    QStringList names;
    QQuickItem *first = nullptr;
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *focused = window->activeFocusItem();
        if (!focused || focused == first)
            break;
        if (!first)
            first = focused;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(focused);
        names.append(node ? node->text(QAccessible::Name) : QString());
    }
    return names;
}

}  // namespace tovik::test
