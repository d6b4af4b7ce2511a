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
#include <optional>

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

namespace detail {

// A choice's own flag of being chosen, when it has one.
inline std::optional<bool> chosenFlag(const QQuickItem *item)
{
    // A row that shows a setting holds it as its value; a given flag is only what it shows without one.
    for (const char *name : {"value", "selected", "checked"}) {
        const QVariant flag = item->property(name);
        if (flag.metaType() == QMetaType::fromType<bool>())
            return flag.toBool();
    }
    return std::nullopt;
}

// Roles of nodes that only hold or show others: a text inside them stands on its own.
inline bool holdsOthers(QAccessible::Role role)
{
    static const QList<QAccessible::Role> holders = {QAccessible::NoRole,   QAccessible::Client, QAccessible::Pane,
                                                     QAccessible::Grouping, QAccessible::Window, QAccessible::Dialog,
                                                     QAccessible::Document, QAccessible::Border};
    return holders.contains(role);
}

// A text drawn as a heading (of a heading's weight, at least 20 pixels) that reads as plain text.
inline bool headingReadAsText(const QQuickItem *item, QAccessible::Role role)
{
    if (!item || !item->inherits("QQuickText") || role != QAccessible::StaticText)
        return false;
    const QFont font = item->property("font").value<QFont>();
    return font.weight() >= QFont::ExtraBold && font.pixelSize() >= 20;
}

// `inControl`: the node lies inside a control, whose own texts (a button's label, a card's title) are its.
inline void collectMisread(QAccessibleInterface *node, QStringList &faults, bool inControl = false)
{
    static const QList<QAccessible::Role> controls = {
        QAccessible::Button,       QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::Slider,
        QAccessible::EditableText, QAccessible::ListItem, QAccessible::PageTab,     QAccessible::ComboBox,
        QAccessible::SpinBox,      QAccessible::Link};
    // Roles that tell a screen reader nothing of what a Tab stop does.
    static const QList<QAccessible::Role> mute = {QAccessible::NoRole,     QAccessible::Client,    QAccessible::Pane,
                                                  QAccessible::Graphic,    QAccessible::Separator, QAccessible::Border,
                                                  QAccessible::Whitespace, QAccessible::Grouping};
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        collectMisread(child, faults, inControl || !holdsOthers(role));
        auto *item = qobject_cast<QQuickItem *>(child->object());
        if (!inControl && headingReadAsText(item, role))
            faults << describe({role, child->text(QAccessible::Name), {}})
                    + QStringLiteral(" is drawn as a heading but does not read as one");
        if (!item || !(controls.contains(role) || item->activeFocusOnTab()))
            continue;
        const QAccessible::State state = child->state();
        const QString name = describe({role, child->text(QAccessible::Name), {}});
        if (child->text(QAccessible::Name).trimmed().isEmpty())
            faults << name + QStringLiteral(" has no name");
        if (item->activeFocusOnTab() && mute.contains(role))
            faults << name + QStringLiteral(" is a Tab stop of no control's role");
        if (state.disabled == item->isEnabled())
            faults << name
                    + (item->isEnabled() ? QStringLiteral(" reads as disabled")
                                         : QStringLiteral(" is disabled but does not read so"));
        const bool choice = role == QAccessible::CheckBox || role == QAccessible::RadioButton;
        if (choice && !state.checkable)
            faults << name + QStringLiteral(" is a choice that does not read as one");
        if (const std::optional<bool> chosen = chosenFlag(item);
            state.checkable && chosen && *chosen != bool(state.checked))
            faults << name
                    + (*chosen ? QStringLiteral(" is chosen but does not read so")
                               : QStringLiteral(" reads as chosen but is not"));
        const bool takesText = item->inherits("QQuickTextInput") && !item->property("readOnly").toBool();
        if (takesText && role != QAccessible::EditableText)
            faults << name + QStringLiteral(" takes text but does not read as a field");
        if (item->property("echoMode").toInt() == 2 && !state.passwordEdit)  // TextInput.Password
            faults << name + QStringLiteral(" hides its entry but does not read as a password");
    }
}

}  // namespace detail

// What a screen reader would get wrong about the controls shown in the window
// (the nodes of a control's role and every Tab stop): a control without a
// name, a Tab stop of no control's role, a disabled state that is not the
// item's, a choice that does not read as checkable or whose checked state is
// not its own, a field that does not read as one, a hidden entry that does
// not read as a password; and a text drawn as a heading, on its own, that
// reads as plain text. Empty when there is nothing.
inline QStringList misreadControls(QQuickWindow *window)
{
    QStringList faults;
    if (QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window))
        detail::collectMisread(root, faults);
    return faults;
}

// The Tab stops shown under `root` that a screen reader does not find at all.
inline QStringList unreachableStops(QQuickItem *root)
{
    QStringList faults;
    if (!root->isVisible())
        return faults;
    if (root->activeFocusOnTab() && root->isEnabled() && !QAccessible::queryAccessibleInterface(root))
        faults << QString::fromLatin1(root->metaObject()->className()) + QStringLiteral(" \"") + root->objectName()
                + QStringLiteral("\" is a Tab stop no screen reader finds");
    for (QQuickItem *child : root->childItems())
        faults << unreachableStops(child);
    return faults;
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
