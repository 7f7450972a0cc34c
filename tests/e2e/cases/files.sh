# Boards by file name: the one named on the command line, the window's
# title, the chooser's long names.

LONG_BOARD=my_long_board_name.cup

# cuprex DIR/my_long_board_name.cup works in DIR and shows the board (its
# connection where the file puts it); the title names the
# file, gains " *" with a drawn connection and loses it with Esc U, which
# writes the file under its whole name.
test_board_named_on_the_command_line() {
  new_dir named
  mkdir -p "$RUN_DIR/boards"
  write_cup "$RUN_DIR/boards/$LONG_BOARD" "<CUPREX>" " <NAZEV>Dlouha</NAZEV>" " <SKUPINA>" \
    "  <NAZEV>Horni</NAZEV>" "  <BODY>" "   1:-100.00000,-100.00000;" "   2:100.00000,100.00000;" \
    "  </BODY>" " </SKUPINA>" " <SPOJE>" "  1:2;" " </SPOJE>" "</CUPREX>"
  REPLAY_ARGS=("boards/$LONG_BOARD")
  launch 1 -- "$BIN" "boards/$LONG_BOARD" || { fail "no window"; return; }
  point_at 500 300
  window_shot loaded
  # World (0, 0) is screen (320, 180), the middle of the connection.
  [[ $(pixel_of loaded 320 180) != 0,0,0 ]] || fail "the loaded connection is not shown"
  expect_title "cuprex – $LONG_BOARD"
  space_at 330 170 400 200
  expect_title "cuprex – $LONG_BOARD *"
  point_at 500 300
  save_and_wait "$RUN_DIR/boards/$LONG_BOARD" Escape u || fail "Esc U did not write boards/$LONG_BOARD"
  expect_title "cuprex – $LONG_BOARD"
  quit_with_report any
  expect_points "$RUN_DIR/boards/$LONG_BOARD" \
    "80.00000,20.00000 10.00000,-10.00000 100.00000,100.00000 -100.00000,-100.00000" "2:1 4:3"
  local files
  files=$(cd "$RUN_DIR/boards" && echo *)
  [[ $files == "$LONG_BOARD" ]] || fail "boards/ holds $files"
}

# expect_title TEXT: waits until the window's title is TEXT.
expect_title() { poll title_is "$1" || fail "the title is '$(window_title)', expected '$1'"; }
title_is() { [[ $(window_title) == "$1" ]]; }
window_title() {
  xprop -id "$WINDOW" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME([A-Z0-9_]*) = "\(.*\)"$/\1/p'
}

# The chooser lists a file whose name is longer than the 12 characters
# that can be typed: Enter loads my_board_v2.cup (the only board here), and
# Esc U writes it back under that name with a new connection.
test_chooser_lists_a_long_name() {
  new_dir chooser-long
  write_cup "$RUN_DIR/my_board_v2.cup" "<CUPREX>" " <NAZEV>Druha</NAZEV>" " <SKUPINA>" \
    "  <NAZEV>Horni</NAZEV>" "  <BODY>" "   1:-100.00000,-100.00000;" "  </BODY>" \
    " </SKUPINA>" " <SPOJE>" " </SPOJE>" "</CUPREX>"
  launch 1 || { fail "no window"; return; }
  point_at 500 300
  keys Escape n Return
  space_at 330 170 400 200
  save_and_wait "$RUN_DIR/my_board_v2.cup" Escape u || fail "Esc U did not write my_board_v2.cup"
  quit_with_report any
  expect_points "$RUN_DIR/my_board_v2.cup" "80.00000,20.00000 10.00000,-10.00000 -100.00000,-100.00000" "2:1"
  [[ ! -e $RUN_DIR/NOVY.CUP ]] || fail "NOVY.CUP was written"
}

e2e_case test_board_named_on_the_command_line
e2e_case test_chooser_lists_a_long_name
