#include "screens/file_picker.h"

#include "core/errors.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace tovik {

namespace {

// Qt's own file dialog, drawn where the system has none, lists the folder
// with this type; opened without it, it crashes inside Qt.
bool fileDialogListInstalled(QQmlEngine *engine)
{
    if (!engine)
        return false;
    QQmlComponent probe(engine);
    probe.setData("import Qt.labs.folderlistmodel\nFolderListModel {}\n", QUrl());
    return probe.isReady();
}

}  // namespace

FilePicker::~FilePicker()
{
    answer(QString());
}

QFuture<QString> FilePicker::pickPlaylistFile()
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&FilePicker::dialogRequested))
        || !fileDialogListInstalled(qmlEngine(this)))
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

void FilePicker::unavailable()
{
    if (!m_waiting)
        return;
    m_waiting->setException(std::make_exception_ptr(FileSystemError(QStringLiteral("the file dialog did not open"))));
    m_waiting->finish();
    m_waiting.reset();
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
