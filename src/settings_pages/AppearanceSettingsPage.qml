import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// How the interface looks: posters, the channel list, the home rows, the
// detail screen, two player buttons, motion and glow, and the text scale.
SettingsPage {
    id: page
    objectName: "appearanceSettings"
    title: L10n.tr("common_interface")
    subtitle: L10n.tr("common_changes_apply_at_once")

    AppearanceSettingsState {
        id: appearance
        services: page.services
    }

    SettingsSection {
        title: L10n.tr("appearance_posters")
        note: L10n.tr("appearance_turning_title_off_takes_shading")
        SettingsChoiceGroup {
            title: L10n.tr("appearance_poster_size")
            settingKey: "posterSize"
            options: [
                { value: "small", label: L10n.tr("appearance_small_more_screen") },
                { value: "medium", label: L10n.tr("common_medium") },
                { value: "large", label: L10n.tr("appearance_large_fewer_easier_read") }
            ]
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_show_title")
            settingKey: "showPosterTitle"
        }
        SettingsChoiceGroup {
            title: L10n.tr("appearance_lines_title")
            settingKey: "posterTitleLines"
            options: [
                { value: "1", label: L10n.tr("appearance_one_line") },
                { value: "2", label: L10n.tr("appearance_two_lines") }
            ]
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_show_rating_badge")
            note: L10n.tr("appearance_yellow_score_at_top_left")
            settingKey: "showRatingBadge"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_show_favourite_heart")
            note: L10n.tr("appearance_off_favourites_added_from_detail")
            settingKey: "showFavoriteOnPoster"
        }
    }
    SettingsSection {
        title: L10n.tr("appearance_live_tv")
        SettingsSwitchRow {
            title: L10n.tr("appearance_what_under_channel_name")
            note: L10n.tr("appearance_what_right_now_blank_channels")
            settingKey: "showEpgLine"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_show_channel_logos")
            note: L10n.tr("appearance_off_names_line_up_narrow")
            settingKey: "showChannelLogos"
        }
    }
    SettingsSection {
        title: L10n.tr("appearance_home_screen")
        note: L10n.tr("appearance_hidden_row_gives_its_space")
        SettingsSwitchRow {
            title: L10n.tr("appearance_today_s_sport_row")
            settingKey: "showMatchesRow"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_new_movies_row")
            settingKey: "showMoviesRow"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_new_series_row")
            settingKey: "showSeriesRow"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_show_clock_date")
            settingKey: "showClock"
        }
    }
    SettingsSection {
        title: L10n.tr("appearance_detail_screen")
        SettingsSwitchRow {
            title: L10n.tr("appearance_show_director_cast")
            settingKey: "showCast"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_show_rating_stars")
            settingKey: "showRatingStars"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_show_whole_description")
            note: L10n.tr("appearance_off_description_stops_after_three")
            settingKey: "fullPlot"
        }
        SettingsSliderRow {
            title: L10n.tr("appearance_background_blur")
            note: L10n.tr("appearance_poster_behind_detail_screen_blurrier")
            settingKey: "detailBlur"
            label: appearance.blurLabel
        }
    }
    SettingsSection {
        title: L10n.tr("appearance_player")
        SettingsSwitchRow {
            title: L10n.tr("appearance_show_subtitle_key")
            note: L10n.tr("appearance_subtitle_menu_player_bar")
            settingKey: "showSubtitleButton"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_show_download_key")
            note: L10n.tr("appearance_film_details_episode_rows")
            settingKey: "showDownloadButton"
        }
    }
    SettingsSection {
        title: L10n.tr("appearance_movement_glow")
        note: L10n.tr("appearance_all_these_off_nothing_interface")
        SettingsSwitchRow {
            title: L10n.tr("appearance_grow_under_pointer")
            note: L10n.tr("appearance_posters_channels_categories_grow_little")
            settingKey: "hoverAnimations"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_glow_home_catalogues")
            note: L10n.tr("appearance_card_s_outline_shadow_under")
            settingKey: "glowCatalog"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_glow_detail_screen")
            note: L10n.tr("appearance_same_effect_episode_rows")
            settingKey: "glowDetail"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_slide_long_names")
            note: L10n.tr("appearance_channel_category_names_too_long")
            settingKey: "marqueeText"
        }
        SettingsSwitchRow {
            title: L10n.tr("appearance_let_showcase_drift")
            note: L10n.tr("appearance_rows_home_screen_creep_along")
            settingKey: "showcaseAutoScroll"
        }
    }
    SettingsSection {
        title: L10n.tr("appearance_general")
        note: L10n.tr("appearance_home_screen_scales_window_its")
        SettingsChoiceGroup {
            title: L10n.tr("appearance_interface_scale")
            note: L10n.tr("appearance_text_size_reading_large_screen")
            settingKey: "uiScale"
            options: [
                { value: "0.9", label: L10n.tr("appearance_90_more_screen") },
                { value: "1.0", label: "%100" },
                { value: "1.1", label: "%110" },
                { value: "1.25", label: L10n.tr("appearance_125_easier_read") }
            ]
        }
    }
}
