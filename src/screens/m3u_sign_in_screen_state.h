#pragma once

#include "screens/sign_in_form_state.h"

namespace tovik {

class FilePicker;

// The M3U sign-in page: a playlist from an address or from a file, accepted
// once it holds a stream, then saved as the active account.
class M3uSignInScreenState : public tovik::SignInFormState {  // qualified so the QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fileMode READ fileMode WRITE setFileMode NOTIFY changed)
    Q_PROPERTY(QString chosenPath READ chosenPath NOTIFY changed)
    Q_PROPERTY(tovik::FilePicker *filePicker READ filePicker WRITE setFilePicker NOTIFY changed)

public:
    explicit M3uSignInScreenState(QObject *parent = nullptr);
    M3uSignInScreenState(SignInService &service, SignInPages *pages, QObject *parent = nullptr);

    bool fileMode() const { return m_fileMode; }
    void setFileMode(bool fileMode);
    QString chosenPath() const { return m_chosenPath; }
    FilePicker *filePicker() const { return m_picker; }
    void setFilePicker(FilePicker *picker);

    Q_INVOKABLE void pickFile();
    // The address counts in address mode only, the chosen file in file mode.
    Q_INVOKABLE void submit(const QString &name, const QString &address);

private:
    bool m_fileMode = true;
    QString m_chosenPath;
    FilePicker *m_picker = nullptr;
};

}  // namespace tovik
