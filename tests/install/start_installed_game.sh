#!/usr/bin/env bash
# Installs the game into a temporary prefix and starts it from another folder, with an empty data
# folder and no display, until its menu is up; then closes it as the desktop would.
#
#   start_installed_game.sh BUILD-FOLDER
set -euo pipefail

build=$1
scratch=$(mktemp -d)
game=
trap '[[ -n $game ]] && kill "$game" 2>/dev/null; rm -rf "$scratch"' EXIT

# The game's own build, which is all that scripts/play makes, has to bring everything that is installed.
ninja -C "$build" -t query ragmire | grep -qx '    || icons' ||
  { echo "Building the game alone does not draw the icons that the install needs" >&2 && exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
cd "$scratch/prefix"
for file in bin/ragmire share/applications/ragmire.desktop share/ragmire/data/scenes \
  share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/ragmire.png; do
  [[ -e $file ]] || { echo "The install lacks $file" >&2 && exit 1; }
done
grep -qx 'Exec=ragmire' share/applications/ragmire.desktop
grep -qx 'Icon=ragmire' share/applications/ragmire.desktop
desktop-file-validate share/applications/ragmire.desktop

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
# The sound and display plug-ins that the system loads are unloaded again before a sanitized build's leak
# check runs, so what they keep cannot be told apart from the game's own; the tests inside one process check
# the game's.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=offscreen XDG_DATA_HOME="$scratch/home" \
  "$scratch/prefix/bin/ragmire" 2>"$scratch/console" &
game=$!

# The menu's log appears once the first scene has run its frames and handed over to the menu.
for ((tries = 0; tries < 1200; ++tries)); do
  compgen -G "$scratch/home/ragmire/Logs/*-Menu.log" >/dev/null && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if ! compgen -G "$scratch/home/ragmire/Logs/*-Menu.log" >/dev/null; then
  echo "The installed game never reached its menu:" >&2
  cat "$scratch/console" >&2
  exit 1
fi

kill -TERM "$game"
status=0
wait "$game" || status=$?
game=
if ((status != 0)) || grep -q '^error' "$scratch/console"; then
  echo "The installed game ended with status $status:" >&2
  cat "$scratch/console" >&2
  exit 1
fi
