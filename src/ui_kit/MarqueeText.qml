pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit

// One line of text that, when it does not fit and `allowMarquee` is on (and
// the setting `marqueeText`), slides towards the start in an endless loop.
// With `lines` above 1 a long text wraps onto that many lines first; only
// one that does not fit even then slides or is shortened.
Item {
    id: root

    property string text
    property real pixelSize: 14
    property int weight: Font.Normal
    property color color: "white"
    property bool allowMarquee: false
    property int lines: 1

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
        textWidth: root.lines > 1 && !shown.truncated ? 0 : measure.implicitWidth
        availableWidth: root.width
        allowMarquee: root.allowMarquee
    }

    UiText {
        id: shown
        visible: !state.scrolling
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        Accessible.ignored: true
        pixelSize: root.pixelSize
        font.weight: root.weight
        color: root.color
        elide: Text.ElideRight
        wrapMode: root.lines > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: root.lines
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
