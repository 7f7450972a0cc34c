# The menu's dialogs and files: save as, the file chooser, the group
# manager.

# Save as a new name: the board is saved there, and a later Esc U saves to
# the new name too (no NOVY.CUP ever appears).
test_save_as_new_name() {
  start_app save-as-"$1" "$1" || { fail "no window"; return; }
  space_at 330 170 400 200
  keys Escape a
  keys BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  type_text "DESKA"
  save_and_wait "$RUN_DIR/DESKA.CUP" Return || fail "Enter saved nothing"
  expect_points "$RUN_DIR/DESKA.CUP" "80.00000,20.00000 10.00000,-10.00000" "2:1"
  space_at 200 100 250 150
  save_and_wait "$RUN_DIR/DESKA.CUP" Escape u || fail "Esc U did not save DESKA.CUP again"
  quit_with_report any
  expect_points "$RUN_DIR/DESKA.CUP" \
    "-70.00000,-30.00000 -120.00000,-80.00000 80.00000,20.00000 10.00000,-10.00000" "2:1 4:3"
  [[ ! -e $RUN_DIR/NOVY.CUP ]] || fail "NOVY.CUP was written"
}

# Load through the chooser: two boards on disk, Down to the second, Enter.
# The chooser in the window equals the headless one (row 2, BETA.CUP, is
# highlighted yellow, row 1 light grey); the loaded board is current (its
# file is where Esc U saves, with the new connection), and the other file
# stays as it was.
test_load_through_chooser() {
  new_dir load-"$1"
  write_cup "$RUN_DIR/ALFA.CUP" "<CUPREX>" " <NAZEV>Alfa</NAZEV>" " <SKUPINA>" \
    "  <NAZEV>Horni</NAZEV>" "  <BODY>" "   1:-100.00000,-100.00000;" "  </BODY>" \
    " </SKUPINA>" " <SPOJE>" " </SPOJE>" "</CUPREX>"
  write_cup "$RUN_DIR/BETA.CUP" "<CUPREX>" " <NAZEV>Beta</NAZEV>" " <SKUPINA>" \
    "  <NAZEV>Dolni</NAZEV>" "  <BODY>" "   1:-200.00000,100.00000;" "  </BODY>" \
    " </SKUPINA>" " <SPOJE>" " </SPOJE>" "</CUPREX>"
  launch "$1" || { fail "no window"; return; }
  point_at 500 300
  keys Escape n Down Return
  space_at 330 170 400 200
  save_and_wait "$RUN_DIR/BETA.CUP" Escape u || fail "Esc U did not save BETA.CUP"
  quit_with_report any
  expect_points "$RUN_DIR/BETA.CUP" "80.00000,20.00000 10.00000,-10.00000 -200.00000,100.00000" "2:1"
  grep -q "<NAZEV>Beta</NAZEV>" "$RUN_DIR/BETA.CUP" || fail "BETA.CUP lost its board name"
  cmp -s "$RUN_DIR/seed/ALFA.CUP" "$RUN_DIR/ALFA.CUP" || fail "ALFA.CUP changed"
  [[ ! -e $RUN_DIR/NOVY.CUP ]] || fail "NOVY.CUP was written"
  grep -q "^Celkem bylo zruseno 3 bodu\.$" "$RUN_DIR/stdout.txt" ||
    fail "the report does not count the loaded board's 3 points"
}

# Choose a group in the group manager: a board with two groups, G, Down,
# Enter; points drawn then belong to the chosen group. The reader puts each
# group it reads at the head of the list, so the manager's first row is
# Vrchni (written last, current after the load) and Down goes to Spodni.
test_choose_group() {
  new_dir groups-"$1"
  write_cup "$RUN_DIR/DVE.CUP" "<CUPREX>" " <NAZEV>Dve</NAZEV>" " <SKUPINA>" \
    "  <NAZEV>Spodni</NAZEV>" "  <BODY>" "  </BODY>" " </SKUPINA>" " <SKUPINA>" \
    "  <NAZEV>Vrchni</NAZEV>" "  <BODY>" "   1:-200.00000,-100.00000;" "  </BODY>" \
    " </SKUPINA>" " <SPOJE>" " </SPOJE>" "</CUPREX>"
  launch "$1" || { fail "no window"; return; }
  point_at 500 300
  keys Escape n Return
  keys Escape g Down
  window_shot manager
  # Row 1 (Spodni, from y = 22) carries the cursor: red as the window's
  # last row, brightened to light red.
  [[ -n $(row_has_colour manager 22 255,85,85) ]] || fail "the second row is not light red"
  keys Return
  space_at 330 170 400 200
  save_and_wait "$RUN_DIR/DVE.CUP" Escape u || fail "Esc U did not save DVE.CUP"
  quit_with_report any
  local got
  got=$(group_points "$RUN_DIR/DVE.CUP" Spodni)
  [[ $got == "80.00000,20.00000 10.00000,-10.00000" ]] || fail "group Spodni holds '$got'"
  got=$(group_points "$RUN_DIR/DVE.CUP" Vrchni)
  [[ $got == "-200.00000,-100.00000" ]] || fail "group Vrchni holds '$got'"
}

# A click and a drag made while a dialog waits (the menu; the chooser, with
# the pointer hidden) never reach the board after it: the drawn points stay
# where they were. A dialog shows no sign of the mouse, so before the key
# that ends it the case waits until the X server has the pointer where the
# drag ended: the server delivers the mouse's events before that key's.
test_mouse_in_a_dialog_never_reaches_the_board() {
  start_app dialog-mouse 1 || { fail "no window"; return; }
  space_at 330 170 400 200
  local dialog
  for dialog in menu chooser; do
    if [[ $dialog == menu ]]; then keys Escape; else keys Escape n; fi
    point_at 330 170
    press_button left
    point_at 250 120
    release_button left
    point_at 200 100
    poll pointer_in_window_at "$(window_x 200)" "$(window_y 100)" || fail "the pointer did not get to (200, 100)"
    taken
    if [[ $dialog == menu ]]; then keys Return; else keys Escape; fi
  done
  point_at 500 300
  save_quit_expect "80.00000,20.00000 10.00000,-10.00000" "2:1"
}

e2e_case test_save_as_new_name 1 2
e2e_case test_load_through_chooser 1 2
e2e_case test_choose_group 1 2
e2e_case test_mouse_in_a_dialog_never_reaches_the_board
