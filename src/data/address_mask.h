#pragma once

#include "core/secret_finder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace tovik {

// Hides an account's own secrets in the addresses written to the catalogue
// cache and puts them back on reading (SecretFinder: every form has a mark of
// its own, so a read gives back the address as it was written). Every other
// part of an address stays as it is. Addresses are UTF-8, as the catalogue
// store holds them.
class AddressMask {
public:
    explicit AddressMask(const AccountSecrets &secrets);

    QByteArray masked(QByteArrayView url) const;
    // Nothing when the address holds a mark this account has no value for.
    std::optional<QByteArray> unmasked(QByteArrayView url) const;

    QString masked(QStringView url) const { return QString::fromUtf8(masked(QByteArrayView(url.toUtf8()))); }
    std::optional<QString> unmasked(QStringView url) const;

    // Files written while any two segments after a kind word were taken for
    // credentials hold this mark where the segments were nobody's secret.
    static bool holdsGuessedMark(QByteArrayView url);

private:
    using Form = SecretFinder::Form;

    const Form *formMarked(QByteArrayView mark) const;
    // Every mark replaced form after form, as the marks were first read back.
    std::optional<QByteArray> unmaskedInTurn(QByteArrayView url) const;

    SecretFinder m_finder;
    qsizetype m_longestText = 0;
    bool m_textHasTilde = false;  // a value whose text could make a mark of its own
};

}  // namespace tovik
