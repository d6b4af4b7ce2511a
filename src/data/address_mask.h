#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tovik {

// Hides an account's user name and password in the addresses written to the
// catalogue cache and puts them back on reading. Each form a credential takes
// in an address (as written, percent-encoded, form-encoded) has a mark of its
// own, so a read gives back the address as it was written (escapes in upper case). The two segments
// after /live/, /movie/, /series/ and /timeshift/ are credentials whatever
// they hold: one the account does not know cannot be put back.
class AddressMask {
public:
    AddressMask(const QString &username, const QString &password);

    QString masked(const QString &url) const;
    // Nothing when the address held a credential of someone else.
    std::optional<QString> unmasked(const QString &url) const;

private:
    struct Form {
        QString text;
        QString mark;
        bool secret;
    };

    // The first form the text at `at` is, as a whole component; nothing when none.
    const Form *formAt(QStringView url, qsizetype at) const;
    const Form *formEqualTo(QStringView segment, bool secretFirst) const;
    void appendSegmentMarks(QString &out, QStringView url, qsizetype &at) const;
    const Form *formMarked(QStringView mark) const;
    // Every mark replaced form after form, as the marks were first read back.
    std::optional<QString> unmaskedInTurn(const QString &url) const;

    QList<Form> m_forms;  // longest text first
    qsizetype m_longestText = 0;
    bool m_textHasTilde = false;  // a value whose text could make a mark of its own
};

}  // namespace tovik
