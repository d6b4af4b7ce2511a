pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Screens

// Every way to add an account, the downloads and the accounts screen.
Rectangle {
    id: root
    objectName: "addAccountLauncher"

    // A Profile the viewer added or picked on a page opened from here.
    signal accountAdded(var profile)
    // Opened as a page of its own, it closes with that Profile instead.
    property bool closesWithAccount: false

    color: Theme.pageBase

    FirstFocus { page: root; item: content }

    AddAccountLauncherState {
        id: launcher
        availableWidth: scroll.availableWidth
        closesWithAccount: root.closesWithAccount
        onAccountAdded: (profile) => root.accountAdded(profile)
    }

    // The sign-in tiles in reading order; the first two labels are names, not texts.
    readonly property var tiles: [
        { key: "xtream", label: "XTREAM CODES", icon: "screen", route: "xtream-sign-in", arguments: { flavour: "xtream" } },
        { key: "oneStream", label: "1-STREAM", icon: "dashes", route: "xtream-sign-in", arguments: { flavour: "oneStream" } },
        { key: "m3u", label: L10n.tr("launcher_m3u_playlist"), icon: "prompt", route: "m3u-sign-in", arguments: {} },
        { key: "deviceId", label: L10n.tr("launcher_sign_device_id"), icon: "deviceId", route: "device-id-sign-in", arguments: {} },
        { key: "code", label: L10n.tr("launcher_sign_code"), icon: "padlock", route: "provider-code-sign-in", arguments: {} },
        { key: "single", label: L10n.tr("launcher_play_single_stream"), icon: "dots", route: "single-stream-sign-in", arguments: {} }
    ]

    // Opened over the accounts screen, it has a way back: the button, Escape
    // or Alt+Left.
    SignInBackButton {
        id: back
        objectName: "launcherBack"
        visible: root.closesWithAccount
        x: 22
        y: 18
        action: function () { SignInNavigation.back() }
    }
    Shortcut {
        sequences: ["Escape", "Alt+Left"]
        enabled: root.closesWithAccount && root.StackView.status === StackView.Active
        onActivated: SignInNavigation.back()
    }

    Wordmark {
        id: wordmark
        Accessible.ignored: true
        x: back.visible ? back.x + back.width + 14 : 34
        y: 22
        size: 42
    }

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: wordmark.y + wordmark.height + 18
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        anchors.bottomMargin: 26
        radius: 14
        color: "#121212"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 15 / 255)

        ScrollView {
            id: scroll
            anchors.fill: parent
            padding: 26
            contentWidth: availableWidth

            Column {
                id: content
                objectName: "launcherContent"
                x: (scroll.availableWidth - width) / 2
                width: launcher.contentWidth

                Grid {
                    width: parent.width
                    columns: launcher.columns
                    columnSpacing: 22
                    rowSpacing: 18
                    Repeater {
                        model: root.tiles
                        delegate: MenuRow {
                            required property var modelData
                            objectName: "tile_" + modelData.key
                            width: launcher.tileWidth
                            label: modelData.label
                            iconName: modelData.icon
                            onTap: launcher.openSignIn(modelData.route, modelData.arguments)
                        }
                    }
                }
                Item { width: 1; height: 18 }
                MenuRow {
                    objectName: "tile_downloads"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: launcher.tileWidth
                    label: L10n.tr("common_downloads")
                    iconName: "download"
                    showChevron: true
                    onTap: launcher.openPage("downloads")
                }
                Item { width: 1; height: 26 }
                Rectangle { width: parent.width; height: 1; color: Theme.divider }
                Item { width: 1; height: 26 }
                MenuRow {
                    objectName: "tile_accounts"
                    width: parent.width
                    label: L10n.tr("common_accounts")
                    iconName: "shieldPerson"
                    showChevron: true
                    accent: true
                    onTap: launcher.openSignIn("accounts", {})
                }
            }
        }
    }
}
