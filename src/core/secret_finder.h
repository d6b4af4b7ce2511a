#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace tovik {

// The texts an account keeps secret, as the viewer typed them (decoded).
struct AccountSecrets {
    QStringList names;
    QStringList passwords;

    bool operator==(const AccountSecrets &) const = default;
};

// Finds an account's own secrets in a text (an address, a message), in every
// form an address carries them: as typed, percent-encoded as a component or
// in full, form-encoded, escapes in upper or lower case. A form counts only as
// a whole word: no letter or digit right before or after it. Texts are UTF-8.
class SecretFinder {
public:
    struct Form {
        QByteArray text;
        QByteArray mark;  // one per form, so a mark gives back the exact text
        bool secret;  // a password rather than a user name
    };
    enum class Marks {
        exact,  // each form's own mark
        byKind,  // "~account~" or "~secret~"
    };

    SecretFinder() = default;
    explicit SecretFinder(const AccountSecrets &secrets);

    bool isEmpty() const { return m_forms.isEmpty(); }
    // Longest text first.
    const QList<Form> &forms() const { return m_forms; }
    // The form standing at `at`; null when none.
    const Form *formAt(QByteArrayView text, qsizetype at) const;
    QByteArray masked(QByteArrayView text, Marks marks) const;

private:
    QList<Form> m_forms;
};

}  // namespace tovik
