# Input as a person gives it, through xdotool. Every helper sends its input
# to the window, writes the same input as replay lines to
# RUN_DIR/input.replay, and settles (lib/screen.sh) before it returns.

# record LINE...: replay lines, each input followed by passes enough for
# the program to take it (a main-loop pass reads one key).
record() { printf '%s\n' "$@" >>"$RUN_DIR/input.replay"; }

# The replay's name of an xdotool key name.
replay_key() {
  case $1 in
    space) echo Space ;;
    Escape) echo Esc ;;
    Return | KP_Enter) echo Enter ;;
    BackSpace) echo Backspace ;;
    Prior) echo PgUp ;;
    Next) echo PgDn ;;
    plus | KP_Add) echo + ;;
    minus | KP_Subtract) echo - ;;
    underscore) echo _ ;;
    Print) echo PrintScreen ;;
    shift+Tab) echo Shift+Tab ;;
    Tab | Up | Down | Left | Right | Insert | Delete | Home | End | F[1-9] | F1[012]) echo "$1" ;;
    alt+[a-z]) echo "Alt+${1#alt+}" | sed 's/.$/\U&/' ;;
    ?) echo "$1" ;;
    *) return 1 ;;
  esac
}

# keys KEY...: xdotool key names, one after another, each settled.
keys() {
  local key name
  for key; do
    name=$(replay_key "$key") || { fail "keys: no replay name for $key"; return 1; }
    in_order key
    send_keys "$key"
    record "key $name" "pass 2"
    settle "key $key" key
  done
}

# send_keys KEY...: keys that are not settled: those that end the program
# or never reach it (Alt+Enter).
send_keys() { xdotool key --delay 40 "$@" 2>/dev/null; }

# type_text TEXT: typed as xdotool types it, each character a key.
type_text() {
  local i char
  in_order key
  xdotool type --delay 60 "$1" 2>/dev/null
  for ((i = 0; i < ${#1}; i++)); do
    char=${1:i:1}
    [[ $char == " " ]] && char=Space
    record "key $char" "pass 2"
  done
  settle "typing $1" key
}

# Window pixel at the middle of screen pixel (X, Y) of the 640 x 480 screen.
window_x() { echo $(($1 * SCALE + SCALE / 2 + PICTURE_X)); }
window_y() { echo $(($1 * SCALE + SCALE / 2 + PICTURE_Y)); }

# point_at X Y: the pointer to screen pixel (X, Y).
point_at() {
  in_order mouse
  xdotool mousemove --window "$WINDOW" "$(window_x "$1")" "$(window_y "$2")" 2>/dev/null
  record "move $1 $2" "pass 2"
  settle "the move to ($1, $2)" mouse
}

# space_at X Y [X Y ...]: Space at each screen pixel in turn: two make a
# connection.
space_at() {
  while (($# >= 2)); do
    point_at "$1" "$2"
    keys space
    shift 2
  done
}

# press_button left|middle|right, release_button left|middle|right.
press_button() { mouse_button mousedown press "$1"; }
release_button() { mouse_button mouseup release "$1"; }
mouse_button() {
  local number=1
  [[ $3 == middle ]] && number=2
  [[ $3 == right ]] && number=3
  in_order mouse
  xdotool "$1" "$number" 2>/dev/null
  record "$2 $3" "pass"
  settle "$2 $3" mouse
}

# click_right: a click of the right button.
click_right() {
  in_order mouse
  xdotool click 3 2>/dev/null
  record "press right" "pass" "release right" "pass"
  settle "a right click" mouse
}

# wheel up|down ...: one notch of the wheel each, at the pointer (it comes
# through the mouse queue).
wheel() {
  local way button
  for way; do
    button=4
    [[ $way == down ]] && button=5
    in_order mouse
    xdotool click "$button" 2>/dev/null
    record "wheel $way" "pass 2"
    settle "the wheel $way" mouse
  done
}

# hold_key KEY COUNT: holds KEY down until the window shows what COUNT
# presses of it show (the key repeats), then lets it go.
hold_key() {
  local name i
  name=$(replay_key "$1") || { fail "hold_key: no replay name for $1"; return 1; }
  in_order key
  xdotool keydown "$1" 2>/dev/null
  for ((i = 0; i < $2; i++)); do record "key $name" "pass 2"; done
  settle "$1 held" key
  xdotool keyup "$1" 2>/dev/null
}

# The pointer's place in WINDOW, as "X, Y".
pointer_in_window() {
  local WX WY PX PY
  eval "$(xdotool getwindowgeometry --shell "$WINDOW" | grep -E '^(X|Y)=' | sed 's/^/W/')"
  eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=' | sed 's/^/P/')"
  echo "$((PX - WX)), $((PY - WY))"
}
pointer_in_window_at() { [[ $(pointer_in_window) == "$1, $2" ]]; }

# The keys that cases remap (cases/keyboard.sh), as the server's US
# keyboard has them: every case starts and ends with these.
US_KEYS=("24=q,Q" "25=w,W" "38=a,A" "52=z,Z" "15=6,asciicircum" "20=minus,underscore" "21=equal,plus")
