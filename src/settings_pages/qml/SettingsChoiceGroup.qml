pragma ComponentBehavior: Bound
import QtQuick
import Tovik.SettingsPages

// A one-of-many setting. Options are { value, label } (and a language code as
// `flag` to lead with its flag); values are the setting's text forms. Without
// a settingKey the page shows `chosen` and decides on `picked`.
SettingsRow {
    id: group

    signal picked(string value)
    property string title
    property string note
    property string settingKey
    property string chosen
    property var options: []
    property int columns: 1
    readonly property string current: settingKey === "" ? chosen
                                                        : SettingsRows.revision >= 0 ? SettingsRows.choice(settingKey) : ""

    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Column {
        width: parent.width
        spacing: 10

        SettingsTitleBlock {
            width: parent.width
            title: group.title
            note: group.note
        }
        Grid {
            id: grid
            objectName: "choiceGrid"
            width: parent.width
            columns: SettingsRows.choiceColumns(width, group.columns)
            columnSpacing: 10
            rowSpacing: group.columns > 1 ? 2 : 0

            Repeater {
                model: group.options
                SettingsRadioOption {
                    required property var modelData
                    width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                    label: modelData.label
                    flagCode: modelData.flag ?? ""
                    selected: modelData.value === group.current
                    onTap: group.settingKey === "" ? group.picked(modelData.value)
                                                   : SettingsRows.pick(group.settingKey, modelData.value)
                }
            }
        }
    }
}
