/*
 * Builds the channel list and the set of services that live player tests start from. The
 * constructor sets the language, loads the preferences and then the settings that read them, and
 * makes the parental filter last. services() hands out pointers into the fixture and factories
 * that capture it, so the fixture must stay in place and outlive whatever uses them.
 */
#pragma once

#include "core/parental_lock.h"
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/guide_service.h"
#include "data/parental_filter.h"
#include "data/user_data_store.h"
#include "fake_playback_engine.h"
#include "fake_player_window.h"
#include "fake_timers.h"
#include "playback/player_screen_state.h"
#include "support/memory_secure_store.h"

#include <QTemporaryDir>
#include <memory>

namespace tovik::test {

// A live section: categories "news" and "sport", channel i in "news" when
// even, "sport" when odd, each with the address http://127.0.0.1/live/<i>.ts.
inline CatalogSection liveSection(int channels)
{
    CatalogSection section;
    section.categories = {{QStringLiteral("news"), QStringLiteral("News")},
                          {QStringLiteral("sport"), QStringLiteral("Sport")}};
    QList<CatalogItemFields> items;
    // Three channels give live_0 and live_2 in "news" and live_1 in "sport"; zero gives both
    // categories with no channels.
    for (int i = 0; i < channels; ++i) {
        CatalogItemFields item;
        item.id = QStringLiteral("live_%1").arg(i);
        item.name = QStringLiteral("Channel %1").arg(i);
        item.url = QStringLiteral("http://127.0.0.1/live/%1.ts").arg(i);
        item.categoryId = i % 2 == 0 ? QStringLiteral("news") : QStringLiteral("sport");
        item.streamId = QString::number(i);
        items.append(item);
    }
    section.items = makeItems(items);
    return section;
}

// Settings, user data and parental filter in a temporary folder, the fake
// clock, timers and window; the engine made last is `engine`.
struct LiveFixture {
    QTemporaryDir dir;
    std::unique_ptr<PreferencesStore> prefs;
    MemorySecureStore secure;
    SettingsService settings;
    ParentalLock lock;
    std::unique_ptr<ParentalFilter> parental;
    FakeClock clock;
    // Declared after the clock it refers to, since members are built in declaration order.
    FakeTimers timers{clock};
    FakePlayerWindow window;
    GuideService guides{clock};
    // Not owned: null until createEngine runs, and valid only as long as the holder of that engine
    // keeps it.
    FakePlaybackEngine *engine = nullptr;

    LiveFixture()
    {
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        // A fixed language keeps the translated texts the same on every machine.
        Translator::instance().setLanguage(QStringLiteral("en"));
        prefs = std::make_unique<PreferencesStore>(dir.filePath(QStringLiteral("prefs.json")));
        prefs->load();
        settings.loadSettings(*prefs, secure);
        parental = std::make_unique<ParentalFilter>(settings, lock);
    }

    void blockCategory(const QString &id, const QString &mode)
    {
        settings.setValue(QStringLiteral("parentalPin"), QStringLiteral("4821"));
        settings.setValue(setting::parentalOn, true);
        settings.setValue(setting::parentalMode, mode);
        settings.setBlockedCategories({id});
    }

    // A store apart from the one the player gets from createUserData, over the same preferences,
    // secure store and settings.
    UserDataStore userData() { return UserDataStore(*prefs, secure, settings); }

    PlayerScreenServices services()
    {
        PlayerScreenServices s;
        s.createEngine = [this] {
            auto made = std::make_unique<FakePlaybackEngine>();
            // Noted before ownership passes to the caller, so the test can still drive the engine.
            engine = made.get();
            return made;
        };
        s.createUserData = [this] { return std::make_unique<UserDataStore>(*prefs, secure, settings); };
        s.clock = &clock;
        s.timers = &timers;
        s.settings = &settings;
        s.window = &window;
        // One fake plays both roles, so opened pages are recorded beside the mode switches.
        s.navigation = &window;
        return s;
    }
};

}  // namespace tovik::test
