#include "screens/provider_code_sign_in_screen_state.h"

#include "core/translator.h"

namespace tovik {

void ProviderCodeSignInScreenState::submit(const QString &code)
{
    m_errorText = tovik::tr(code.trimmed().isEmpty() ? QStringLiteral("activation_enter_activation_code")
                                                     : QStringLiteral("activation_no_activation_server_set_up"));
    emit changed();
}

}  // namespace tovik
