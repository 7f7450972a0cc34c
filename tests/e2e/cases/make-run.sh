# `make run` as a newcomer types it in a fresh clone (the packages present):
# it builds the two programs alone and opens the editor in run/, and what the
# editor writes there leaves `git status` clean.

# fresh_clone DIR: the source as a clone of it would be, the changes not yet
# committed included, in a repository of its own with nothing uncommitted.
fresh_clone() {
  mkdir -p "$1"
  (cd "$SOURCE" && git ls-files -z --cached --others --exclude-standard) |
    while IFS= read -r -d '' file; do
      [[ -e $SOURCE/$file || -L $SOURCE/$file ]] && printf '%s\0' "$file"
    done | (cd "$SOURCE" && xargs -0 cp -P --parents -t "$1" --) &&
    git -C "$1" init -q && git -C "$1" add -A &&
    git -C "$1" -c user.name=e2e -c user.email=e2e@localhost commit -q -m "a fresh clone"
}

# The editor's window once it shows its first screen; APP_PID becomes the
# editor's (make started it). Stops polling when make ends first.
make_run_window() {
  kill -0 "$MAKE_PID" 2>/dev/null || return 0
  local window
  window=$(xdotool search --all --onlyvisible --name '^cuprex' 2>/dev/null | head -n 1)
  [[ -n $window ]] || return 1
  APP_PID=$(xdotool getwindowpid "$window" 2>/dev/null) || return 1
  first_screen_shown && [[ -n $WINDOW ]]
}

# From the clone, `make run` shows the window (the time it took is printed:
# a figure of the machine, not a check); a connection drawn, saved with
# Esc U, exported with Esc E and a screenshot all land in run/, which git
# ignores as it does the build in build-run/; the build holds no test.
test_make_run_from_a_fresh_clone() {
  new_dir make-run
  local clone=$RUN_DIR/clone started
  git -C "$SOURCE" rev-parse --git-dir >/dev/null 2>&1 || { fail "the source is not a git checkout"; return; }
  fresh_clone "$clone" >"$RUN_DIR/clone.log" 2>&1 || { fail "no clone: $(tail -n 1 "$RUN_DIR/clone.log")"; return; }
  started=$SECONDS
  (cd "$clone" && exec env --default-signal=INT CUPREX_SCALE=1 XDG_STATE_HOME="$RUN_DIR/state" \
    make run JOBS="$(nproc)" >"$RUN_DIR/stdout.txt" 2>"$RUN_DIR/stderr.txt") &
  MAKE_PID=$!
  SCALE=1
  PICTURE_X=0
  PICTURE_Y=0
  # The build comes before the window: ten times the usual wait for it.
  if ! TIMEOUT=$((TIMEOUT * 10)) poll make_run_window || [[ -z $WINDOW ]]; then
    fail "make run showed no window ($(tail -n 1 "$RUN_DIR/stderr.txt"))"
    kill "$MAKE_PID" 2>/dev/null
    wait "$MAKE_PID" 2>/dev/null
    return
  fi
  echo "e2e: make run in a fresh clone: the window after $((SECONDS - started)) s"
  timeout "$TIMEOUT" xdotool windowfocus --sync "$WINDOW" 2>/dev/null
  point_at 0 0
  space_at 330 170 400 200
  save_and_wait "$clone/run/NOVY.CUP" Escape u || fail "Esc U did not save run/NOVY.CUP"
  keys Escape e
  poll test -f "$clone/run/NOVY.svg" || fail "Esc E wrote no run/NOVY.svg"
  keys Print
  poll test -f "$clone/run/cuprex-001.png" || fail "Print Screen wrote no run/cuprex-001.png"
  send_keys alt+x
  poll app_ended || fail "the editor did not end"
  wait "$MAKE_PID"
  local status=$?
  APP_PID=
  ((status == 0)) || fail "make run ended with status $status"
  local changed
  changed=$(git -C "$clone" status --porcelain --untracked-files=all | head -n 3 | xargs)
  [[ -z $changed ]] || fail "git status after the session: $changed"
  expect_points "$clone/run/NOVY.CUP" "80.00000,20.00000 10.00000,-10.00000" "2:1"
  grep -q '^CUPREX_TESTS:BOOL=OFF$' "$clone/build-run/CMakeCache.txt" || fail "build-run was built with the tests"
  [[ ! -e $clone/build-run/cuprex_tests && ! -e $clone/build-run/cuprex_bench ]] ||
    fail "build-run holds test or benchmark programs"
}

e2e_case test_make_run_from_a_fresh_clone
