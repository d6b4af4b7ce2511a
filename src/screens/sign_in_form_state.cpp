#include "screens/sign_in_form_state.h"

#include "core/errors.h"
#include "screens/sign_in_pages.h"
#include "screens/sign_in_service.h"

namespace tovik {

SignInFormState::SignInFormState(QObject *parent)
    : QObject(parent), m_ownService(std::make_unique<SignInService>()), m_service(m_ownService.get()),
      m_pages(SignInPages::shared())
{}

SignInFormState::SignInFormState(SignInService &service, SignInPages *pages, QObject *parent)
    : QObject(parent), m_service(&service), m_pages(pages)
{}

SignInFormState::~SignInFormState()
{
    // A check still running is dropped; a save already reached stays done.
    m_service->closeApiClient();
}

void SignInFormState::run(const std::function<QFuture<Profile>()> &start)
{
    if (m_busy)
        return;
    m_busy = true;
    m_errorText.clear();
    emit changed();
    // The context ends the chain once the page has gone.
    endUnwatched(start().then(this, [this](QFuture<Profile> done) {
        m_busy = false;
        try {
            const Profile profile = done.result();
            emit changed();
            if (m_pages)
                m_pages->close(QVariant::fromValue(profile));
        } catch (...) {
            showError(reportError(std::current_exception()));
        }
    }));
}

void SignInFormState::showError(const QString &text)
{
    m_errorText = text;
    emit changed();
}

}  // namespace tovik
