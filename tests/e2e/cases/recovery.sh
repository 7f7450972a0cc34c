# Unsaved changes are kept: every end of the program writes them to a
# recovery copy, the autosave keeps a copy that SIGKILL cannot leave
# damaged, and --recover brings it back. launch gives every run its own
# XDG_STATE_HOME, RUN_DIR/state.

recovery_dir() { echo "$RUN_DIR/state/cuprex/recovery"; }
copies() { find "$(recovery_dir)" -name '*.CUP' 2>/dev/null; }
no_copy_left() { [[ -z $(ls -A "$(recovery_dir)" 2>/dev/null) ]]; }

# reference_board NAME: the board as Esc U would save it after the input so
# far, played headless, in RUN_DIR/NAME.
reference_board() {
  { cat "$RUN_DIR/input.replay"; printf 'pass 3\nkey Esc\npass\nkey u\npass\nkey Alt+X\npass\n'; } \
    >"$RUN_DIR/save.replay"
  play_replay "$RUN_DIR/save.replay" && cp "$RUN_DIR/replay/NOVY.CUP" "$RUN_DIR/$1"
}

# expected_report LINE: the report after the input so far and the replay
# LINE that ends the program, played headless, in RUN_DIR/replay/stdout.txt.
expected_report() {
  { cat "$RUN_DIR/input.replay"; printf 'pass 3\n%s\npass\n' "$1"; } >"$RUN_DIR/end.replay"
  play_replay "$RUN_DIR/end.replay"
}

# The one recovery copy, when it holds what REFERENCE holds, byte for byte.
copy_is() {
  local found
  found=$(copies)
  [[ -n $found && $found != *$'\n'* ]] && cmp -s "$found" "$RUN_DIR/$1"
}

# After a drawn connection, each end of the program (Alt+X, K in the menu,
# the close button, SIGTERM, SIGHUP, SIGINT) prints exactly the report that
# Alt+X (K) prints headless, keeps the board in one recovery copy, which is
# the file Esc U would have written, and says where in one line on stderr.
test_every_end_keeps_unsaved_changes() {
  start_app end-"$1" 1 || { fail "no window"; return; }
  space_at 330 170 400 200
  point_at 500 300
  reference_board drawn.ref
  local last="key Alt+X"
  case $1 in
    alt-x) send_keys alt+x ;;
    k)
      keys Escape
      send_keys k
      last="key k"
      ;;
    close) "$HERE/close-window" "$WINDOW" || fail "close-window failed" ;;
    *) kill -"$1" "$APP_PID" ;;
  esac
  wait_app
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS, expected 0"
  expected_report "$last"
  cmp -s "$RUN_DIR/replay/stdout.txt" "$RUN_DIR/stdout.txt" ||
    fail "stdout is not the report that cuprex-replay prints"
  copy_is drawn.ref || fail "the recovery copies ($(copies | xargs)) are not the one board drawn"
  local expected
  expected="cuprex: neulozene zmeny NOVY.CUP zachovany v $(copies)"
  [[ $(<"$RUN_DIR/stderr.txt") == "$expected" ]] ||
    fail "stderr is '$(head -c 300 "$RUN_DIR/stderr.txt")', expected '$expected'"
}

# With a copy every second, SIGKILL at a random moment after some edits
# (maybe in the middle of a connection) leaves one whole recovery copy: the
# file Esc U would have written at one of the moments between the edits,
# and the program's own --recover reads it back with its counts.
test_sigkill_leaves_a_whole_copy() {
  start_app killed-"$1" 1 CUPREX_AUTOSAVE_SECONDS=1 || { fail "no window"; return; }
  space_at 330 170 400 200
  point_at 500 300
  reference_board state-0.ref
  poll copy_is state-0.ref || fail "no recovery copy of the first connection"
  local edits=$((RANDOM % 4)) i
  for ((i = 1; i <= edits; i++)); do
    space_at $((40 + RANDOM % 560)) $((20 + RANDOM % 310)) $((40 + RANDOM % 560)) $((20 + RANDOM % 310))
    reference_board state-$i.ref
  done
  local half=$((RANDOM % 2))
  ((half)) && space_at $((40 + RANDOM % 560)) $((20 + RANDOM % 310))
  # The moment of the kill, up to 1.5 s after the last edit; nothing waits
  # on it.
  local delay=$((RANDOM % 1500))
  sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
  kill_app KILL
  local what="$edits edits after the first, killed $delay ms after the last" found=
  ((half)) && what+=" (half a connection drawn after it)"
  for ((i = 0; i <= edits; i++)); do copy_is state-$i.ref && found=$i; done
  [[ -n $found ]] || { fail "$what: the recovery copies ($(copies | xargs)) are not the board of any moment"; return; }
  local copy listing
  copy=$(copies)
  tail -c 11 "$copy" | cmp -s - <(printf '</CUPREX>\r\n') || fail "$what: the copy does not end in </CUPREX>"
  listing=$(XDG_STATE_HOME=$RUN_DIR/state "$BIN" --recover 2>&1)
  local count
  count="$(points_of "$copy" | wc -w) bodu, $(connections_of "$copy" | wc -w) spoju"
  [[ $listing == *"  $RUN_DIR/NOVY.CUP  $count" ]] ||
    fail "$what: cuprex --recover lists '$listing', expected the copy of $RUN_DIR/NOVY.CUP with $count"
}

