/*
 * Checks the about, components, licence texts, privacy and terms pages, mostly by showing each in
 * a window and reading its items. The about values are also read from their state object, which
 * takes the application version only when it loads. Links are checked through the fixture, which
 * records the page asked for and its arguments. Two tests look at drawn pixels, since a tall text
 * or a header can have right properties and still be drawn wrongly. The application version is
 * shared by the whole process and is reset after each test.
 */
#include "settings_fixture.h"
#include "settings_pages/information_pages_state.h"
#include "settings_pages/open_source_components.h"
#include "settings_pages/system_facts.h"
#include "support/accessible_tree.h"

#include <QSysInfo>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik {

namespace {

// Collects the value rows below a section, so a test can check their number, order and texts
// together.
QList<QQuickItem *> shownRows(QQuickItem *section)
{
    return test::itemsOfType(section, QStringLiteral("SettingsValueRow"));
}

}  // namespace

class InformationPagesTest : public QObject {
    Q_OBJECT

private slots:
    // The components test expects an empty version, so one set by the about test must not outlive
    // it.
    void cleanup() { QCoreApplication::setApplicationVersion(QString()); }

    void aboutShowsTheVersionOnceReadAndTheRealSystem()
    {
        test::SettingsFixture settings;
        AboutState state;
        state.setServicesHolder(&settings.services);
        // Setting the holder loads nothing: both values are a dash until load is called.
        QCOMPARE(state.version(), QStringLiteral("—"));
        QCOMPARE(state.build(), QStringLiteral("—"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.3.4"));
        state.load();
        QCOMPARE(state.version(), QStringLiteral("2.3.4"));
        // A build without a build text keeps the dash, so the expected value depends on how the
        // test was built.
        QCOMPARE(state.build(), appBuildText().isEmpty() ? QStringLiteral("—") : appBuildText());
#if defined(Q_OS_LINUX)
        QCOMPARE(state.systemName(), QStringLiteral("Linux"));
#endif
        QVERIFY(state.systemVersion().contains(QSysInfo::prettyProductName()));

        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("AboutPage"));
        QVERIFY(root);
        QQuickItem *app = test::namedItem(root, QStringLiteral("appSection"));
        // Four rows is the count with no newer version waiting; the next test expects a fifth.
        QCOMPARE(shownRows(app).size(), 4);
        QCOMPARE(test::namedItem(root, QStringLiteral("versionRow"))->property("value").toString(),
                 QStringLiteral("2.3.4"));
        // Version and build can be selected and copied.
        QVERIFY(test::namedItem(test::namedItem(root, QStringLiteral("versionRow")), QStringLiteral("settingsValue"))
                    ->property("selectByMouse")
                    .toBool());
    }

    void aWaitingNewerVersionStandsBeforeTheSystem()
    {
        test::SettingsFixture settings;
        // Set before the page is created, so the page finds the newer version when it first asks.
        settings.services.services().newerVersion = [] { return std::optional<QString>(QStringLiteral("9.0.0")); };
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("AboutPage"));
        QVERIFY(root);
        const QList<QQuickItem *> rows = shownRows(test::namedItem(root, QStringLiteral("appSection")));
        QCOMPARE(rows.size(), 5);
        // The new row takes index 3 and pushes the system row to index 4, the last place.
        QCOMPARE(rows.at(3)->property("value").toString(), QStringLiteral("9.0.0"));
        QCOMPARE(rows.at(4)->objectName(), QStringLiteral("systemRow"));
    }

    void aboutLinksToTheLegalPagesInTabOrder()
    {
        test::SettingsFixture settings;
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("AboutPage"));
        QVERIFY(root);
        // The fixture notes each request, and the about page stays in place, so the three links
        // can be clicked one after another and compared as one ordered list.
        for (const char *link : {"privacyLink", "termsLink", "componentsLink"})
            test::clickItem(view.view(), test::namedItem(root, QString::fromLatin1(link)));
        QCOMPARE(settings.opened,
                 (QStringList{QStringLiteral("settingsPrivacy"), QStringLiteral("settingsTerms"),
                              QStringLiteral("settingsOpenSourceComponents")}));
        // An empty string means that no control lacks an accessible name; otherwise the text tells
        // which ones do.
        QCOMPARE(test::unnamedControls(test::accessibleNodes(&view.view())), QString());
        const QStringList order = test::tabOrder(&view.view());
        const QString problem =
            test::tabOrderProblem(order,
                                  {test::text("common_privacy_policy"), test::text("common_terms_conditions"),
                                   test::text("common_licences_components")});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void componentsListTheRealLicencesAndOpenTheirTexts()
    {
        test::SettingsFixture settings;
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("OpenSourceComponentsPage"));
        QVERIFY(root);
        QStringList listed;
        // Playback components are read before application components, so the joined list also
        // checks the section each entry stands in, as well as the order within it.
        for (const char *section : {"playbackComponents", "applicationComponents"}) {
            for (QQuickItem *row : shownRows(test::namedItem(root, QString::fromLatin1(section))))
                listed << row->property("title").toString() + QStringLiteral(": ") + row->property("value").toString();
        }
        QCOMPARE(listed,
                 (QStringList{QStringLiteral("mpv / libmpv: LGPL-2.1-or-later / GPL-3.0-or-later"),
                              QStringLiteral("FFmpeg: LGPL-2.1-or-later / GPL-2.0-or-later"),
                              QStringLiteral("Qt 6 (Quick, Network, SVG, Qt 5 Compatibility): LGPL-3.0-only"),
                              QStringLiteral("QtKeychain: BSD-2-Clause"), QStringLiteral("simdjson: Apache-2.0"),
                              QStringLiteral("Michroma: SIL OFL 1.1")}));

