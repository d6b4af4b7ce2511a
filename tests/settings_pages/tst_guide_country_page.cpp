/*
 * Drives the guide country page as a user would: it types into the search field, clicks Brazil's
 * option and checks that the choice reaches the settings, the option and the page's subtitle. The
 * page is shown in a window over a settings fixture, and steps whose effect may come later are
 * polled before the next one starts. The last part walks the Tab order, which needs the option
 * found earlier for its expected name.
 */
#include "core/settings_service.h"
#include "data/guide_countries.h"
#include "settings_fixture.h"
#include "support/accessible_tree.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik {

class GuideCountryPageTest : public QObject {
    Q_OBJECT

private slots:
    void typingNarrowsTheListAndAPickIsStored()
    {
        test::SettingsFixture settings;
        test::PageView view(settings, 900, 1000);
        QQuickItem *root = view.show(QStringLiteral("GuideCountryPage"));
        QVERIFY(root);
        QQuickItem *choice = test::namedItem(root, QStringLiteral("countryChoice"));
        // One option more than the country table holds: the extra one stands for this computer's
        // country.
        QCOMPARE(test::itemsOfType(choice, QStringLiteral("SettingsRadioOption")).size(), guideCountries().size() + 1);

        auto *field = test::namedItem(root, QStringLiteral("countrySearch"))->property("field").value<QQuickItem *>();
        test::clickItem(view.view(), field);
        // Key events go to the item with focus, so letters sent before it arrives would be lost to
        // the search.
        QTRY_VERIFY(field->hasActiveFocus());
        for (char c : std::string("bra"))
            QTest::keyClick(&view.view(), c);
        const GuideCountry brazil = *guideCountryForRegion(QStringLiteral("BR"));
        QQuickItem *found = nullptr;
        // The options are read anew on each poll because filtering changes them. Brazil is also in
        // the unfiltered list, so finding it proves nothing without the limit on the number of
        // options.
        QTRY_VERIFY([&] {
            const QList<QQuickItem *> options = test::itemsOfType(choice, QStringLiteral("SettingsRadioOption"));
            for (QQuickItem *option : options) {
                // The label goes on after the name with a channel count, so only its start is
                // compared.
                if (option->property("label").toString().startsWith(brazil.name))
                    found = option;
            }
            return found && options.size() < 10;
        }());
        test::clickItem(view.view(), found);
        QTRY_COMPARE(SettingsService::instance().stringValue(QStringLiteral("guideCountry")), brazil.id);
        QTRY_VERIFY(found->property("selected").toBool());
        QCOMPARE(root->property("subtitle").toString(), brazil.name);

        const QStringList order = test::tabOrder(&view.view(), 20);
        const QString problem = test::tabOrderProblem(
            order, {test::text("guide_country_search_countries"), found->property("label").toString()});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::GuideCountryPageTest)
#include "tst_guide_country_page.moc"
