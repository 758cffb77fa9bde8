# Shell functions that run the desktop installer under a private virtual X server and work its
# window like a person: find it by its caption, click at a place, take screenshots.
# Sourced by real_window_check.sh and scripts/screenshots. Needs Xvfb, xdotool, xwd (x11-apps)
# and xwdtopnm (netpbm).

# Where the installer's controls sit in its client area (the design's Left, Top, Width, Height).
button_place() {
  case $1 in
    1) echo "36 308 105 57" ;;
    2) echo "232 308 105 57" ;;
    3) echo "376 308 105 57" ;;
    4) echo "556 308 105 57" ;;
    5) echo "516 240 89 41" ;;
    6) echo "612 240 89 41" ;;
  esac
}

session_cleanup() {
  if [ -n "${INSTALLER_PID:-}" ]; then kill "$INSTALLER_PID" 2>/dev/null || true; wait "$INSTALLER_PID" 2>/dev/null || true; fi
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  INSTALLER_PID=""
  XVFB_PID=""
}

# start_display WORKDIR: a virtual screen of 1280 x 1024 at 24 bits on a free display number.
start_display() {
  local work=$1
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}

# start_installer PROGRAM [NAME=VALUE...]: starts the installer with a clean environment plus the
# given variables, and waits for its window; WINDOW is then its id.
start_installer() {
  local program=$1; shift
  env -i DISPLAY="$DISPLAY" PATH="$PATH" "$@" "$program" >"$WORK/installer.log" 2>&1 &
  INSTALLER_PID=$!
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW=$(xdotool search --onlyvisible --name '^VK2M Installation$' 2>/dev/null | head -n1 || true)
    [ -n "$WINDOW" ] && break
    kill -0 "$INSTALLER_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || { echo "no window captioned \"VK2M Installation\" appeared"; cat "$WORK/installer.log"; return 1; }
}

# click_button N: a real mouse click in the middle of ButtonN.
click_button() {
  local left top width height
  read -r left top width height <<<"$(button_place "$1")"
  xdotool mousemove --window "$WINDOW" $((left + width / 2)) $((top + height / 2)) click 1
}

# type_text TEXT: types into the control that has the focus.
type_text() { xdotool type --window "$WINDOW" --delay 5 "$1"; }

# shot FILE.ppm: the window's client area.
shot() {
  xwd -silent -id "$WINDOW" | xwdtopnm 2>/dev/null >"$1"
}

# shot_when FILE.ppm TEST: screenshots until the command TEST accepts one (given the file; the
# window redraws after an event in its own time), for at most five seconds.
shot_when() {
  local file=$1 test=$2
  for _ in $(seq 50); do
    shot "$file"
    "$test" "$file" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 0
}
