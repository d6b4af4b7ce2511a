#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QSet>
#include <QString>
#include <QTextLayout>

namespace tovik::test {

// The distinct characters of `text` that `font`, with the fallback fonts the
// system offers, can only draw as the missing-glyph box (glyph 0).
inline QString missingGlyphs(const QString &text, const QFont &font)
{
    QString missing;
    QSet<char32_t> seen;
    for (const char32_t c : text.toUcs4()) {
        if (seen.contains(c))
            continue;
        seen.insert(c);
        const QString one = QString::fromUcs4(&c, 1);
        QTextLayout layout(one, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns()) {
            if (run.glyphIndexes().contains(0))
                missing += one;
        }
    }
    return missing;
}

}  // namespace tovik::test
