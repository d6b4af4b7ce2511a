import QtQuick
import Tovik.UiKit

// One line of text that shrinks its font, down to `minimumSize`, to fit its width.
UiText {
    id: root

    property real baseSize: 14
    property real minimumSize: 9

    TextMetrics {
        id: measure
        font.family: root.font.family
        font.weight: root.font.weight
        font.pixelSize: Math.max(1, Math.round(root.baseSize * Theme.uiScale))
        text: root.text
    }
    readonly property real fitted: width > 0 && text !== "" && measure.advanceWidth > width
        ? Math.max(minimumSize, Math.min(baseSize, baseSize * width / measure.advanceWidth))
        : baseSize

    pixelSize: fitted
    maximumLineCount: 1
    elide: Text.ElideRight
}
