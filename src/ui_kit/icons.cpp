/*
 * Builds the icons as SVG text. Shape data goes through a filled or a stroked wrapper, both
 * resting on svgRoot(), and the colour is either written in as hex or left as a placeholder. Text
 * with the ambient placeholder has to pass through resolveAmbientColor() before it is drawn. The
 * table at the end ties icon names to their builder functions, and a lookup by name returns an
 * entry of it.
 */
#include "ui_kit/icons.h"

#include "ui_kit/brand_colors.h"

#include <QLocale>

namespace tovik {

namespace {

const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
// Stands where a colour belongs and is replaced by plain text search, so the word must not occur
// elsewhere in a document. Several icon bodies below spell it out, so a change here has to be made
// there too.
const QString kAmbient = QStringLiteral("CURRENT");
// sectionDocument() writes this word out in its own literal; the two have to match or
// sectionIcon() leaves the fill unresolved.
const QString kBody = QStringLiteral("BODY");

// `extraAttributes` is empty or begins with a space, since it follows a closing quote directly.
// The single arg() call fills the places in one pass, so a percent sign inside the content is not
// taken for another place.
QString svgRoot(const QString &viewBox, const QString &extraAttributes, const QString &content)
{
    return QStringLiteral("<svg viewBox=\"%1\" xmlns=\"%2\"%3>%4</svg>")
        .arg(viewBox, kSvgNamespace, extraAttributes, content);
}

// A bar in the data starts a new path element. Within one element the even-odd rule turns an area
// covered twice into a hole, so shapes that overlap without cutting each other need a bar between
// them. Data without a bar gives one element.
QString filledPaths(const QString &paths, const QString &fill)
{
    QString elements;
    for (const QString &piece : paths.split(QLatin1Char('|')))
        elements += QStringLiteral("<path fill=\"%1\" fill-rule=\"evenodd\" d=\"%2\"/>").arg(fill, piece);
    return svgRoot(QStringLiteral("0 0 24 24"), QString(), elements);
}

// The settings on the root are inherited by the body, whose elements can override them with
// attributes of their own, as the pause bars do with their fill and stroke.
QString strokeRoot(const QString &viewBox, const QString &stroke, const QString &body)
{
    return svgRoot(viewBox,
                   QStringLiteral(" fill=\"none\" stroke=\"%1\" stroke-width=\"2\" stroke-linecap=\"round\""
                                  " stroke-linejoin=\"round\"")
                       .arg(stroke),
                   body);
}

// Path data of the filled icons, in a 24-unit box.
namespace paths {

// The second subpath lies inside the first and becomes the screen's hole. The stand's parts only
// touch their neighbours, at y 17 and 19, so they stay solid.
const QString live = QStringLiteral(
    "M4.5 3.5H19.5A2.5 2.5 0 0 1 22 6V14.5A2.5 2.5 0 0 1 19.5 17H4.5A2.5 2.5 0 0 1 2 14.5V6A2.5 2.5 0 0 1 4.5 3.5Z"
    "M5 5.5H19A1 1 0 0 1 20 6.5V14A1 1 0 0 1 19 15H5A1 1 0 0 1 4 14V6.5A1 1 0 0 1 5 5.5Z"
    "M10.5 17H13.5V19H10.5Z"
    "M7 19H17A1 1 0 0 1 17 21H7A1 1 0 0 1 7 19Z");
const QString movies =
    QStringLiteral("M2.6 6.2L7.5 5.16L6.7 8.26L3.2 9Z"
                   "M9.5 4.74L13.5 3.89L12.7 6.99L8.7 7.84Z"
                   "M15.5 3.47L19.6 2.6L20.2 5.4L14.7 6.57Z"
                   "M5 10H19A2 2 0 0 1 21 12V18.5A2 2 0 0 1 19 20.5H5A2 2 0 0 1 3 18.5V12A2 2 0 0 1 5 10Z"
                   "M10.4 12.6L15.2 15.25L10.4 17.9Z");
// Each dot is two half circles, from x 6.4 to 8.6 and back with radius 1.1, because an SVG arc
// that ends where it starts draws nothing.
const QString series =
    QStringLiteral("M6 3.5H18A3 3 0 0 1 21 6.5V17.5A3 3 0 0 1 18 20.5H6A3 3 0 0 1 3 17.5V6.5A3 3 0 0 1 6 3.5Z"
                   "M6.4 8A1.1 1.1 0 1 0 8.6 8A1.1 1.1 0 1 0 6.4 8Z"
                   "M11 7H16.5A1 1 0 0 1 16.5 9H11A1 1 0 0 1 11 7Z"
                   "M6.4 12A1.1 1.1 0 1 0 8.6 12A1.1 1.1 0 1 0 6.4 12Z"
                   "M11 11H16.5A1 1 0 0 1 16.5 13H11A1 1 0 0 1 11 11Z"
                   "M6.4 16A1.1 1.1 0 1 0 8.6 16A1.1 1.1 0 1 0 6.4 16Z"
                   "M11 15H16.5A1 1 0 0 1 16.5 17H11A1 1 0 0 1 11 15Z");
// The last subpath, a circle of radius 3.2 round (12, 12), is cut out of the toothed outline.
const QString gear = QStringLiteral(
    "M10.68 4.52L11.13 2.04L12.87 2.04L13.32 4.52L14.6 4.86L16.23 2.94L17.74 3.81L16.89 6.18L17.82 7.11"
    "L20.19 6.26L21.06 7.77L19.14 9.4L19.48 10.68L21.96 11.13L21.96 12.87L19.48 13.32L19.14 14.6L21.06 16.23"
    "L20.19 17.74L17.82 16.89L16.89 17.82L17.74 20.19L16.23 21.06L14.6 19.14L13.32 19.48L12.87 21.96"
    "L11.13 21.96L10.68 19.48L9.4 19.14L7.77 21.06L6.26 20.19L7.11 17.82L6.18 16.89L3.81 17.74L2.94 16.23"
    "L4.86 14.6L4.52 13.32L2.04 12.87L2.04 11.13L4.52 10.68L4.86 9.4L2.94 7.77L3.81 6.26L6.18 7.11L7.11 6.18"
    "L6.26 3.81L7.77 2.94L9.4 4.86Z"
    "M15.2 12A3.2 3.2 0 1 0 8.8 12A3.2 3.2 0 1 0 15.2 12Z");
const QString brandTile = QStringLiteral(
    "M7.8 2H16.2A5.8 5.8 0 0 1 22 7.8V16.2A5.8 5.8 0 0 1 16.2 22H7.8A5.8 5.8 0 0 1 2 16.2V7.8A5.8 5.8 0 0 1 7.8 2Z"
    "M9.6 16.3L16.6 12L9.6 7.7Z");
// The arrowhead overlaps the start of the ring, so the bar gives it its own element; in one path
// the overlap would be a hole.
const QString refresh =
    QStringLiteral("M12 3.9A8.1 8.1 0 1 1 4.99 7.95L7.76 9.55A4.9 4.9 0 1 0 12 7.1Z|M12 2.2L17.7 5.5L12 8.8Z");
const QString heart = QStringLiteral(
    "M12 20.6C11.6 20.6 11.2 20.45 10.9 20.2C6.2 16.2 2.6 13 2.6 8.9C2.6 5.8 5 3.4 8 3.4C9.7 3.4 11.1 4.2 12 5.5"
    "C12.9 4.2 14.3 3.4 16 3.4C19 3.4 21.4 5.8 21.4 8.9C21.4 13 17.8 16.2 13.1 20.2C12.8 20.45 12.4 20.6 12 20.6Z");
// The heart scaled by 0.7 about (12, 11.6): x 2.6 becomes 12 - 9.4 * 0.7 = 5.42. Joined to the
// heart in one path it leaves only the rim, so a change to the heart's shape needs a new hole.
const QString heartHole = QStringLiteral(
    "M12 17.9C11.72 17.9 11.44 17.79 11.23 17.62C7.94 14.82 5.42 12.58 5.42 9.71C5.42 7.54 7.1 5.86 9.2 5.86"
    "C10.39 5.86 11.37 6.42 12 7.33C12.63 6.42 13.61 5.86 14.8 5.86C16.9 5.86 18.58 7.54 18.58 9.71"
    "C18.58 12.58 16.06 14.82 12.77 17.62C12.56 17.79 12.28 17.9 12 17.9Z");
// The last two subpaths are slots inside the bin's body and are cut out of it.
const QString trash = QStringLiteral("M5 5H19A1 1 0 0 1 19 7H5A1 1 0 0 1 5 5Z"
                                     "M9.5 5V4A1.2 1.2 0 0 1 10.7 2.8H13.3A1.2 1.2 0 0 1 14.5 4V5Z"
                                     "M5.5 8.5H18.5L17.4 19.6A2 2 0 0 1 15.4 21.4H8.6A2 2 0 0 1 6.6 19.6Z"
                                     "M9.4 11.2A0.7 0.7 0 0 1 10.8 11.2V17.8A0.7 0.7 0 0 1 9.4 17.8Z"
                                     "M13.2 11.2A0.7 0.7 0 0 1 14.6 11.2V17.8A0.7 0.7 0 0 1 13.2 17.8Z");
const QString back = QStringLiteral(
    "M14.05 4.05L6.09 12L14.05 19.95A1.35 1.35 0 0 0 15.95 18.05L9.91 12L15.95 5.95A1.35 1.35 0 0 0 14.05 4.05Z");
const QString close =
    QStringLiteral("M12 10.3L17.15 5.15A1.2 1.2 0 0 1 18.85 6.85L13.7 12L18.85 17.15A1.2 1.2 0 0 1 17.15 18.85L12 13.7"
                   "L6.85 18.85A1.2 1.2 0 0 1 5.15 17.15L10.3 12L5.15 6.85A1.2 1.2 0 0 1 6.85 5.15Z");
const QString tv = QStringLiteral(
    "M4.5 4H19.5A2.5 2.5 0 0 1 22 6.5V14.5A2.5 2.5 0 0 1 19.5 17H4.5A2.5 2.5 0 0 1 2 14.5V6.5A2.5 2.5 0 0 1 4.5 4Z"
    "M10 7.8L15.2 10.5L10 13.2Z"
    "M11 17H13V19.2H11Z"
    "M8 19.2H16A0.9 0.9 0 0 1 16 21H8A0.9 0.9 0 0 1 8 19.2Z");
const QString chevronDown = QStringLiteral(
    "M19.95 9.95L12 17.91L4.05 9.95A1.35 1.35 0 0 1 5.95 8.05L12 14.09L18.05 8.05A1.35 1.35 0 0 1 19.95 9.95Z");
// The back arrow mirrored, each x taken from 24: its tip at 6.09 comes to 17.91. chevronDown is
// this shape with x and y swapped.
const QString chevronRight = QStringLiteral(
    "M9.95 4.05L17.91 12L9.95 19.95A1.35 1.35 0 0 1 8.05 18.05L14.09 12L8.05 5.95A1.35 1.35 0 0 1 9.95 4.05Z");

}  // namespace paths

// Unlike filledPaths(), this does not split at bars, so a section's shape has to be a single path.
QString sectionDocument(const QString &pathData)
{
    return svgRoot(QStringLiteral("0 0 24 24"), QString(),
                   QStringLiteral("<path fill=\"BODY\" fill-rule=\"evenodd\" d=\"%1\"/>").arg(pathData));
}

QString sectionPaths(const QString &key)
{
    if (key == QLatin1String("live"))
        return paths::live;
    if (key == QLatin1String("movies"))
        return paths::movies;
    if (key == QLatin1String("series"))
        return paths::series;
    if (key == QLatin1String("settings"))
        return paths::gear;
    // An unknown key gets this tile, so a section is never without an icon.
    return paths::brandTile;
}

}  // namespace

QString colorToHex(const QColor &color)
{
    // The mask drops the alpha, so a half-transparent colour comes out opaque. The width of 6
    // keeps leading zeros: pure blue gives #0000ff.
    return QStringLiteral("#%1").arg(color.rgba() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString pathIcon(const QString &paths, const QColor &color)
{
    return filledPaths(paths, colorToHex(color));
}

QString themedPathIcon(const QString &paths)
{
    return filledPaths(paths, kAmbient);
}

QString themedStrokeIcon(const QString &body)
{
    return strokeRoot(QStringLiteral("0 0 24 24"), kAmbient, body);
}

QString strokeWidthText(double width)
{
    // The shortest digits that read back as the same number. A whole number then gets a decimal
    // part: 2 gives 2.0, while 1.8 stays as it is, and so does text with an exponent.
    QString text = QString::number(width, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

// Puts the stroke settings right after the first opening svg tag name. That tag must not carry
// them already, since a repeated attribute makes the XML malformed. Text without such a tag comes
// back unchanged.
QString strokeSvgIcon(const QString &document, const QColor &color, double strokeWidth)
{
    const QString root = QStringLiteral("<svg ");
    const qsizetype at = document.indexOf(root);
    if (at < 0)
        return document;
    const QString attributes = QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\""
                                              " stroke-linejoin=\"round\" ")
                                   .arg(colorToHex(color), strokeWidthText(strokeWidth));
    QString text = document;
    text.insert(at + root.size(), attributes);
    return text;
}

// Bodies for this wrapper use a 32-unit box instead of 24, and the white is fixed, so the ambient
// colour does not reach them.
QString settingsStrokeIcon(const QString &body)
{
    return strokeRoot(QStringLiteral("0 0 32 32"), QStringLiteral("#FFFFFF"), body);
}

QString sectionIcon(const QString &key)
{
    QString document = sectionDocument(sectionPaths(key));
    // The accent colour goes in here, so a section icon needs no later colour step.
    return document.replace(kBody, colorToHex(QColor::fromRgba(brand::accent)));
}

QString resolveAmbientColor(const QString &document, const QColor &ambient)
{
    QString text = document;
    // An invalid colour counts as white. Text without the placeholder passes through unchanged, so
    // icons with a fixed colour can take this step as well.
    return text.replace(kAmbient, colorToHex(ambient.isValid() ? ambient : QColor(Qt::white)));
}

QString refreshIcon()
{
    return pathIcon(paths::refresh, Qt::white);
}
QString heartOutlineIcon()
{
    return pathIcon(paths::heart + paths::heartHole, Qt::white);
}
QString heartFilledIcon()
{
    // The constant has its alpha first, so the fill is written as #ff1f3d.
    return pathIcon(paths::heart, QColor::fromRgba(0xFFFF1F3D));
}
QString trashIcon()
{
    return pathIcon(paths::trash, Qt::white);
}
QString backIcon()
{
    return pathIcon(paths::back, Qt::white);
}
QString closeIcon()
{
    return themedPathIcon(paths::close);
}
QString tvIcon()
{
    return themedPathIcon(paths::tv);
}
QString chevronDownIcon()
{
    return themedPathIcon(paths::chevronDown);
}
QString chevronIcon()
{
    return themedPathIcon(paths::chevronRight);
}

QString pauseIcon()
{
    // The root asks for an outline and no fill; each bar reverses both.
    return themedStrokeIcon(QStringLiteral(
        "<rect x=\"7.2\" y=\"5.4\" width=\"3.6\" height=\"13.2\" rx=\"1.7\" fill=\"CURRENT\" stroke=\"none\"/>"
        "<rect x=\"13.2\" y=\"5.4\" width=\"3.6\" height=\"13.2\" rx=\"1.7\" fill=\"CURRENT\" stroke=\"none\"/>"));
}

QString playIcon()
{
    // The stroke has the fill's colour: 1.8 wide with round joins, it softens the corners and
    // widens the triangle by 0.9 on each side.
    return themedStrokeIcon(
        QStringLiteral("<path d=\"M8 5.6 18.4 12 8 18.4Z\" fill=\"CURRENT\" stroke-width=\"1.8\"/>"));
}

QString multiViewIcon()
{
    // Squares of 7 at 3.6 and 13.4 leave a gap of 2.8 and end at 20.4, so the margin is 3.6 on
    // both sides.
    QString squares;
    for (const char *corner :
         {"x=\"3.6\" y=\"3.6\"", "x=\"13.4\" y=\"3.6\"", "x=\"3.6\" y=\"13.4\"", "x=\"13.4\" y=\"13.4\""})
        squares += QStringLiteral("<rect %1 width=\"7\" height=\"7\" rx=\"2\" fill=\"CURRENT\" stroke=\"none\"/>")
                       .arg(QLatin1String(corner));
    return themedStrokeIcon(squares);
}

QString searchIcon()
{
    // The handle starts about 7.07 from the lens's centre, just past the radius of 6.5; the 2-wide
    // stroke closes that gap.
    return themedStrokeIcon(
        QStringLiteral("<circle cx=\"10.5\" cy=\"10.5\" r=\"6.5\"/><path d=\"m15.5 15.5 4.5 4.5\"/>"));
}

QString strokeBackIcon()
{
    return themedStrokeIcon(QStringLiteral("<path d=\"M15 5 8 12l7 7\"/>"));
}

QString playCircleIcon()
{
    return themedStrokeIcon(
        QStringLiteral("<circle cx=\"12\" cy=\"12\" r=\"8.4\"/>"
                       "<path d=\"M10.2 8.6 15.4 12 10.2 15.4Z\" fill=\"CURRENT\" stroke-width=\"1.5\"/>"));
}

QString shieldCheckIcon(const QColor &color)
{
    const QString document = svgRoot(QStringLiteral("0 0 32 32"), QString(),
                                     QStringLiteral("<path d=\"M16 3l11 4v9c0 7-5 11-11 13C10 27 5 23 5 16V7z\"/>"
                                                    "<path d=\"M11 16.5l3.5 3.5L21 13\"/>"));
    return strokeSvgIcon(document, color, 1.8);
}

QString broomIcon()
{
    return settingsStrokeIcon(QStringLiteral(
        "<path d=\"M20 4l8 8\"/><path d=\"M18 10l4 4\"/><path d=\"M18 14l-8 8-6 6h10l8-8z\"/><path d=\"M12 20l4 4\"/>"));
}

QString trashOutlineIcon()
{
    return settingsStrokeIcon(QStringLiteral(
        "<path d=\"M6 9h20\"/><path d=\"M12 9V6h8v3\"/><path d=\"M9 9l1.4 17h11.2L23 9\"/><path d=\"M14 14v8M18 14v8\"/>"));
}

QString appIconGlyph()
{
    const QString document =
        svgRoot(QStringLiteral("0 0 24 24"), QString(),
                QStringLiteral("<rect x=\"2.6\" y=\"2.6\" width=\"18.8\" height=\"18.8\" rx=\"5.6\"/>"
                               "<path d=\"M9.9 8.2 16.2 12 9.9 15.8Z\"/>"));
    return strokeSvgIcon(document, QColor::fromRgba(brand::gold), 2.0);
}

// Built on the first call and kept until the program ends, so pointers to its entries stay valid.
// An entry holds the builder function, not its text, so listing an icon does not build it.
const QList<NamedIcon> &namedIcons()
{
    // Icons whose users give no size are drawn at 24, the size of their box.
    static const QList<NamedIcon> icons = {
        {"refresh", refreshIcon, 25, false},
        {"heartOutline", heartOutlineIcon, 24, false},
        {"heartFilled", heartFilledIcon, 24, false},
        {"trash", trashIcon, 24, false},
        {"back", backIcon, 24, true},
        {"close", closeIcon, 24, false},
        {"tv", tvIcon, 24, false},
        {"chevronDown", chevronDownIcon, 24, false},
        {"chevron", chevronIcon, 24, false},
        {"pause", pauseIcon, 24, false},
        {"play", playIcon, 24, false},
        {"multiView", multiViewIcon, 24, false},
        {"search", searchIcon, 24, false},
        {"strokeBack", strokeBackIcon, 24, true},
        {"playCircle", playCircleIcon, 24, false},
        {"broom", broomIcon, 34, false},
        {"trashOutline", trashOutlineIcon, 26, false},
    };
    return icons;
}

// Compares exactly, case included: "close" is found, "Close" is not. The result points into the
// static list, so the caller does not own it, and an unknown name gives null.
const NamedIcon *findNamedIcon(const QString &name)
{
    for (const NamedIcon &icon : namedIcons()) {
        if (name == QLatin1String(icon.name))
            return &icon;
    }
    return nullptr;
}

}  // namespace tovik
