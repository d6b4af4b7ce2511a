#include "screens/sign_in_pages.h"

namespace tovik {

namespace {
SignInPages *installed = nullptr;
}

SignInPages *SignInPages::shared()
{
    return installed;
}

void SignInPages::install(SignInPages *pages)
{
    installed = pages;
}

}  // namespace tovik
