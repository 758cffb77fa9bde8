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
# Other programs may start X servers at the same moment; a server that cannot be reached is
# replaced by a new one.
start_display() {
  local work=$1
  for _ in 1 2 3; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(head -n1 "$work/display")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  echo "Xvfb did not start:"
  cat "$work/xvfb.log"
  return 1
}

# start_installer PROGRAM [NAME=VALUE...]: starts the installer with a clean environment plus the
# given variables, and waits for its window; WINDOW is then its id.
start_installer() {
  local program=$1; shift
  local passed=()
  for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!name:-}" ] && passed+=("$name=${!name}")
  done
  env -i DISPLAY="$DISPLAY" PATH="$PATH" "${passed[@]}" "$@" "$program" >"$WORK/installer.log" 2>&1 &
  INSTALLER_PID=$!
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW=$(xdotool search --onlyvisible --name '^VK2M Installation$' 2>/dev/null | head -n1 || true)
    [ -n "$WINDOW" ] && break
    kill -0 "$INSTALLER_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || {
    echo "no window captioned \"VK2M Installation\" appeared on $DISPLAY"
    cat "$WORK/installer.log" "$WORK/xvfb.log"
    return 1
  }
}

# wait_for_exit: waits (at most five seconds) for the installer to end; gives its exit status.
wait_for_exit() {
  for _ in $(seq 50); do
    kill -0 "$INSTALLER_PID" 2>/dev/null || break
    sleep 0.1
  done
  local status=0
  wait "$INSTALLER_PID" || status=$?
  INSTALLER_PID=""
  return $status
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
