#pragma once

#include "core/parental_lock.h"
#include <QFuture>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>
#include <optional>

class QQuickItem;

namespace tovik {

class SettingsService;

// True when a PIN is stored and the entry is exactly that PIN; an empty
// stored PIN, or one the secure store could not give, matches nothing.
bool pinMatches(const SettingsService &settings, const QString &entry);
bool pinMatches(const QString &entry);

// The PIN prompt: checks the entry against the stored PIN.
class ParentalPinState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // Whether the right PIN unlocks the parental filter for the rest of the run.
    Q_PROPERTY(bool unlocksRun MEMBER m_unlocksRun)
    QML_ELEMENT

public:
    using QObject::QObject;

    QString text() const { return m_text; }
    QString error() const { return m_error; }
    // Every change of the field; the fourth character checks at once.
    Q_INVOKABLE void edited(const QString &text);
    // OK and Enter.
    Q_INVOKABLE void check();

signals:
    void textChanged();
    void errorChanged();
    void accepted();

private:
    QString m_text;
    QString m_error;
    bool m_unlocksRun = true;
};

// The choice of a new PIN: typed twice, four characters.
class SetPinState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString first READ first NOTIFY firstChanged)
    Q_PROPERTY(QString repeat READ repeat NOTIFY repeatChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    QML_ELEMENT

public:
    using QObject::QObject;

    QString first() const { return m_first; }
    QString repeat() const { return m_repeat; }
    QString error() const { return m_error; }
    // The first field has no submit action: nothing is checked from it.
    Q_INVOKABLE void editedFirst(const QString &text);
    // The fourth character of the repeat checks at once.
    Q_INVOKABLE void editedRepeat(const QString &text);
    // Save and Enter in the repeat field.
    Q_INVOKABLE void check();

signals:
    void firstChanged();
    void repeatChanged();
    void errorChanged();
    void chosen(const QString &pin);

private:
    void setError(const QString &error);

    QString m_first;
    QString m_repeat;
    QString m_error;
};

// What a right PIN does besides answering: a locked category's prompt unlocks
// the parental filter for the rest of the run; a protected setting's check
// allows that one change only.
enum class PinEntry { unlocksRun, checksOnly };

// Shows the PIN prompt over `screen`; true only when the stored PIN was entered.
// Cancel, Escape, a tap outside or a screen that goes away give false.
QFuture<bool> askParentalPin(QQuickItem *screen, const QString &title, PinEntry entry);
// Shows the set-PIN dialog; the new PIN, or none when the viewer cancelled.
// Stores nothing.
QFuture<std::optional<QString>> showSetPinDialog(QQuickItem *screen);

// The dialogs and the flag for QML:
//     ParentalPin.askParentalPin(page, title, function(ok) { ... })
class ParentalPin : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool parentalUnlocked READ parentalUnlocked WRITE setParentalUnlocked NOTIFY parentalUnlockedChanged)
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ParentalPin(QObject *parent = nullptr);

    bool parentalUnlocked() const;
    void setParentalUnlocked(bool unlocked);
    Q_INVOKABLE bool pinMatches(const QString &entry) const;
    Q_INVOKABLE void askParentalPin(QQuickItem *screen, const QString &title, QJSValue callback);
    // The callback gets the PIN, or null when cancelled.
    Q_INVOKABLE void showSetPinDialog(QQuickItem *screen, QJSValue callback);

signals:
    void parentalUnlockedChanged();
};

}  // namespace tovik
