#!/bin/sh
# qmllint over every QML file of the source tree, against the QML modules the
# build made. Any warning fails.
#     lint_qml.sh <qmllint> <build qml folder> <source folder>
set -eu

qmllint=$1
modules=$(cd "$2" && pwd)
sources=$(cd "$3" && pwd)

# Debian's Qt5Compat.GraphicalEffects names a private types file it does not
# ship; a copy of that module without the line stands in for it, searched
# before the system's modules.
mended=$(mktemp -d)
trap 'rm -rf "$mended"' EXIT
system=$("$(dirname "$qmllint")/qtpaths6" --query QT_INSTALL_QML 2>/dev/null || true)
private="$system/Qt5Compat/GraphicalEffects/private"
if [ -f "$private/qmldir" ] && ! [ -f "$private/plugins.qmltypes" ]; then
    mkdir -p "$mended/Qt5Compat/GraphicalEffects/private"
    ln -s "$private"/*.qml "$mended/Qt5Compat/GraphicalEffects/private/"
    grep -v '^typeinfo\|^plugin\|^optional plugin' "$private/qmldir" > "$mended/Qt5Compat/GraphicalEffects/private/qmldir"
fi

status=0
for folder in $(find "$sources" -name '*.qml' -exec dirname {} \; | sort -u); do
    (cd "$folder" && "$qmllint" --bare -I "$mended" -I "$modules" -I "$system" ./*.qml) || status=1
done
exit $status
