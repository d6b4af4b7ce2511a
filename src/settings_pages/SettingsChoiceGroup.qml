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
                                                        : SettingsRows.values
                                                          ? SettingsRows.choiceText(settingKey, SettingsRows.values[settingKey]) : ""

    // The option Tab comes in at: the chosen one, else the first.
    readonly property int entryIndex: Math.max(0, options.findIndex(option => option.value === current))

    Accessible.role: Accessible.Grouping
    Accessible.name: title

    // One Tab stop, as a desktop radio group: the arrows go from option to
    // option (Up and Down by a row of the grid), Space or Enter picks one.
    // Moving does not pick, so that going over the languages does not switch
    // the language at every step.
    Keys.onPressed: (event) => {
        const across = LayoutMirroring.enabled ? -1 : 1
        const step = event.key === Qt.Key_Up ? -grid.columns
                   : event.key === Qt.Key_Down ? grid.columns
                   : event.key === Qt.Key_Left ? -across
                   : event.key === Qt.Key_Right ? across : 0
        if (step === 0)
            return
        event.accepted = true
        let at = 0
        while (at < choices.count && !choices.itemAt(at).activeFocus)
            ++at
        const target = choices.itemAt(at + step)
        if (at < choices.count && target)
            target.forceActiveFocus(Qt.TabFocusReason)
    }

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
                id: choices
                model: group.options
                SettingsRadioOption {
                    required property var modelData
                    required property int index
                    activeFocusOnTab: index === group.entryIndex || activeFocus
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
