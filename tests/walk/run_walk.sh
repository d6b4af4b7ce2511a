#!/bin/sh
# Runs the walk in a temporary HOME with a D-Bus session and an unlocked
# keyring of its own, as a fresh desktop session would have.
set -eu
walk=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
dbus-run-session -- sh -c 'printf walk | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$0"' "$walk"
