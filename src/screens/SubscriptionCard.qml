import QtQuick
import Tovik.UiKit

// A dark card of subscription rows with a thin line between two rows.
Rectangle {
    id: root

    default property alias rows: column.data

    implicitHeight: column.implicitHeight
    radius: 14
    color: Theme.cardBase
    clip: true

    Column {
        id: column
        width: parent.width
    }
}
