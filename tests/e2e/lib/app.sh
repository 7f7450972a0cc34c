# Starting cuprex in a directory of its own, waiting for its window and for
# its end, and checking the report it prints.

RUN_DIR=     # the running case's directory: the program's files, shots, logs
APP_PID=
APP_STATUS=
WINDOW=      # the program's X window
SCALE=1      # its window scale, the picture's
PICTURE_X=0  # where in the window the picture starts (a resized window
PICTURE_Y=0  # centres it)
REPLAY_ARGS=()  # the arguments after the replays' script (a board file)

# new_dir NAME: a fresh directory for one run of the program; files put
# there before launch are seen by the program (and by its replays).
new_dir() {
  RUN_DIR=$WORK/$1
  mkdir -p "$RUN_DIR/seed"
  REPLAY_ARGS=()
  new_run
}

# new_run: the next launch in RUN_DIR is a new run of the program: its
# replays start from no input (and from the seed as that launch leaves it).
new_run() {
  : >"$RUN_DIR/input.replay"
  rm -f "$RUN_DIR"/step-*
  STEP=0
  OUT_OF_STEP=
  taken
  LAST_SHOT=
}

# launch SCALE [ENV=VALUE ...] [-- PROGRAM [ARG ...]]: runs cuprex (or
# PROGRAM, with its arguments) in RUN_DIR at that window scale, waits for
# its window and for its first screen. SCALE auto:N leaves the choice to
# the program, which should choose N. Its recovery copies go to
# RUN_DIR/state (never the user's; an ENV may say otherwise);
# STDOUT=closed starts it with standard output closed. Its replays get
# REPLAY_ARGS (new_dir empties them).
launch() {
  local env=(CUPREX_SCALE="$1")
  SCALE=$1
  if [[ $1 == auto:* ]]; then
    env=(-u CUPREX_SCALE)
    SCALE=${1#auto:}
  fi
  shift
  env+=(XDG_STATE_HOME="$RUN_DIR/state")
  local program=("$BIN")
  while (($#)); do
    if [[ $1 == -- ]]; then
      shift
      program=("$@")
      break
    fi
    env+=("$1")
    shift
  done
  seed_boards
  PICTURE_X=0
  PICTURE_Y=0
  # A shell without job control starts background programs with SIGINT
  # ignored, and a program keeps a signal ignored that it was started with
  # ignored: here it gets SIGINT as from a terminal.
  if [[ ${STDOUT:-} == closed ]]; then
    (cd "$RUN_DIR" && exec env --default-signal=INT "${env[@]}" "${program[@]}" >&- 2>stderr.txt) &
  else
    (cd "$RUN_DIR" && exec env --default-signal=INT "${env[@]}" "${program[@]}" >stdout.txt 2>stderr.txt) &
  fi
  APP_PID=$!
  WINDOW=
  if ! poll first_screen_shown || [[ -z $WINDOW ]]; then
    # Say why, for the failure's report.
    if kill -0 "$APP_PID" 2>/dev/null; then
      echo "e2e: no window after $TIMEOUT s, cuprex still runs" >&2
    else
      wait "$APP_PID"
      echo "e2e: cuprex ended with status $? before its window showed" >&2
      APP_PID=
    fi
    return 1
  fi
  timeout "$TIMEOUT" xdotool windowfocus --sync "$WINDOW" 2>/dev/null
  # The replay's mouse starts at (0, 0): so does the pointer here. A
  # screen that differs is the case's failure, not a missing window.
  point_at 0 0
  return 0
}

# seed_boards: the board files in RUN_DIR (and below it) as they are at
# launch, in RUN_DIR/seed, where every replay starts from.
seed_boards() {
  (cd "$RUN_DIR" && find . -path ./seed -prune -o -path ./replay -prune -o -path ./state -prune -o \
    -type f -iname '*.cup' -print0 | xargs -0 -r cp --parents -t seed)
}

# The program's visible window (sets WINDOW), or its end (stops the poll).
window_shown() {
  WINDOW=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^cuprex' 2>/dev/null | head -n 1)
  [[ -n $WINDOW ]] || ! kill -0 "$APP_PID" 2>/dev/null
}

# The program's window once it shows its first screen (or its end). SDL
# may replace the window it opened first by another for its renderer, and
# a window that is gone must not be read (ImageMagick then waits forever).
# The sign of the first screen: the status area's brown right of its title
# line, read from the screen, which the window may reach beyond.
first_screen_shown() {
  window_shown || return 1
  [[ -n $WINDOW ]] || return 0
  local x y
  read -r x y < <(xwininfo -id "$WINDOW" 2>/dev/null |
    awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')
  [[ -n $x && -n $y ]] || return 1
  x=$((x + $(window_x 600)))
  y=$((y + $(window_y 362)))
  [[ $(timeout 10 convert "x:root[1x1+$x+$y]" -format '%[pixel:p{0,0}]' info: 2>/dev/null) == "srgb(170,85,0)" ]]
}

no_program_window() { [[ -z $(xdotool search --name '^cuprex' 2>/dev/null) ]]; }

# start_app NAME SCALE [ENV=VALUE ...]: new_dir and launch.
start_app() {
  new_dir "$1"
  shift
  launch "$@"
}

# wait_app: waits for cuprex to end; sets APP_STATUS (124 when it did not).
wait_app() {
  APP_STATUS=124
  if poll app_ended; then
    wait "$APP_PID"
    APP_STATUS=$?
  fi
  stop_app
}
app_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }

# kill_app SIGNAL: sends the signal and waits for the end (APP_STATUS):
# for a signal that ends it at once, so the shell's notice of a killed
# job never comes.
kill_app() {
  kill -"$1" "$APP_PID"
  wait "$APP_PID" 2>/dev/null
  APP_STATUS=$?
  APP_PID=
}

stop_app() {
  [[ -n $APP_PID ]] || return 0
  kill -9 "$APP_PID" 2>/dev/null
  wait "$APP_PID" 2>/dev/null
  APP_PID=
}

# check_report [any]: exit status 0 and the full report; "any" for a board
# that is not the untouched start-up board.
check_report() {
  local out=$RUN_DIR/stdout.txt
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS, expected 0"
  grep -q "^Celkem bylo zruseno [0-9]* bodu\.$" "$out" || fail "no point count in stdout"
  grep -q "^Stav haldy: - pred spustenim:     67108864 Bytu\.$" "$out" ||
    fail "no heap figure before the start in stdout"
  if [[ ${1:-} != any ]]; then
    grep -q "Cuprex zrusen, uvolneno: 248" "$out" || fail "no 'Cuprex zrusen, uvolneno: 248' in stdout"
  fi
  [[ $(tail -n 1 "$out") == "            - neuklizeno zustalo: 0 Bytu." ]] ||
    fail "stdout does not end with the heap summary"
}

# quit_with_report [any]: Alt+X, then the report.
quit_with_report() {
  send_keys alt+x
  wait_app
  check_report "$@"
}