        // The version is not known in a test program: the texts open with none.
        test::clickItem(view.view(), test::namedItem(root, QStringLiteral("licenceTextsLink")));
        QCOMPARE(settings.opened, QStringList{QStringLiteral("settingsLicenceTexts")});
        // The version key is passed even when it is empty, so the texts page receives the same
        // arguments in both cases.
        QCOMPARE(settings.openedWith.first(), (QVariantMap{{QStringLiteral("version"), QString()}}));
    }

    void everyLicenceTextShipsWithTheApplication()
    {
        // The list holds pointers to the two component tables, so neither is copied for the loop.
        for (const QList<OpenSourceComponent> *list : {&playbackComponents(), &applicationComponents()}) {
            for (const OpenSourceComponent &component : *list) {
                QVERIFY(!component.licenceFiles.isEmpty());
                // The size limit catches a missing, empty or cut-off resource without tying the
                // test to exact wording; a failure prints the file's name.
                for (const QString &file : component.licenceFiles)
                    QVERIFY2(licenceText(file).size() > 1000, qPrintable(file));
            }
        }
        QVERIFY(
            licenceText(QStringLiteral(":/assets/licenses/Apache-2.0.txt")).contains(QStringLiteral("Apache License")));
        QVERIFY(licenceText(QStringLiteral(":/assets/licenses/BSD-2-Clause-QtKeychain.txt"))
                    .contains(QStringLiteral("Frank Osterfeld")));

        test::SettingsFixture settings;
        test::PageView view(settings, 900, 1000);
        // Here the version is passed as a page argument, and the subtitle must show it after the
        // application's name.
        QQuickItem *root =
            view.show(QStringLiteral("LicenceTextsPage"), {{QStringLiteral("version"), QStringLiteral("2.3.4")}});
        QVERIFY(root);
        QCOMPARE(root->property("subtitle").toString(), QStringLiteral("Tovik Player 2.3.4"));
        // Each component has a section of its own, including those that share a licence.
        QCOMPARE(test::itemsOfType(root, QStringLiteral("SettingsSection")).size(),
                 playbackComponents().size() + applicationComponents().size());
    }

    void theTallestLicenceCardDrawsItsText()
    {
        // The pattern matches a message with at least one character, so a warning fails the test.
        // It has to be set before the page is made, or warnings from its creation would be missed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        test::SettingsFixture settings;
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("LicenceTextsPage"));
        QVERIFY(root);
        const QList<QQuickItem *> sections = test::itemsOfType(root, QStringLiteral("SettingsSection"));
        QQuickItem *tallest = *std::max_element(sections.begin(), sections.end(),
                                                [](QQuickItem *a, QQuickItem *b) { return a->height() < b->height(); });
        // Guards the premise of the test: if the licence texts became shorter, the drawing checks
        // below would no longer cover a card beyond that height.
        QVERIFY2(tallest->height() > 16384, "taller than any texture the renderer can hold");
        auto *list = root->findChild<QQuickItem *>(QStringLiteral("settingsList"));
        // Measured in the list's content item, whose coordinates are those of contentY, so the
        // value stays right when the list scrolls.
        const qreal top = tallest->mapToItem(list->property("contentItem").value<QQuickItem *>(), QPointF()).y();
        QQuickItem *card = test::itemsOfType(tallest, QStringLiteral("SettingsCard")).first();
        // The middle and a place near the end are both looked at, because a card can be drawn at
        // its start and be blank further down.
        for (qreal at : {0.5, 0.97}) {
            // Puts the chosen point at half the window's height. For a card 20000 px tall that
            // starts at 0, in a window 1000 px high, 0.5 gives 10000 - 500 = 9500.
            list->setProperty("contentY", top + tallest->height() * at - view.view().height() / 2);
            // Text is bright on a dark card, so enough bright pixels show that letters were drawn;
            // a failure prints the place.
            QVERIFY2(test::brightPixels(view.view(), test::sceneRect(card)) > 2000, qPrintable(QString::number(at)));
        }
    }

    void scrolledTextDoesNotShowThroughTheHeader()
    {
        test::SettingsFixture settings;
        test::PageView view(settings, 900, 700);
        QQuickItem *root = view.show(QStringLiteral("TermsPage"));
        QVERIFY(root);
        auto *list = root->findChild<QQuickItem *>(QStringLiteral("settingsList"));
        // Paragraphs under the header's lower part, below its title and subtitle.
        for (qreal y : {150.0, 190.0, 230.0}) {
            // Three offsets put different parts of the text behind the header, so a gap between
            // paragraphs at one of them can't hide a fault.
            list->setProperty("contentY", y);
            const QImage shot = view.view().grabWindow();
            // Compares each pixel of a strip 12 px high with the plain background colour. The
            // strip leaves out 80 px on the left and 30 px on the right.
            for (int row = 72; row < 84; ++row) {
                for (int x = 80; x < shot.width() - 30; ++x)
                    QCOMPARE(shot.pixelColor(x, row), QColor(8, 8, 10));
            }
        }
    }

    void privacyAndTermsShowTheirSections_data()
    {
        // The number of sections is fixed per page, so one that is dropped or added shows up here.
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("sections");
        QTest::newRow("privacy") << QStringLiteral("PrivacyPage") << 4;
        QTest::newRow("terms") << QStringLiteral("TermsPage") << 5;
    }
    void privacyAndTermsShowTheirSections()
    {
        QFETCH(QString, page);
        QFETCH(int, sections);
        test::SettingsFixture settings;
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(page);
        QVERIFY(root);
        QCOMPARE(test::itemsOfType(root, QStringLiteral("SettingsSection")).size(), sections);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::InformationPagesTest)
#include "tst_information_pages.moc"
