#!/usr/bin/env bash
# Checks an installed GARVO32 as a user meets it: the desktop files, the icon,
# `garvo32 --version` and `--help` without a display, and the launcher that
# makes the data folder and its database and starts the program there.
# Usage: installed.sh PREFIX VERSION        (an installed GARVO32, such as /usr)
#        installed.sh --build DIR VERSION    (installs build DIR into a fresh folder first)
# A build is installed by `cmake --install`, which leaves out the scenario runner:
# that is installed only when asked for.
set -euo pipefail
tmp=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "$1" = --build ]; then
  prefix=$tmp/usr version=$3
  cmake --install "$2" --prefix "$prefix" >/dev/null
  [ ! -e "$prefix/bin/garvo32-scenario" ] || fail "the scenario runner is installed only when asked for"
else
  prefix=$1 version=$2
fi
bin=$prefix/bin share=$prefix/share
for f in "$bin/garvo32" "$bin/garvo32-newdb" "$bin/garvo32-start" \
         "$share/applications/org.garvo32.garvo32.desktop" \
         "$share/metainfo/org.garvo32.garvo32.metainfo.xml" \
         "$share/icons/hicolor/scalable/apps/garvo32.svg" \
         "$share/icons/hicolor/48x48/apps/garvo32.png"; do
  [ -e "$f" ] || fail "not installed: $f"
done
# The validators are run when present (CI installs them).
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/org.garvo32.garvo32.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/org.garvo32.garvo32.metainfo.xml" >/dev/null || fail "metainfo"
fi
grep -qx 'Exec=garvo32-start' "$share/applications/org.garvo32.garvo32.desktop" || fail "desktop entry starts the launcher"
grep -q "<release version=\"$version\"" "$share/metainfo/org.garvo32.garvo32.metainfo.xml" || fail "metainfo version"

# --version and --help answer on the terminal with no display at all.
noscreen=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[ "$("${noscreen[@]}" "$bin/garvo32" --version)" = "GARVO32 $version" ] || fail "--version"
"${noscreen[@]}" "$bin/garvo32" --help | grep -q '^Usage: garvo32' || fail "--help"

# The launcher: its data folder by XDG_DATA_HOME, or the default under HOME
# when that is unset or not an absolute path.
export HOME=$tmp/home
default=$HOME/.local/share/garvo32
for pair in "$tmp/xdg|$tmp/xdg/garvo32" "|$default" "relative/path|$default"; do
  xdg=${pair%%|*} want=${pair#*|}
  rm -rf "$HOME" "$tmp/xdg"
  out=$(cd "$tmp" && XDG_DATA_HOME=$xdg "${noscreen[@]}" "$bin/garvo32-start" --version)
  [ "$out" = "GARVO32 $version" ] || fail "launcher hands its arguments on (XDG_DATA_HOME='$xdg')"
  [ -f "$want/GARVO32.MDB" ] || fail "no fresh database in $want (XDG_DATA_HOME='$xdg')"
  [ "$(sqlite3 "$want/GARVO32.MDB" "SELECT count(*) FROM sqlite_master WHERE name = 'T31_SCORE'")" = 1 ] \
    || fail "the fresh database has no tables"
done

# A later start keeps the database that is there.
sqlite3 "$want/GARVO32.MDB" "INSERT INTO T11_MEMBER (MB_CODE) VALUES ('KEEP')"
"${noscreen[@]}" "$bin/garvo32-start" --version >/dev/null
[ "$(sqlite3 "$want/GARVO32.MDB" "SELECT MB_CODE FROM T11_MEMBER")" = KEEP ] || fail "the database was replaced"

# Started for real, the program runs in the data folder and waits at its login.
QT_QPA_PLATFORM=offscreen "$bin/garvo32-start" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 50); do
  [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$bin/garvo32" ] && break
  sleep 0.1
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended at once"
[ "$(readlink "/proc/$pid/exe")" = "$bin/garvo32" ] || fail "the launcher did not start the program"
[ "$(readlink "/proc/$pid/cwd")" = "$want" ] || fail "the program runs in $(readlink "/proc/$pid/cwd"), not in $want"
echo "ok"
