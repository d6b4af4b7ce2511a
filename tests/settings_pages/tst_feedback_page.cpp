#include "account_fixture.h"
#include "core/settings_service.h"
#include "settings_fixture.h"
#include "support/accessible_tree.h"

#include <QDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik {

class FeedbackPageTest : public QObject {
    Q_OBJECT

    QQuickItem *open(test::PageView &view, test::AccountFixture &account)
    {
        return view.show(QStringLiteral("FeedbackPage"), account.pageArguments());
    }

private slots:
    void typingEnablesSendingAndThePreviewFollows()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = open(view, account);
        QVERIFY(root);
        QQuickItem *copy = test::namedItem(root, QStringLiteral("copyReport"));
        QQuickItem *save = test::namedItem(root, QStringLiteral("saveReport"));
        QVERIFY(!copy->isEnabled() && !save->isEnabled());

        test::clickItem(view.view(), test::namedItem(root, QStringLiteral("showReport")));
        QQuickItem *preview = test::namedItem(root, QStringLiteral("reportText"));
        QTRY_VERIFY(preview->isVisible());
        QTRY_VERIFY(preview->property("text").toString().contains(QStringLiteral("Message:\n(empty)\n")));
        QTRY_VERIFY(preview->property("text").toString().contains(QStringLiteral("Window: 900 x 1000\n")));

        QQuickItem *field = test::namedItem(root, QStringLiteral("messageField"));
        test::clickItem(view.view(), field);
        QTRY_VERIFY(field->hasActiveFocus());
        for (char c : std::string("No sound"))
            QTest::keyClick(&view.view(), c);
        QTRY_VERIFY(copy->isEnabled() && save->isEnabled());
        QTRY_VERIFY(preview->property("text").toString().contains(QStringLiteral("Message:\nNo sound\n")));

        QQuickItem *details = test::namedItem(root, QStringLiteral("includeDetails"));
        test::clickItem(view.view(), details);
        QTRY_VERIFY(preview->property("text").toString().endsWith(QStringLiteral("Message:\nNo sound\n")));
        QVERIFY(!details->property("value").toBool());
        QTest::qWait(300);  // the switch's slide
        QDir().mkpath(QStringLiteral(TOVIK_ARTIFACTS_DIR));
        view.view().grabWindow().save(QStringLiteral(TOVIK_ARTIFACTS_DIR "/feedback_page.png"));
    }

    void savingSaysWhereOrThatItFailed()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        QTemporaryDir downloads;
        SettingsService::instance().setValue(QStringLiteral("downloadFolder"), downloads.path());
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = open(view, account);
        QVERIFY(root);
        test::namedItem(root, QStringLiteral("messageField"))->setProperty("text", QStringLiteral("Hello"));
        test::clickItem(view.view(), test::namedItem(root, QStringLiteral("saveReport")));
        QTRY_VERIFY(
            test::snackText(root).startsWith(tovik::tr(QStringLiteral("feedback_saved_0")).section(u'{', 0, 0)));
        const QStringList files = QDir(downloads.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith(QStringLiteral("geri-bildirim-")));
        QVERIFY(test::snackText(root).contains(
            QDir::toNativeSeparators(QDir(downloads.path()).absoluteFilePath(files.first()))));
        QVERIFY(test::readFile(QDir(downloads.path()).filePath(files.first()))
                    .contains(QStringLiteral("Message:\nHello\n")));

        // A folder that cannot be written is a failure, never "saved".
        SettingsService::instance().setValue(QStringLiteral("downloadFolder"), QStringLiteral("/proc"));
        test::clickItem(view.view(), test::namedItem(root, QStringLiteral("saveReport")));
        QTRY_COMPARE(test::snackText(root), tovik::tr(QStringLiteral("feedback_file_could_not_written_check")));
    }

    void controlsAreNamedAndReachedByTab()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = open(view, account);
        QVERIFY(root);
        test::namedItem(root, QStringLiteral("messageField"))->setProperty("text", QStringLiteral("Hello"));
        QCOMPARE(test::unnamedControls(test::accessibleNodes(&view.view())), QString());
        const QStringList order = test::tabOrder(&view.view());
        // The kinds are one choice group, one Tab stop.
        QStringList wanted{test::choiceStopFor(root, tovik::tr(QStringLiteral("feedback_report_problem")))};
        for (const char *key : {"feedback_message_2", "feedback_include_system_details",
                                "feedback_show_what_would_sent", "feedback_copy_clipboard", "feedback_save_as_file"})
            wanted << tovik::tr(QString::fromLatin1(key));
        const QString problem = test::tabOrderProblem(order, wanted);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::FeedbackPageTest)
#include "tst_feedback_page.moc"
