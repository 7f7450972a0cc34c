# The X servers (Xvfb), the window manager for the cases that need one,
# and window geometry.

XVFB_PID=         # the Xvfb every case runs on
OTHER_XVFB_PID=   # a second one, of another size, while a case needs it
OTHER_DISPLAY=
WM_PID=           # evilwm, while a case needs a window manager
xvfb_count=0

# xvfb SIZE: starts an Xvfb of that size; it picks a free display itself
# and names it on a pipe. Sets XVFB_STARTED (pid) and XVFB_NUMBER. The
# server must not reset when its last client leaves (between two cases):
# a connection made during a reset fails, and on a busy machine a program
# then found no X server and ran without a window.
xvfb() {
  xvfb_count=$((xvfb_count + 1))
  local fifo=$WORK/displayfd-$xvfb_count
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$fifo" \
    >"$WORK/xvfb-$xvfb_count.log" 2>&1 &
  XVFB_STARTED=$!
  read -r -t "$TIMEOUT" XVFB_NUMBER <"$fifo"
}

start_xvfb() {
  if ! xvfb 1920x1080; then
    echo "e2e: Xvfb did not start:" >&2
    cat "$WORK/xvfb-$xvfb_count.log" >&2
    exit 1
  fi
  XVFB_PID=$XVFB_STARTED
  export DISPLAY=:$XVFB_NUMBER
}

# other_xvfb SIZE: a second, short-lived Xvfb; sets OTHER_DISPLAY.
other_xvfb() {
  xvfb "$1" || return 1
  OTHER_XVFB_PID=$XVFB_STARTED
  OTHER_DISPLAY=:$XVFB_NUMBER
}

stop_other_xvfb() {
  [[ -n $OTHER_XVFB_PID ]] || return 0
  kill "$OTHER_XVFB_PID" 2>/dev/null
  wait "$OTHER_XVFB_PID" 2>/dev/null
  OTHER_XVFB_PID=
}

# start_wm: evilwm, and waits until it manages the screen (it names its
# check window on the root window then). The server has only its built-in
# fonts, so evilwm is told to use "fixed".
start_wm() {
  evilwm --fn fixed >"$WORK/evilwm.log" 2>&1 &
  WM_PID=$!
  poll wm_runs || { fail "evilwm did not start: $(head -n 1 "$WORK/evilwm.log")"; return 1; }
}
wm_runs() {
  kill -0 "$WM_PID" 2>/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# The server outlives the window manager (it never resets): its sign on
# the root window goes with it.
stop_wm() {
  [[ -n $WM_PID ]] || return 0
  kill "$WM_PID" 2>/dev/null
  wait "$WM_PID" 2>/dev/null
  WM_PID=
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
}

# WIDTHxHEIGHT of WINDOW.
window_size() {
  xwininfo -id "$WINDOW" 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

# window_is WIDTHxHEIGHT: for poll.
window_is() { [[ $(window_size) == "$1" ]]; }

# Whether all of WINDOW lies on the screen: only then can its pixels be read.
window_on_screen() {
  local geometry root
  geometry=$(xwininfo -id "$WINDOW" 2>/dev/null |
    awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
         /Width:/{w=$2} /Height:/{h=$2} END{print x, y, x + w, y + h}')
  root=$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
  local x y right bottom width height
  read -r x y right bottom <<<"$geometry"
  read -r width height <<<"$root"
  ((x >= 0 && y >= 0 && right <= width && bottom <= height))
}
