# Ending the program: Alt+X, the signals, the window's close button. Each
# way ends with status 0 and the full report on stdout.

test_alt_x_quits_with_report() {
  start_app alt-x-"$1" "$1" || { fail "no window"; return; }
  quit_with_report
}

test_sigterm_quits_with_report() {
  start_app sigterm-"$1" "$1" || { fail "no window"; return; }
  kill -TERM "$APP_PID"
  wait_app
  check_report
}

# SIGINT while the main menu waits for a key: the menu is left as Esc
# leaves it and the program ends normally.
test_sigint_in_menu_quits_with_report() {
  start_app sigint-menu 1 || { fail "no window"; return; }
  keys Escape
  kill -INT "$APP_PID"
  wait_app
  check_report
}

# The window's close button, here while the save-as prompt waits: the
# prompt is left as Esc leaves it (nothing saved) and the program ends.
test_close_button_quits_from_a_dialog() {
  start_app close 1 || { fail "no window"; return; }
  keys Escape a
  "$HERE/close-window" "$WINDOW" || fail "close-window failed"
  wait_app
  check_report
  [[ -z $(cd "$RUN_DIR" && ls ./*.CUP 2>/dev/null) ]] || fail "a board was saved"
}

# A terabyte of zeros takes hours to read. While it loads, the message line
# shows the progress bar (its black trough where the band is brown), and
# SIGTERM or the close button ends the load (taking its board back) and
# then the program, with the report of the start-up board. The huge file
# is made after the launch, so that no replay reads it: the keys that load
# it are not settled, the case polls for the progress bar.
test_long_load_ends_on_sigterm_and_close() {
  start_app long-load-"$1" 1 || { fail "no window"; return; }
  truncate -s 1T "$RUN_DIR/HUGE.CUP" 2>/dev/null || truncate -s 100G "$RUN_DIR/HUGE.CUP" ||
    { fail "no sparse file"; return; }
  send_keys Escape n Return
  poll progress_bar_shown || fail "no progress bar on the message line"
  if [[ $1 == sigterm ]]; then
    kill -TERM "$APP_PID"
  else
    "$HERE/close-window" "$WINDOW" || fail "close-window failed"
  fi
  wait_app
  check_report
}
progress_bar_shown() { window_shot loading && [[ $(pixel_of loading 620 362) == 0,0,0 ]]; }

e2e_case test_alt_x_quits_with_report 1 2
e2e_case test_sigterm_quits_with_report 1 2
e2e_case test_sigint_in_menu_quits_with_report
e2e_case test_close_button_quits_from_a_dialog
e2e_case test_long_load_ends_on_sigterm_and_close sigterm close
