#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QUrl>
#include <QtQml/qqml.h>
#include <memory>

namespace tovik {

// Asks the viewer for one playlist file. The page's file dialog answers
// through picked, cancelled or unavailable; tests give a path of their own.
class FilePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    ~FilePicker() override;

    // The chosen file's path, "" when the viewer cancelled; fails with
    // FileSystemError when no dialog could open.
    virtual QFuture<QString> pickPlaylistFile();

    Q_INVOKABLE void picked(const QUrl &file);
    Q_INVOKABLE void cancelled();
    // The dialog did not show.
    Q_INVOKABLE void unavailable();

signals:
    void dialogRequested();

private:
    void answer(const QString &path);

    std::unique_ptr<QPromise<QString>> m_waiting;
};

}  // namespace tovik
