// The PIN prompt over the application window as start-up builds it: its
// standard buttons take the window's dark scheme, the click cursor and the
// text scale, as the title bar's tooltips do.
#include "app_test_support.h"
#include "app_window_helpers.h"
#include "core/translator.h"
#include "ui_kit/parental_pin.h"

#include <QDir>
#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <cmath>

using namespace tovik;

namespace {

// Walks the tree depth first, each parent before its children, so the order of the list follows
// the item tree and callers may pick its first or last button. isVisible() is the effective
// visibility, false for an item below a hidden one, so a hidden branch adds no buttons even though
// the walk still enters it.
QList<QQuickItem *> buttonsUnder(QQuickItem *root)
{
    QList<QQuickItem *> found;
    if (root->isVisible() && root->inherits("QQuickAbstractButton"))
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found += buttonsUnder(child);
    return found;
}

// The relative luminance of a colour, 0 for black and 1 for white: each channel, given as 0 to 1,
// is made linear before the weights, which add up to 1, are applied.
double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The order of the arguments does not matter. The ratio runs from 1 for equal colours to 21 for
// black and white: (1 + 0.05) / (0 + 0.05). The added 0.05 also keeps the divisor above zero.
double contrast(const QColor &a, const QColor &b)
{
    const double light = std::max(luminance(a), luminance(b));
    const double dark = std::min(luminance(a), luminance(b));
    return (light + 0.05) / (dark + 0.05);
}

// The contrast of a label with its button in a picture: the button's most
// common colour against the colour that differs from it most.
double labelContrast(const QImage &shot, const QRect &area)
{
    // Counted in the picture's own pixels with both edges of the area included, so the caller must
    // pass device pixels that lie inside the picture.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // The lowest contrast there is: an area of a single colour, such as a button whose label was
    // not drawn, returns 1 and fails the caller's limit. Taking the maximum below keeps the
    // blended pixels at the edges of the letters from lowering the result.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(background), QColor(it.key())));
    return best;
}

// The application's window, shown, with a locked category's PIN prompt over it.
bool openWithPrompt(test::AppWindow &app, QFuture<bool> &answer)
{
    // On failure `answer` stays as the caller made it, with no prompt behind it, so callers must
    // check the return value before they use the future.
    if (!app.open() || !QTest::qWaitForWindowExposed(app.window))
        return false;
    answer = askParentalPin(app.window->contentItem(), QStringLiteral("Locked category"), PinEntry::unlocksRun);
    return true;
}

// The PIN dialog's text input, once the dialog shows.
QQuickItem *pinInput(QQuickItem *root)
{
    // The first visible text input in tree order wins. While the dialog has not built its field
    // yet the result is null, which is why callers repeat the search inside QTRY_VERIFY.
    if (root->isVisible() && root->inherits("QQuickTextInput"))
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = pinInput(child))
            return found;
    }
    return nullptr;
}

}  // namespace

class PinDialogLookTest : public QObject {
    Q_OBJECT

    test::TestSettings m_settings;

private slots:
    void theButtonsAreReadableAndShowTheClickCursor()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        Translator::instance().setLanguage("en");
        SettingsService::instance().setValue("parentalPin", QStringLiteral("4821"));
        test::AppWindow app;
        QFuture<bool> answer;
        QVERIFY(openWithPrompt(app, answer));
        QQuickWindow *window = app.window;
        QList<QQuickItem *> buttons;
        // The assignment sits inside the macro because the macro evaluates it again on each try,
        // so `buttons` holds the last search. That search covers the whole window: a visible
        // button outside the dialog would break the count too.
        QTRY_COMPARE((buttons = buttonsUnder(window->contentItem())).size(), 2);  // cancel and confirm
        QTRY_VERIFY(test::openPinPrompt(*window));  // its opening transition over

        const QDir artifacts(ARTIFACTS_DIR);
        QDir().mkpath(ARTIFACTS_DIR);
        // A QVERIFY that fails in here returns from the lambda only: the failure is recorded, and
        // the test goes on with the steps after the call.
        const auto check = [&](const QString &name) {
            const QImage shot = window->grabWindow();
            QVERIFY(shot.save(artifacts.filePath(name)));
            // Items are measured in logical pixels and the grab in device pixels, so positions are
            // multiplied by this ratio before pixels are read.
            const qreal ratio = shot.devicePixelRatio();
            for (QQuickItem *button : buttons) {
                if (!button->isEnabled())
                    continue;  // dimmed on purpose
                const QRectF rect = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
                // A QRect made from two points includes both, hence the - 1 at the right and
                // bottom. At a ratio of 1.5, a button from x = 10 to x = 110 covers the pixels 15
                // to 164.
                const QRect area(QPoint(int(rect.left() * ratio), int(rect.top() * ratio)),
                                 QPoint(int(rect.right() * ratio) - 1, int(rect.bottom() * ratio) - 1));
                const double seen = labelContrast(shot, area);
                QVERIFY2(seen >= 4.5,
                         qPrintable(QStringLiteral("%1: label contrast %2 in %3")
                                        .arg(button->property("text").toString())
                                        .arg(seen)
                                        .arg(name)));
            }
        };
        check("pin-dialog.png");

