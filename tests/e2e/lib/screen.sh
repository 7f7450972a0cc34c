# What the window shows: after every input the window must come to show
# exactly the screen that the headless program (cuprex-replay) shows after
# the same input, the palette, the scaling and every pixel. That is both
# the check and the wait: the next input is sent only once the program has
# shown that it took this one.

STEP=0          # inputs settled so far in this run of the program
OUT_OF_STEP=    # set once the window failed to come to the expected screen
PENDING_KEYS=0  # keys in a row since the screen last showed an input taken
PENDING_MOUSE=  # set when the last mouse input changed nothing on screen
LAST_SHOT=      # the headless screen after the input so far

# replay_shot FILE: the headless screen after RUN_DIR/input.replay, played
# in a fresh copy of RUN_DIR's files as they were at launch, as a PNG.
replay_shot() {
  { cat "$RUN_DIR/input.replay"; printf 'pass 3\nshot %s\nkey Alt+X\npass\n' "$1"; } >"$RUN_DIR/script"
  # A dialog still open at the end of the script ends it with status 3:
  # only the screenshot matters here.
  play_replay "$RUN_DIR/script"
  local status=$?
  [[ $status == 0 || $status == 3 ]] && return 0
  fail "cuprex-replay failed: $(head -n 1 "$RUN_DIR/replay/stderr.txt")"
  return 1
}

# play_replay SCRIPT: cuprex-replay plays SCRIPT in RUN_DIR/replay, a
# fresh copy of the board files at launch, with recovery copies of its
# own; its stdout and stderr are in stdout.txt and stderr.txt there.
play_replay() {
  local dir=$RUN_DIR/replay
  rm -rf "$dir"
  mkdir -p "$dir"
  cp -r "$RUN_DIR"/seed/. "$dir/"
  (cd "$dir" && XDG_STATE_HOME=$dir/state "$REPLAY" "$1" "${REPLAY_ARGS[@]}" >stdout.txt 2>stderr.txt)
}

# settle WHAT KIND: waits until the window shows the headless screen after
# the input recorded so far; WHAT names the last input for the failure,
# KIND (key, mouse) is the queue it went through. Once out of step, later
# inputs are not waited for: the case fails anyway and ends sooner. A
# window larger than the screen cannot be read: the caller polls for its
# own condition then.
settle() {
  [[ -z $OUT_OF_STEP ]] || return 1
  STEP=$((STEP + 1))
  local shot=$RUN_DIR/step-$STEP.png
  replay_shot "$shot" || { OUT_OF_STEP=1; return 1; }
  if [[ -n $LAST_SHOT ]] && cmp -s "$shot" "$LAST_SHOT"; then
    [[ $2 == key ]] && PENDING_KEYS=$((PENDING_KEYS + 1))
    [[ $2 == mouse ]] && PENDING_MOUSE=1
  else
    taken
  fi
  LAST_SHOT=$shot
  window_on_screen || return 0
  expect_window "$1" "$shot" "$SCALE" "$(picture_geometry)"
}

# Keys go through the keyboard queue, pointer moves and buttons through the
# mouse queue, each in order. A pass applies the moves queued at its start
# and reads one key at its end, after it fetched the window's events: a key
# sent after a move may be read before that move is applied, and a move
# sent after two keys may be applied before the second is read. So an input
# that changes nothing on screen must be followed by one of its own kind,
# or the case polls for something else that shows it was taken (and says
# so with taken). in_order KIND: fails when the order is not sure.
in_order() {
  local why=
  [[ $1 == key && -n $PENDING_MOUSE ]] && why="a mouse input"
  [[ $1 == mouse ]] && ((PENDING_KEYS > 1)) && why="$PENDING_KEYS keys"
  [[ -n $why ]] || return 0
  fail "before step $((STEP + 1)) ($1): $why before it changed nothing on screen; poll for a sign that they were taken"
  taken
  return 1
}

# taken: the inputs so far were taken by the program (shown on screen, or
# by another sign the caller polled for).
taken() {
  PENDING_KEYS=0
  PENDING_MOUSE=
}

# expect_window WHAT SHOT FACTOR [GEOMETRY]: waits until the window (or
# its part at GEOMETRY, WxH+X+Y) shows the 640 x 480 screen SHOT enlarged
# FACTOR times, each pixel a FACTOR x FACTOR block. The poll compares raw
# RGB bytes (quick); a failure counts the differing pixels and keeps an
# image of them in RUN_DIR.
expect_window() {
  local source="x:$WINDOW${4:+[$4]}" size=$((640 * $3))x$((480 * $3))
  local raw=${2%.png}-x$3.rgb
  [[ -f $raw ]] || convert "$2" -sample "$size!" -depth 8 "rgb:$raw"
  poll window_equals "$source" "$raw" && return 0
  local differing
  convert "$2" -sample "$size!" "${raw%.rgb}.png"
  differing=$(timeout 10 compare -metric AE "$source" "${raw%.rgb}.png" "$RUN_DIR/step-$STEP-diff.png" 2>&1)
  fail "after $1 the window differs from the headless screen in $differing pixels"
  OUT_OF_STEP=1
  return 1
}
# The picture's part of the window (WxH+X+Y), or nothing when it fills it.
picture_geometry() {
  ((PICTURE_X || PICTURE_Y)) && echo "$((640 * SCALE))x$((480 * SCALE))+$PICTURE_X+$PICTURE_Y"
}

# An ImageMagick read of a window that is gone never ends: every read here
# has a time limit.
window_equals() { timeout 10 convert "$1" -depth 8 rgb:- 2>/dev/null | cmp -s - "$2"; }

# window_shot NAME: the window as the program's 640 x 480 screen, in
# RUN_DIR/NAME.png (each SCALE x SCALE block sampled once).
window_shot() {
  timeout 10 import -window "$WINDOW" "$RUN_DIR/$1-window.png" 2>/dev/null &&
    convert "$RUN_DIR/$1-window.png" -sample 640x480! "$RUN_DIR/$1.png" 2>/dev/null
}

# Colour of screen pixel (X, Y) in RUN_DIR/NAME.png, as r,g,b.
pixel_of() {
  convert "$RUN_DIR/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info: 2>/dev/null
}

# row_has_colour NAME Y R,G,B: non-empty when the 8-pixel text row from
# screen line Y holds a pixel of that colour.
row_has_colour() {
  convert "$RUN_DIR/$1.png" -crop "640x8+0+$2" +repage -depth 8 txt:- 2>/dev/null |
    grep -m 1 "($3)" || true
}
