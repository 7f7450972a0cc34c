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

e2e_case test_alt_x_quits_with_report 1 2
e2e_case test_sigterm_quits_with_report 1 2
e2e_case test_sigint_in_menu_quits_with_report
e2e_case test_close_button_quits_from_a_dialog
