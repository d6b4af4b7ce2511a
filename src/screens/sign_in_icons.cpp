#include "screens/sign_in_icons.h"

#include "ui_kit/icons.h"

#include <QHash>

namespace tovik {

namespace {

const QHash<QString, QString> &bodies()
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("screen"),
         QStringLiteral("<rect x=\"3\" y=\"4\" width=\"18\" height=\"12\" rx=\"2\"/>"
                        "<path d=\"M12 16v4M8 20h8\"/>")},
        {QStringLiteral("dashes"),
         QStringLiteral("<path d=\"M3 6h5M11 6h3M17 6h4M3 10h3M9 10h6M18 10h3"
                        "M3 14h6M12 14h3M18 14h3M3 18h4M10 18h5M18 18h3\"/>")},
        {QStringLiteral("prompt"), QStringLiteral("<path d=\"m4 7 4 3-4 3\"/><path d=\"M11 7h9M11 12h9M11 17h9\"/>")},
        {QStringLiteral("deviceId"),
         QStringLiteral("<circle cx=\"12\" cy=\"12\" r=\"8.5\" stroke-dasharray=\"3 2.4\"/>"
                        "<circle cx=\"12\" cy=\"12\" r=\"1.3\" fill=\"CURRENT\"/>"
                        "<path d=\"m14 10 3-3\"/>")},
        {QStringLiteral("padlock"),
         QStringLiteral("<rect x=\"5\" y=\"10.5\" width=\"14\" height=\"10\" rx=\"2\"/>"
                        "<path d=\"M8 10.5V7.5a4 4 0 0 1 8 0v3\"/>")},
        {QStringLiteral("keyholeLock"),
         QStringLiteral("<rect x=\"5\" y=\"10.5\" width=\"14\" height=\"10\" rx=\"2\"/>"
                        "<path d=\"M8 10.5V7.5a4 4 0 0 1 8 0v3M12 14.5v2.5\"/>"
                        "<circle cx=\"12\" cy=\"14.3\" r=\"0.9\" fill=\"CURRENT\"/>")},
        {QStringLiteral("dots"),
         QStringLiteral("<circle cx=\"12\" cy=\"12\" r=\"8.5\"/>"
                        "<circle cx=\"12\" cy=\"8\" r=\"1\" fill=\"CURRENT\"/>"
                        "<circle cx=\"12\" cy=\"16\" r=\"1\" fill=\"CURRENT\"/>"
                        "<circle cx=\"8\" cy=\"12\" r=\"1\" fill=\"CURRENT\"/>"
                        "<circle cx=\"16\" cy=\"12\" r=\"1\" fill=\"CURRENT\"/>")},
        {QStringLiteral("download"),
         QStringLiteral("<circle cx=\"12\" cy=\"12\" r=\"8.5\" stroke-dasharray=\"3 2.4\"/>"
                        "<path d=\"M12 7.5v8M8.5 12.5 12 16l3.5-3.5\"/>")},
        {QStringLiteral("shieldPerson"),
         QStringLiteral("<path d=\"M12 3 5 6v5c0 4.5 3 8 7 10 4-2 7-5.5 7-10V6Z\"/>"
                        "<circle cx=\"12\" cy=\"10\" r=\"2.3\"/>"
                        "<path d=\"M8.5 16c.8-1.8 2-2.6 3.5-2.6s2.7.8 3.5 2.6\"/>")},
        {QStringLiteral("shieldTick"),
         QStringLiteral("<path d=\"M12 3 5 6v5c0 4.5 3 8 7 10 4-2 7-5.5 7-10V6Z\"/>"
                        "<path d=\"m9 12 2.2 2.2L15.5 10\"/>")},
        {QStringLiteral("person"),
         QStringLiteral("<circle cx=\"12\" cy=\"12\" r=\"9\"/><circle cx=\"12\" cy=\"10\" r=\"3\"/>"
                        "<path d=\"M6.5 18.5c1.2-2.3 3.1-3.5 5.5-3.5s4.3 1.2 5.5 3.5\"/>")},
        {QStringLiteral("link"),
         QStringLiteral("<path d=\"M10 14a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1 1\"/>"
                        "<path d=\"M14 10a4 4 0 0 0-5.7 0l-3 3a4 4 0 0 0 5.7 5.7l1-1\"/>")},
        {QStringLiteral("signIn"),
         QStringLiteral("<path d=\"M14 4h4a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2h-4\"/>"
                        "<path d=\"M4 12h11M11 8l4 4-4 4\"/>")},
        {QStringLiteral("addCircle"),
         QStringLiteral("<circle cx=\"12\" cy=\"12\" r=\"9\" fill=\"CURRENT\"/>"
                        "<path d=\"M12 8v8M8 12h8\" stroke=\"#151515\"/>")},
        {QStringLiteral("eye"),
         QStringLiteral("<path d=\"M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12Z\"/>"
                        "<circle cx=\"12\" cy=\"12\" r=\"2.8\" fill=\"CURRENT\"/>")},
        {QStringLiteral("eyeStruck"),
         QStringLiteral("<path d=\"M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12Z\"/>"
                        "<circle cx=\"12\" cy=\"12\" r=\"2.8\" fill=\"CURRENT\"/>"
                        "<path d=\"M4 4l16 16\"/>")},
    };
    return icons;
}

// The accounts screen's marks, filled in the ambient colour.
const QHash<QString, QString> &accountBodies()
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("personAdd"),
         QStringLiteral("<circle cx=\"9\" cy=\"8\" r=\"3.5\" fill=\"CURRENT\"/>"
                        "<path d=\"M2.5 20c0-3.6 2.9-6.5 6.5-6.5s6.5 2.9 6.5 6.5Z\" fill=\"CURRENT\"/>"
                        "<path d=\"M19 8v6M16 11h6\"/>")},
        {QStringLiteral("personSolid"),
         QStringLiteral("<circle cx=\"12\" cy=\"8\" r=\"4\" fill=\"CURRENT\"/>"
                        "<path d=\"M4 21c0-4.4 3.6-7.5 8-7.5s8 3.1 8 7.5Z\" fill=\"CURRENT\"/>")},
    };
    return icons;
}

}  // namespace

QString SignInIcons::named(const QString &name)
{
    for (const QHash<QString, QString> *table : {&bodies(), &accountBodies()}) {
        const auto found = table->constFind(name);
        if (found != table->constEnd())
            return themedStrokeIcon(*found);
    }
    return {};
}

}  // namespace tovik
