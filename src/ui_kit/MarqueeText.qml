pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit

// One line of text that, when it does not fit and `allowMarquee` is on (and
// the setting `marqueeText`), slides towards the start in an endless loop.
Item {
    id: root

    property string text
    property real pixelSize: 14
    property int weight: Font.Normal
    property color color: "white"
    property bool allowMarquee: false

    implicitWidth: measure.implicitWidth
    implicitHeight: measure.implicitHeight
    clip: state.scrolling
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    UiText {
        id: measure
        visible: false
        text: root.text
        Accessible.ignored: true
        pixelSize: root.pixelSize
        font.weight: root.weight
    }
    MarqueeState {
        id: state
        text: root.text
        textWidth: measure.implicitWidth
        availableWidth: root.width
        allowMarquee: root.allowMarquee
    }

    UiText {
        visible: !state.scrolling
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        Accessible.ignored: true
        pixelSize: root.pixelSize
        font.weight: root.weight
        color: root.color
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Row {
        id: row
        visible: state.scrolling
        anchors.verticalCenter: parent.verticalCenter
        x: LayoutMirroring.enabled ? root.width - width + state.offset : -state.offset
        spacing: state.gap
        Repeater {
            model: 2
            UiText {
                text: root.text
                Accessible.ignored: true
                pixelSize: root.pixelSize
                font.weight: root.weight
                color: root.color
            }
        }
    }
}
