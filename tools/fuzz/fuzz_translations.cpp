#include "one_input.h"

#include "core/translator.h"

#include <QFileInfo>

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    Translator::setAssetsDirectory(QFileInfo(inputFile(bytes, QStringLiteral("tr.json"))).absolutePath());
    loadTranslationAsset(QStringLiteral("tr"));
}
