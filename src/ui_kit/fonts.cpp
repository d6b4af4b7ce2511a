/*
 * Loads the font from the Qt resources; a negative id means failure.
 */
#include "ui_kit/fonts.h"

#include <QFontDatabase>
#include <QString>

namespace tovik {

bool registerUiKitFonts()
{
    return QFontDatabase::addApplicationFont(QStringLiteral(":/tovik/fonts/Michroma-Regular.ttf")) >= 0;
}

}  // namespace tovik
