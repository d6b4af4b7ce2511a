#include "screens/m3u_sign_in_screen_state.h"

#include "core/errors.h"
#include "core/translator.h"
#include "screens/file_picker.h"
#include "screens/sign_in_service.h"

namespace tovik {

M3uSignInScreenState::M3uSignInScreenState(QObject *parent) : SignInFormState(parent) {}

M3uSignInScreenState::M3uSignInScreenState(SignInService &service, SignInPages *pages, QObject *parent)
    : SignInFormState(service, pages, parent)
{}

void M3uSignInScreenState::setFileMode(bool fileMode)
{
    if (fileMode == m_fileMode)
        return;
    m_fileMode = fileMode;
    emit changed();
}

void M3uSignInScreenState::setFilePicker(FilePicker *picker)
{
    if (picker == m_picker)
        return;
    m_picker = picker;
    emit changed();
}

void M3uSignInScreenState::pickFile()
{
    QFuture<QString> pick = m_picker
        ? m_picker->pickPlaylistFile()
        : QtFuture::makeExceptionalFuture<QString>(FileSystemError(QStringLiteral("no file picker")));
    endUnwatched(pick.then(this, [this](QFuture<QString> done) {
        try {
            const QString path = done.result();
            if (path.isEmpty())
                return;
            m_chosenPath = path;
            showError(QString());
        } catch (...) {
            showError(tovik::tr(QStringLiteral("m3u_add_file_picker_would_not_open")));
        }
    }));
}

void M3uSignInScreenState::submit(const QString &name, const QString &address)
{
    if (m_fileMode)
        run([=, this] { return service().addM3uFileProfile(name, m_chosenPath); });
    else
        run([=, this] { return service().addM3uUrlProfile(name, address); });
}

}  // namespace tovik
