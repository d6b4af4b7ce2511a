#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace tovik {

// Hides an account's user name and password in the addresses written to the
// catalogue cache and puts them back on reading. Each form a credential takes
// in an address (as written, percent-encoded, form-encoded) has a mark of its
// own, so a read gives back the address as it was written (escapes in upper case). The two segments
// after /live/, /movie/, /series/ and /timeshift/ are credentials whatever
// they hold: one the account does not know cannot be put back. Addresses are
// UTF-8, as the catalogue store holds them.
class AddressMask {
public:
    AddressMask(const QString &username, const QString &password);

    QByteArray masked(QByteArrayView url) const;
    // Nothing when the address held a credential of someone else.
    std::optional<QByteArray> unmasked(QByteArrayView url) const;

    QString masked(QStringView url) const { return QString::fromUtf8(masked(QByteArrayView(url.toUtf8()))); }
    std::optional<QString> unmasked(QStringView url) const;

private:
    struct Form {
        QByteArray text;
        QByteArray mark;
        bool secret;
    };

    // The first form the text at `at` is, as a whole component; nothing when none.
    const Form *formAt(QByteArrayView url, qsizetype at) const;
    const Form *formEqualTo(QByteArrayView segment, bool secretFirst) const;
    void appendSegmentMarks(QByteArray &out, QByteArrayView url, qsizetype &at) const;
    const Form *formMarked(QByteArrayView mark) const;
    // Every mark replaced form after form, as the marks were first read back.
    std::optional<QByteArray> unmaskedInTurn(QByteArrayView url) const;

    QList<Form> m_forms;  // longest text first
    qsizetype m_longestText = 0;
    bool m_textHasTilde = false;  // a value whose text could make a mark of its own
};

}  // namespace tovik
