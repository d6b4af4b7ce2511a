/*
 * Checks that consent can be given only once the text has been seen to its end, and what is stored
 * then. The rule for the end is tested as a plain function, and the page is loaded in a view of
 * its own, where scrolling or resizing feeds the state object that enables the button. Accepting
 * goes through that state, which writes the settings and emits the signal the page passes on. The
 * window tests call show() first, since the other helpers reach into the page it loads.
 */
#include "app/consent_screen.h"
#include "app_test_support.h"

#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QtTest>

using namespace tovik;

class ConsentScreenTest : public QObject {
    Q_OBJECT

    test::TestSettings m_settings;
    std::unique_ptr<QQuickView> m_view;

    void show(const QSize &size)
    {
        test::failOnQmlWarnings();
        m_view = std::make_unique<QQuickView>();
        test::addAppImportPath(*m_view->engine());
        // The page follows the size of the view, so resizing the window lays the text out anew.
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->resize(size);
        m_view->setSource(QUrl("qrc:/qt/qml/Tovik/App/ConsentScreen.qml"));
        QVERIFY2(m_view->rootObject(), qPrintable(m_view->errors().value(0).toString()));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    ConsentScreenState *state() const { return m_view->rootObject()->findChild<ConsentScreenState *>(); }
    QQuickItem *item(const char *name) const { return m_view->rootObject()->findChild<QQuickItem *>(name); }
    // The furthest the text can scroll; zero or negative when all of it fits.
    double maxOffset() const
    {
        QQuickItem *list = item("consentText");
        return list->property("contentHeight").toDouble() - list->height();
    }
    // Moves the text directly and not through wheel or keys, so the state can be checked right
    // after the call.
    void scrollTo(double offset) const { item("consentText")->setProperty("contentY", offset); }
    void pressAccept() const
    {
        QQuickItem *button = item("consentAccept");
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    }

private slots:
    // The settings are shared by all tests, so a version accepted in one would otherwise count in
    // the next. The explicit qint64 keeps the stored type an integer.
    void init() { SettingsService::instance().setValue(setting::consentVersion, QVariant::fromValue<qint64>(0)); }
    void cleanup() { m_view.reset(); }

    void theEndCountsFromTwelvePixelsBeforeIt_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("maxOffset");
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("nothing to scroll") << 0.0 << 0.0 << true;
        QTest::newRow("top of a long text") << 0.0 << 500.0 << false;
        // The limit itself counts as the end: 500 - 487 leaves 13 and is too far, 500 - 488 leaves
        // 12 and is enough.
        QTest::newRow("13 px before the end") << 487.0 << 500.0 << false;
        QTest::newRow("12 px before the end") << 488.0 << 500.0 << true;
        QTest::newRow("at the end") << 500.0 << 500.0 << true;
    }

    void theEndCountsFromTwelvePixelsBeforeIt()
    {
        QFETCH(double, offset);
        QFETCH(double, maxOffset);
        QFETCH(bool, atEnd);
        QCOMPARE(consentScrolledToEnd(offset, maxOffset), atEnd);
    }

    void aWindowThatShowsEverythingEnablesTheButtonAfterTheFirstFrame()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        show(QSize(1400, 2400));
        QTRY_VERIFY(state()->reachedEnd());
        QVERIFY(maxOffset() <= 0);
        QVERIFY(item("consentAccept")->isEnabled());
        QCOMPARE(item("consentHint")->property("text").toString(), tr("consent_have_read_carry"));
    }

    void aWindowMadeTallEnoughEnablesTheButtonWithoutAScroll()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        show(QSize(1000, 620));
        // Gives the page time to enable the button wrongly; checked at once, the next line would
        // prove little.
        QTest::qWait(200);  // a few frames
        QVERIFY(!state()->reachedEnd());
        m_view->resize(1400, 2400);
        QTRY_VERIFY(maxOffset() <= 0);
        QTRY_VERIFY(state()->reachedEnd());
        QVERIFY(item("consentAccept")->isEnabled());
        // The root is a QML type with no C++ signal to point to, so the spy needs the signal's
        // name as text.
        QSignalSpy accepted(m_view->rootObject(), SIGNAL(accepted()));
        pressAccept();
        QCOMPARE(accepted.count(), 1);
    }

    void scrollingNearTheEndEnablesTheButtonForGood()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        show(QSize(1000, 620));
        QTest::qWait(200);  // a few frames
        QVERIFY(maxOffset() > 100);
        QVERIFY(!state()->reachedEnd());
        QVERIFY(!item("consentAccept")->isEnabled());
        QCOMPARE(item("consentHint")->property("text").toString(), tr("consent_scroll_end_text_carry"));

        // 20 px remain, outside the limit of 12; the next step stops right on it.
        scrollTo(maxOffset() - 20);
        QVERIFY(!state()->reachedEnd());
        scrollTo(maxOffset() - 12);
        QVERIFY(state()->reachedEnd());
        QVERIFY(item("consentAccept")->isEnabled());
        // Scrolling back to the top does not take the permission away again.
        scrollTo(0);
        QVERIFY(item("consentAccept")->isEnabled());
    }

    void pressingTheDisabledButtonDoesNothing()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        show(QSize(1000, 620));
        QSignalSpy accepted(state(), &ConsentScreenState::accepted);
        QTest::qWait(200);
        pressAccept();
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(SettingsService::instance().intValue(setting::consentVersion), 0);
    }

    void acceptingStoresTheVersionAsAnIntegerAndTheTime()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        show(QSize(1000, 620));
        QSignalSpy accepted(m_view->rootObject(), SIGNAL(accepted()));
        scrollTo(maxOffset());
        QTRY_VERIFY(item("consentAccept")->isEnabled());
        // One millisecond of slack, as the stored time is no finer than that.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        pressAccept();
        QCOMPARE(accepted.count(), 1);

        // Read back as a later run would.
        PreferencesStore stored(m_settings.filePath());
        stored.load();
        QCOMPARE(stored.value("setting.consentVersion").metaType(), QMetaType::fromType<qint64>());
        QCOMPARE(stored.getInt("setting.consentVersion"), std::optional<qint64>(1));
        // A missing time becomes an empty text, which fails the pattern below with a message.
        const QString at = stored.getString("setting.consentAcceptedAt").value_or(QString());
        QVERIFY2(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$)").match(at).hasMatch(), qPrintable(at));
        // The pattern admits no zone suffix, so the text is read as local time and can be compared
        // with the current time.
        const QDateTime time = QDateTime::fromString(at, Qt::ISODateWithMs);
        QVERIFY(time >= before && time <= QDateTime::currentDateTime());
    }

    void acceptingBeforeTheEndIsIgnored()
    {
        ConsentScreenState consent;
        QSignalSpy accepted(&consent, &ConsentScreenState::accepted);
        // Called without a page, which shows that the state itself refuses and does not rely on
        // the disabled button.
        consent.acceptConsent();
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(SettingsService::instance().intValue(setting::consentVersion), 0);
    }
};

QTEST_MAIN(ConsentScreenTest)
#include "tst_consent_screen.moc"
