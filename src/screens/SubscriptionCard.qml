import QtQuick

// A dark card of subscription rows with a thin line between two rows.
Rectangle {
    id: root

    default property alias rows: column.data

    implicitHeight: column.implicitHeight
    radius: 14
    color: "#1C1C1C"
    clip: true

    Column {
        id: column
        width: parent.width
    }
}