        // The check passes over disabled buttons, so hovering one would leave the hovered look
        // unmeasured. When the first is disabled, the last is taken.
        QQuickItem *hovered = buttons.constFirst()->isEnabled() ? buttons.constFirst() : buttons.constLast();
        const QPoint over = hovered->mapToScene(QPointF(hovered->width() / 2, hovered->height() / 2)).toPoint();
        // The stop four pixels to the left makes the second move a real change of position,
        // wherever the pointer was before.
        QTest::mouseMove(window, over - QPoint(4, 0));
        QTest::mouseMove(window, over);
        // Both waits come before the second grab, so that the picture shows the button in its
        // hovered state.
        QTRY_COMPARE(window->cursor().shape(), Qt::PointingHandCursor);
        QTRY_VERIFY(hovered->property("hovered").toBool());
        check("pin-dialog-hovered.png");  // the grab draws the window as it is now

        QTest::keyClick(window, Qt::Key_Escape);
        // result() blocks until there is a value, which would stall the event loop the dialog runs
        // on; so the future must have finished first.
        QTRY_VERIFY(answer.isFinished());
        QVERIFY(!answer.result());
    }

    void theDotsStandCentredInTheField()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        test::AppWindow app;
        QFuture<bool> answer;
        QVERIFY(openWithPrompt(app, answer));
        QQuickWindow *window = app.window;
        // The field takes no focus by itself: the viewer clicks into it.
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = pinInput(window->contentItem())));
        QTRY_VERIFY(test::openPinPrompt(*window));  // its opening transition over
        const QPointF middle = field->mapToScene(QPointF(field->width() / 2, field->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, middle.toPoint());
        // Keys go to the item with the focus, so the digits may be typed only once the click has
        // taken effect.
        QTRY_COMPARE(window->activeFocusItem(), field);
        // Three digits: a fourth would check the entry and clear the field.
        for (const char digit : {'1', '2', '3'})
            QTest::keyClick(window, digit);
        // The property holds the digits themselves although the field draws dots; waiting for it
        // makes sure that three dots are there to measure.
        QTRY_COMPARE(field->property("text").toString(), "123");
        field->setProperty("cursorVisible", false);  // only the dots count

        // The white of the dots, inside the field's border, drawn by the grab as they stand now.
        const QImage shot = window->grabWindow();
        QVERIFY(shot.save(QDir(ARTIFACTS_DIR).filePath("pin-dialog-dots.png")));
        const QRect box =
            field->mapRectToScene(QRectF(0, 0, field->width(), field->height())).toRect().adjusted(4, 4, -4, -4);
        // The bounds start crossed over, so the first bright pixel sets both. If none is found
        // they stay crossed and the check after the loop fails, instead of measuring an empty
        // field.
        int left = box.right(), right = box.left();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (qGray(shot.pixel(x, y)) > 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        QVERIFY(right > left);
        // Halfway between the outermost bright columns: dots from x = 100 to x = 139 give 119.5,
        // which passes for a field centred at 120 because the difference of 0.5 is within 2.
        const double dotsCentre = (left + right) / 2.0;
        QVERIFY2(qAbs(dotsCentre - box.center().x()) <= 2,
                 qPrintable(QStringLiteral("dots centred at %1, field at %2").arg(dotsCentre).arg(box.center().x())));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(answer.isFinished());
    }

    void tabFromThePromptReachesTheFieldFirst()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        test::AppWindow app;
        QFuture<bool> answer;
        QVERIFY(openWithPrompt(app, answer));
        QQuickWindow *window = app.window;
        // The Tab key needs an active window; an exposed one is not enough for the focus to move.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = pinInput(window->contentItem())));
        // Were the field focused already, Tab would start from it and the next check would prove
        // nothing about the prompt's first stop.
        QVERIFY(!field->hasActiveFocus());  // not by itself
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(window->activeFocusItem(), field);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(answer.isFinished());
    }

    void theButtonsAndTooltipsTakeTheTextScale_data()
    {
        QTest::addColumn<double>("uiScale");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("100 %") << 1.0 << 13;
        // 13 × 1.25 is 16.25, and a font's pixel size is a whole number, so 16 is expected.
        QTest::newRow("125 %") << 1.25 << 16;
    }
    void theButtonsAndTooltipsTakeTheTextScale()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        QFETCH(double, uiScale);
        QFETCH(int, pixelSize);
        // Stored before the window opens, so that the window and the prompt are built with this
        // row's scale.
        SettingsService::instance().setValue("uiScale", uiScale);
        test::AppWindow app;
        QFuture<bool> answer;
        QVERIFY(openWithPrompt(app, answer));
        QQuickWindow *window = app.window;
        QList<QQuickItem *> buttons;
        QTRY_COMPARE((buttons = buttonsUnder(window->contentItem())).size(), 2);
        for (QQuickItem *button : buttons)
            QTRY_COMPARE(button->property("font").value<QFont>().pixelSize(), pixelSize);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(answer.isFinished());

        auto *close = window->findChild<QQuickItem *>("closeButton");
        const QPoint over = close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint();
        QTest::mouseMove(window, over - QPoint(4, 0));
        QTest::mouseMove(window, over);
        QObject *tip = nullptr;
        // The tooltip is looked up again on each try, since it may not exist before the pointer
        // rests on the button; the && keeps a null result from being asked for its property.
        QTRY_VERIFY((tip = close->findChild<QObject *>("titleBarToolTip")) && tip->property("opened").toBool());
        QCOMPARE(tip->property("font").value<QFont>().pixelSize(), pixelSize);
        // The settings service is one instance for the whole run, so a changed scale would stay
        // set for windows opened later.
        SettingsService::instance().setValue("uiScale", 1.0);
    }
};

QTEST_MAIN(PinDialogLookTest)
#include "tst_pin_dialog_look.moc"
