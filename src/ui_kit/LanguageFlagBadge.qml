pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit

// The painted flag badge of a language code: one flag, two flags side by side
// (the first at the start edge), or the code in capitals in an empty box.
Row {
    id: root

    property string code
    property real size: 26
    readonly property int flagCount: LanguageFlags.count(code)

    spacing: LanguageFlags.gap()
    Accessible.role: Accessible.Graphic
    Accessible.name: code.toUpperCase()

    Repeater {
        model: Math.max(1, root.flagCount)
        FlagBox {
            required property int index
            code: root.code
            flagIndex: root.flagCount > 0 ? index : -1
            badgeSize: root.size
            width: implicitWidth
            height: implicitHeight

            Text {
                visible: root.flagCount === 0
                anchors.centerIn: parent
                text: root.code.toUpperCase()
                Accessible.ignored: true
                textFormat: Text.PlainText
                font.pixelSize: root.size / 3
                font.weight: Font.ExtraBold
                lineHeight: 1
                color: Theme.softText
            }
        }
    }
}
