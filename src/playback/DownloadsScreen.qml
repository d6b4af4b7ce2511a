pragma ComponentBehavior: Bound

import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The downloaded and downloading films or episodes, each with its state, size
// and progress; a finished one plays from its file.
PageScaffold {
    id: page
    objectName: "downloadsScreen"

    title: L10n.tr("common_downloads")

    DownloadsScreenState {
        id: screen
        manager: DownloadViews.manager
    }

    leading: GlassIconButton {
        objectName: "downloadsBack"
        icon: KitIcon { name: "back"; size: 30 }
        tooltip: L10n.tr("common_back")
        onTap: screen.close()
    }

    body: Column {
        width: Math.min(1100, page.width - 2 * 38)
        spacing: 18

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 15
            PillButton {
                objectName: "filmsTab"
                label: screen.filmsLabel
                selected: screen.filmsTab
                onTap: screen.filmsTab = true
            }
            PillButton {
                objectName: "seriesTab"
                label: screen.seriesLabel
                selected: !screen.filmsTab
                onTap: screen.filmsTab = false
            }
        }

        UiText {
            visible: text !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            text: screen.folderText
            pixelSize: 13
            color: Theme.mutedText
        }

        Column {
            width: parent.width
            spacing: 12
            Repeater {
                id: rows
                model: screen.rows
                delegate: DownloadRow {
                    id: row
                    width: parent ? parent.width : 0
                    onPlay: screen.play(row.index)
                    onRemove: screen.remove(row.index)
                }
            }
        }

        UiText {
            visible: rows.count === 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            topPadding: 40
            text: (L10n.revision >= 0 ? screen.emptyText : "")
            pixelSize: 17
            color: Theme.softText
        }
    }
}
