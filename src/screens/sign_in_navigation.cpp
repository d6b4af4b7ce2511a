#include "screens/sign_in_navigation.h"

#include "core/errors.h"
#include "data/profile.h"
#include "screens/sign_in_pages.h"

namespace tovik {

inline constexpr QLatin1StringView kAccountsRoute{"accounts"};

SignInNavigation::SignInNavigation(QObject *parent) : QObject(parent) {}

SignInNavigation::SignInNavigation(SignInPages *pages, QObject *parent) : QObject(parent), m_pages(pages) {}

SignInPages *SignInNavigation::pages() const
{
    return m_pages ? m_pages : SignInPages::shared();
}

void SignInNavigation::back()
{
    if (SignInPages *stack = pages())
        stack->close(QVariant());
}

void SignInNavigation::pickNewAccount()
{
    SignInPages *stack = pages();
    if (!stack)
        return;
    endUnwatched(stack->push(kAccountsRoute, {}).then(this, [stack](const QVariant &result) {
        if (result.metaType() == QMetaType::fromType<Profile>())
            stack->close(result);
    }));
}

}  // namespace tovik
