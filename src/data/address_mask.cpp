#include "data/address_mask.h"

#include <algorithm>

namespace tovik {

namespace {

const QByteArray kGuessedMark = QByteArrayLiteral("~hidden~");

}  // namespace

AddressMask::AddressMask(const AccountSecrets &secrets) : m_finder(secrets)
{
    for (const Form &form : m_finder.forms()) {
        m_longestText = std::max(m_longestText, form.text.size());
        m_textHasTilde = m_textHasTilde || form.text.contains('~');
    }
}

QByteArray AddressMask::masked(QByteArrayView url) const
{
    return m_finder.masked(url, SecretFinder::Marks::exact);
}

bool AddressMask::holdsGuessedMark(QByteArrayView url)
{
    return url.contains(kGuessedMark);
}

const AddressMask::Form *AddressMask::formMarked(QByteArrayView mark) const
{
    for (const Form &form : m_finder.forms()) {
        if (form.mark == mark)
            return &form;
    }
    return nullptr;
}

std::optional<QByteArray> AddressMask::unmaskedInTurn(QByteArrayView url) const
{
    QByteArray out = url.toByteArray();
    for (const Form &form : m_finder.forms())
        out.replace(form.mark, form.text);
    // A mark left over stands for a credential this account does not have.
    for (const QByteArrayView name : {"~account", "~secret"}) {
        if (out.contains(name))
            return std::nullopt;
    }
    return out;
}

std::optional<QByteArray> AddressMask::unmasked(QByteArrayView url) const
{
    qsizetype open = url.indexOf('~');
    if (open < 0)
        return url.toByteArray();
    if (m_textHasTilde)
        return unmaskedInTurn(url);
    // One pass over the marks. It gives what replacing form after form gives
    // as long as every tilde belongs to a known mark and each stretch between
    // two marks holds a character no mark name has: then no replacement can
    // join its neighbours into a mark. Anything else takes the slow way.
    QByteArray out;
    out.reserve(url.size() + 2 * m_longestText);
    qsizetype copied = 0;
    for (; open >= 0; open = url.indexOf('~', copied)) {
        const qsizetype close = url.indexOf('~', open + 1);
        const Form *form = close < 0 ? nullptr : formMarked(url.sliced(open, close + 1 - open));
        if (!form)
            return unmaskedInTurn(url);
        if (copied > 0) {
            const QByteArrayView between = url.sliced(copied, open - copied);
            const bool apart = std::any_of(between.cbegin(), between.cend(), [](char c) {
                return !((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
            });
            if (!apart)
                return unmaskedInTurn(url);
        }
        out.append(url.sliced(copied, open - copied));
        out.append(form->text);
        copied = close + 1;
    }
    out.append(url.sliced(copied));
    return out;
}

std::optional<QString> AddressMask::unmasked(QStringView url) const
{
    const std::optional<QByteArray> read = unmasked(QByteArrayView(url.toUtf8()));
    return read ? std::optional<QString>(QString::fromUtf8(*read)) : std::nullopt;
}

}  // namespace tovik
