import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// The page of the controls screenshot.
PageScaffold {
    id: page
    title: "Every control of the kit, with a title long enough to show how the header wraps it onto a second line and then cuts it"
    leading: GlassIconButton {
        tooltip: "Back"
        icon: KitIcon { name: "back" }
    }
    actions: [
        ToolbarIconButton {
            action: function() {}
            icon: KitIcon { name: "refresh" }
        },
        ToolbarIconButton { icon: KitIcon { name: "search" } },
        GlassIconButton { icon: KitIcon { name: "trash" } }
    ]
    body: Column {
        spacing: 22
        Row {
            spacing: 18
            OverlayIconButton { objectName: "hoverMe" }
            OverlayIconButton { size: 38; iconSize: 20; radius: 13 }
            FavoriteButton { isFavorite: false }
            FavoriteButton { isFavorite: true }
            FavoriteButton { isFavorite: true; size: 112; iconSize: 66; radius: 32 }
            RefreshSpinner { busy: false }
            RefreshSpinner { busy: true }
            PillButton { label: "Season 1"; selected: true }
            PillButton { label: "Season 2" }
            PageNote { text: "A note of the page"; width: 200 }
        }
        Row {
            spacing: 18
            SearchBox { boxWidth: 260; hint: "Search channels" }
            SearchBox { boxWidth: 320; boxHeight: 50; iconSlotWidth: 56; text: "news" }
            PinField { text: "12"; error: "Wrong PIN" }
        }
        Row {
            spacing: 0
            Column {
                width: 340
                SectionTab { width: 340; kind: "live"; label: "Live channels"; count: 1284; selected: true }
                SectionTab { width: 340; kind: "movies"; label: "Films with a rather long section name"; count: 12 }
                SectionTab { width: 340; kind: "series"; label: "Series"; count: 0 }
            }
            Column {
                spacing: 10
                MarqueeText { width: 220; text: "A marquee that fits" }
                MarqueeText { width: 220; text: "A marquee far too long for its room, cut with an ellipsis" }
                Flow {
                    width: 700
                    spacing: 8
                    Repeater {
                        model: ["en", "es", "pt", "sq", "ar", "de", "fr", "it", "ro", "ru", "uk", "id", "hu",
                                "tr", "ms", "ko", "sr", "hr", "bs", "he", "fa"]
                        Row {
                            spacing: 4
                            LanguageFlagBadge { code: modelData; anchors.verticalCenter: parent.verticalCenter }
                            UiText { text: modelData; pixelSize: 11; color: "#99ffffff"; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                }
                Row {
                    spacing: 8
                    Repeater {
                        model: ["en", "tr", "ko", "hr", "bs", "he", "ms", "pt"]
                        LanguageFlagBadge { code: modelData; size: 78 }
                    }
                }
            }
        }
        Row {
            spacing: 18
            PosterCard { width: 180; height: 270; item: ({ name: "A film with a long title over two lines or more", logo: "", rating: "7.2" }); isFavorite: true }
            PosterCard { width: 180; height: 270; item: ({ name: "Removable", logo: "", rating: "   " }); removeAction: function() {} }
            ChannelLogoCard { width: 220; height: 150; item: ({ name: "Channel One HD", logo: "" }) }
            ChannelLogoCard { width: 220; height: 150; item: ({ name: "Channel with a much longer name than fits", logo: "" }); isFavorite: true; removeAction: function() {} }
            LandscapePosterCard { cardWidth: 240; height: 150; item: ({ name: "Rail item", logo: "" }) }
        }
        AutoScrollStrip {
            width: 1200
            height: 116
            itemCount: 6
            itemExtent: 237
            itemBuilder: Component {
                Rectangle {
                    property int itemIndex
                    radius: 14
                    color: Qt.hsla(itemIndex / 6, 0.4, 0.3, 1)
                    anchors.margins: 6
                    UiText { anchors.centerIn: parent; text: "Match " + (parent.itemIndex + 1); pixelSize: 18 }
                }
            }
        }
    }
}
