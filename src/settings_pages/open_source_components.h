#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tovik {

// A component this build is made of, with its licence and the files of the
// licence texts shipped with the application.
struct OpenSourceComponent {
    QString name;
    QString licence;
    QString noteKey;  // empty: no note
    QStringList licenceFiles;  // resource paths
};

// The components of the playback section, then those of the application.
const QList<OpenSourceComponent> &playbackComponents();
const QList<OpenSourceComponent> &applicationComponents();

// The text of a shipped licence file; empty when it cannot be read.
QString licenceText(const QString &file);

}  // namespace tovik
