/*
 * Holds the two component lists behind the licence pages and reads the licence texts they point
 * to. Each list is built on its first request and shared by reference from then on. An entry
 * carries resource paths, not texts; a caller passes each path to licenceText to get the words.
 */
#include "settings_pages/open_source_components.h"

#include <QFile>

namespace tovik {

namespace {

// These paths are copied into the lists on first use, so neither list may be requested from
// another file's static initialiser: the paths might not be constructed yet, and the list would
// keep them empty.
const QString kLgpl21 = QStringLiteral(":/assets/licenses/LGPL-2.1.txt");
const QString kLgpl3 = QStringLiteral(":/assets/licenses/LGPL-3.0.txt");
const QString kGpl2 = QStringLiteral(":/assets/licenses/GPL-2.0.txt");
const QString kGpl3 = QStringLiteral(":/assets/licenses/GPL-3.0.txt");
const QString kApache2 = QStringLiteral(":/assets/licenses/Apache-2.0.txt");
const QString kKeychain = QStringLiteral(":/assets/licenses/BSD-2-Clause-QtKeychain.txt");
const QString kOfl = QStringLiteral(":/tovik/fonts/OFL.txt");

}  // namespace

const QList<OpenSourceComponent> &playbackComponents()
{
    // The media engine is loaded at run time; the system's packages build it
    // with GPL parts, so both licences apply.
    static const QList<OpenSourceComponent> components = {
        {QStringLiteral("mpv / libmpv"),
         QStringLiteral("LGPL-2.1-or-later / GPL-3.0-or-later"),
         QStringLiteral("licenses_library_decodes_streams_draws_them"),
         {kLgpl21, kGpl3}},
        {QStringLiteral("FFmpeg"),
         QStringLiteral("LGPL-2.1-or-later / GPL-2.0-or-later"),
         QStringLiteral("licenses_parts_decode_audio_video_formats"),
         {kLgpl21, kGpl2}},
    };
    return components;
}

const QList<OpenSourceComponent> &applicationComponents()
{
    // LGPL 3.0 is written as additions to GPL 3.0, so Qt's entry needs both texts although its
    // licence field names one.
    static const QList<OpenSourceComponent> components = {
        {QStringLiteral("Qt 6 (Quick, Network, SVG, Qt 5 Compatibility)"),
         QStringLiteral("LGPL-3.0-only"),
         QStringLiteral("licenses_interface_written_these"),
         {kLgpl3, kGpl3}},
        {QStringLiteral("QtKeychain"),
         QStringLiteral("BSD-2-Clause"),
         QStringLiteral("licenses_keeps_passwords_windows_credential_store"),
         {kKeychain}},
        {QStringLiteral("simdjson"),
         QStringLiteral("Apache-2.0"),
         QStringLiteral("licenses_reads_provider_answers"),
         {kApache2}},
        {QStringLiteral("Michroma"),
         QStringLiteral("SIL OFL 1.1"),
         QStringLiteral("licenses_typeface_app_s_name_set"),
         {kOfl}},
    };
    return components;
}

QString licenceText(const QString &file)
{
    QFile text(file);
    // A file that cannot be opened gives the same empty text as an empty file.
    if (!text.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(text.readAll());
}

}  // namespace tovik
