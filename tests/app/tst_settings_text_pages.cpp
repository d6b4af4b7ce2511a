// The pages of paragraphs read in the real window: every paragraph wraps
// inside its card, clear of every other text, from the reading side, from the
// top of the page to its end.
#include "app/navigator.h"
#include "app_test_support.h"
#include "core/translator.h"
#include "layout_checks.h"
#include "settings_pages/settings_routes.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace tovik;

namespace {

// The header over the list: what scrolls under it is not shown.
constexpr qreal kHeaderHeight = 84;

QQuickItem *ancestorOfType(QQuickItem *item, const char *type)
{
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (QString::fromLatin1(up->metaObject()->className()).startsWith(QLatin1String(type) + QLatin1Char('_')))
            return up;
    }
    return nullptr;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The texts shown below the header, and every paragraph out of its card.
QStringList faultsInView(QQuickWindow &window, QQuickItem *page, int *paragraphs)
{
    QList<test::ShownText> texts = test::shownTexts(window);
    const qreal headerBottom = sceneRect(page).top() + kHeaderHeight;
    const QRectF below(0, headerBottom, window.width(), window.height() - headerBottom);
    QList<test::ShownText> shown;
    for (test::ShownText text : texts) {
        if (text.scrolls)
            text.room &= below;
        if (text.room.intersects(text.drawn))
            shown << text;
    }
    QStringList faults = test::overlappingTexts(shown)
        + test::misalignedTexts(shown, Translator::instance().isRightToLeftLanguage()) + test::boxedTexts(shown);
    for (const test::ShownText &text : shown) {
        QQuickItem *card = ancestorOfType(text.item, "SettingsTextCard");
        if (!card)
            continue;
        ++*paragraphs;
        // Its lines inside the card's padding, and the card inside the window.
        const QRectF inside = sceneRect(card).adjusted(19.5, 19.5, -19.5, -19.5);
        if (!inside.contains(text.drawn))
            faults << test::describe(text) + " leaves its card";
        if (text.drawn.left() < 0 || text.drawn.right() > window.width())
            faults << test::describe(text) + " leaves the window";
    }
    return faults;
}

}  // namespace

class SettingsTextPagesTest : public QObject {
    Q_OBJECT

    test::TestSettings m_settings;

private slots:
    void cleanup() { Translator::instance().setLanguage(QStringLiteral("en")); }

    void paragraphsWrapInsideTheirCards_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("page");
        for (const char *code : {"en", "de", "he", "ar"}) {
            for (const auto &[route, page] :
                 {std::pair{settings_route::terms, "terms"}, std::pair{settings_route::privacy, "privacy"},
                  std::pair{settings_route::about, "about"}})
                QTest::addRow("%s %s", page, code) << QString::fromLatin1(code) << QString(route) << page;
        }
    }
    void paragraphsWrapInsideTheirCards()
    {
        QFETCH(QString, code);
        QFETCH(QString, route);
        QFETCH(QString, page);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        Translator::instance().setLanguage(code);
        SettingsService::instance().setValue(setting::consentVersion, QVariant::fromValue<qint64>(1));
        addAppRoutes(Navigator::instance());

        test::AppWindow app;
        QVERIFY(app.open([](QQuickWindow &window) { window.resize(980, 620); }));
        QVERIFY(QTest::qWaitForWindowExposed(app.window));
        Navigator::instance().push(route);
        QQuickItem *shown = nullptr;
        QTRY_VERIFY((shown = app.window->findChild<QQuickItem *>(page)));
        // The push transition is over when the page under it is hidden.
        auto *router = app.window->findChild<QQuickItem *>(QStringLiteral("startRouter"));
        QVERIFY(router);
        QTRY_VERIFY(!router->isVisible());
        auto *list = shown->findChild<QQuickItem *>(QStringLiteral("settingsList"));
        QVERIFY(list);

        // A screen at a time, each overlapping the one before.
        int paragraphs = 0;
        QStringList faults;
        const qreal end = list->property("contentHeight").toReal() - list->height();
        for (qreal y = 0;; y = std::min(end, y + list->height() / 2)) {
            list->setProperty("contentY", y);
            QCoreApplication::processEvents();
            faults << faultsInView(*app.window, shown, &paragraphs);
            if (y >= end)
                break;
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY(paragraphs >= 3);

        list->setProperty("contentY", 0);
        QDir().mkpath(ARTIFACTS_DIR);
        QVERIFY(app.window->grabWindow().save(QDir(ARTIFACTS_DIR).filePath("text-page-" + page + "-" + code + ".png")));
        Navigator::instance().closeToFirst();
    }
};

QTEST_MAIN(SettingsTextPagesTest)
#include "tst_settings_text_pages.moc"
