pragma Singleton
import QtQml
import Tovik.UiKit

// The translator as QML reads it:  text: L10n.tr("common_back")
// A count key takes the plural form of its count:  L10n.trCount("common_0_days", days)
// tr and trArgs read the revision before the lookup, so every binding that
// calls them depends on it and is re-evaluated on a language switch. The read
// decides the result (the revision is never negative), so that the QML
// compiler cannot drop it.
QtObject {
    readonly property int revision: Translator.revision
    readonly property string currentLanguage: Translator.currentLanguage
    readonly property bool rightToLeft: Translator.rightToLeft

    function tr(key: string): string {
        return revision >= 0 ? Translator.tr(key) : key
    }

    function trArgs(key: string, args: list<var>): string {
        return revision >= 0 ? Translator.trArgs(key, args) : key
    }

    function trCount(key: string, count: int): string {
        return revision >= 0 ? Translator.trCount(key, count) : key
    }
}