# Killed after the autosave, the drawing comes back: cuprex --recover lists
# the copy (number, time, the board's file, its counts), --recover 1 opens
# it in the window as the board of that file with unsaved changes, and
# Esc U writes the file and removes the copy.
test_recover_after_sigkill() {
  start_app recover 1 CUPREX_AUTOSAVE_SECONDS=1 || { fail "no window"; return; }
  space_at 330 170 400 200
  point_at 500 300
  reference_board drawn.ref
  poll copy_is drawn.ref || { fail "no recovery copy of the drawing"; return; }
  kill_app KILL
  local listing copy
  copy=$(copies)
  listing=$(XDG_STATE_HOME=$RUN_DIR/state "$BIN" --recover 2>&1)
  [[ $listing =~ ^1\ \ [0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}:[0-9]{2}:[0-9]{2}\ \ $RUN_DIR/NOVY\.CUP\ \ 2\ bodu,\ 1\ spoju$ ]] ||
    fail "cuprex --recover lists '$listing'"
  # The replays open the same board as a file of that name.
  new_run
  cp "$copy" "$RUN_DIR/seed/NOVY.CUP"
  REPLAY_ARGS=(NOVY.CUP)
  launch 1 -- "$BIN" --recover 1 || { fail "cuprex --recover 1 opened no window"; return; }
  point_at 500 300
  expect_title "cuprex – NOVY.CUP *"  # cases/files.sh
  reference_board recovered.ref
  save_and_wait "$RUN_DIR/NOVY.CUP" Escape u || fail "Esc U did not write NOVY.CUP"
  poll no_copy_left || fail "the recovery copy stayed after the save: $(ls -A "$(recovery_dir)" | xargs)"
  quit_with_report any
  # The reader lists what it reads the other way round: the same board in
  # another order, as Esc U writes it after loading the copy headless.
  cmp -s "$RUN_DIR/recovered.ref" "$RUN_DIR/NOVY.CUP" || fail "NOVY.CUP is not the recovered board"
  expect_points "$RUN_DIR/NOVY.CUP" "10.00000,-10.00000 80.00000,20.00000" "1:2"
  [[ ! -s $RUN_DIR/stderr.txt ]] || fail "stderr: $(head -n 1 "$RUN_DIR/stderr.txt")"
}

# A board changed and then left for another, loaded through the chooser, is
# autosaved all the same: after SIGKILL its copy is the file Esc U would have
# written, and cuprex --recover lists it as that board's file. (The interval
# is longer than the load usually takes, so the copy is written after it.)
test_autosave_keeps_a_board_left_for_another() {
  new_dir left-for-another
  write_cup "$RUN_DIR/ALFA.CUP" "<CUPREX>" " <NAZEV>Alfa</NAZEV>" " <SKUPINA>" \
    "  <NAZEV>Horni</NAZEV>" "  <BODY>" "   1:-100.00000,-100.00000;" "  </BODY>" \
    " </SKUPINA>" " <SPOJE>" " </SPOJE>" "</CUPREX>"
  launch 1 CUPREX_AUTOSAVE_SECONDS=4 || { fail "no window"; return; }
  space_at 330 170 400 200
  point_at 500 300
  reference_board drawn.ref
  keys Escape n Return
  expect_title "cuprex – ALFA.CUP"  # cases/files.sh
  poll copy_is drawn.ref || { fail "no recovery copy of the board left: $(copies | xargs)"; return; }
  kill_app KILL
  local listing
  listing=$(XDG_STATE_HOME=$RUN_DIR/state "$BIN" --recover 2>&1)
  [[ $listing =~ ^1\ \ [0-9-]+\ [0-9:]+\ \ $RUN_DIR/NOVY\.CUP\ \ 2\ bodu,\ 1\ spoju$ ]] ||
    fail "cuprex --recover lists '$listing'"
}

e2e_case test_every_end_keeps_unsaved_changes alt-x k close TERM HUP INT
e2e_case test_sigkill_leaves_a_whole_copy 1st 2nd 3rd 4th 5th
e2e_case test_recover_after_sigkill
e2e_case test_autosave_keeps_a_board_left_for_another
