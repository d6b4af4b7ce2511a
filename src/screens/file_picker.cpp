#include "screens/file_picker.h"

#include "core/errors.h"

namespace tovik {

FilePicker::~FilePicker()
{
    answer(QString());
}

QFuture<QString> FilePicker::pickPlaylistFile()
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&FilePicker::dialogRequested)))
        return QtFuture::makeExceptionalFuture<QString>(FileSystemError(QStringLiteral("no file dialog")));
    // A second request while the dialog is open answers the first as cancelled.
    answer(QString());
    m_waiting = std::make_unique<QPromise<QString>>();
    m_waiting->start();
    QFuture<QString> future = m_waiting->future();
    emit dialogRequested();
    return future;
}

void FilePicker::picked(const QUrl &file)
{
    answer(file.isLocalFile() ? file.toLocalFile() : QString());
}

void FilePicker::cancelled()
{
    answer(QString());
}

void FilePicker::answer(const QString &path)
{
    if (!m_waiting)
        return;
    m_waiting->addResult(path);
    m_waiting->finish();
    m_waiting.reset();
}

}  // namespace tovik
