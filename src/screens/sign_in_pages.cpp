#include "screens/sign_in_pages.h"

namespace tovik {

namespace {
SignInPages *installedPages = nullptr;
}

SignInPages *SignInPages::shared()
{
    return installedPages;
}

void SignInPages::install(SignInPages *pages)
{
    installedPages = pages;
}

}  // namespace tovik
