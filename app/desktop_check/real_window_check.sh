#!/usr/bin/env bash
# The real window: starts vk2m-setup under a private virtual X server, finds its window by the
# caption, and checks three screenshots: the start page (the banner, clBtnFace below it), the
# help page after a real mouse click on "Help" (white below the banner), and the start page again
# after a click on "Exit Help"; then a click on "Exit" ends the program with status 0.
#   real_window_check.sh VK2M-SETUP VK2M-WINDOW-PROBE
set -euo pipefail
program=$1
probe=$2
here=$(dirname "$0")
# shellcheck source=window_session.sh
. "$here/window_session.sh"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vk2m-window-XXXXXX")
trap 'session_cleanup; rm -rf "$WORK"' EXIT
mkdir -p "$WORK/home" "$WORK/temp"

start_display "$WORK"
start_installer "$program" HOME="$WORK/home" TEMP="$WORK/temp"

status=0
check() {
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; status=1; fi
}
banner_shown() { "$probe" banner "$1"; }
face_below() { "$probe" background "$1" clBtnFace; }
white_below() { "$probe" background "$1" clWhite; }
start_page() { banner_shown "$1" && face_below "$1"; }

shot_when "$WORK/1-start.ppm" start_page
check "first screenshot: the banner area shows the decoded banner" banner_shown "$WORK/1-start.ppm"
check "first screenshot: clBtnFace below the banner" face_below "$WORK/1-start.ppm"

click_button 1
shot_when "$WORK/2-help.ppm" white_below
check "second screenshot, after a click on Help: white below the banner" white_below "$WORK/2-help.ppm"

click_button 1
shot_when "$WORK/3-back.ppm" face_below
check "third screenshot, after a click on Exit Help: clBtnFace below the banner" face_below "$WORK/3-back.ppm"
check "third screenshot: the banner is still shown" banner_shown "$WORK/3-back.ppm"

click_button 4
check "a click on Exit ends the program with status 0" wait_for_exit
if [ -s "$WORK/installer.log" ]; then
  echo "FAILED: the program wrote:"; cat "$WORK/installer.log"; status=1
fi

if [ $status -ne 0 ] && [ -n "${VK2M_KEEP_SHOTS:-}" ]; then
  mkdir -p "$VK2M_KEEP_SHOTS" && cp "$WORK"/*.ppm "$VK2M_KEEP_SHOTS"/
fi
exit $status
