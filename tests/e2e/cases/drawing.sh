# Drawing with the mouse and Space, dragging, the right button.

# Draw one connection with the mouse and Space: the window is the screen
# scaled, shows exactly the headless program's pixels for the same input
# (at every step, see lib/screen.sh), and Esc U saves the board byte for
# byte.
test_draw_connection_and_save() {
  start_app draw-"$1" "$1" || { fail "no window"; return; }
  local size
  size=$(window_size)
  [[ $size == $((640 * SCALE))x$((480 * SCALE)) ]] ||
    fail "window is $size, expected $((640 * SCALE))x$((480 * SCALE))"
  space_at 330 170 400 200
  point_at 500 300  # off the connection, which is white while under the mouse
  window_shot drawn
  # The newest connection is light red; its middle lies on the line.
  [[ $(pixel_of drawn 365 185) == 255,85,85 ]] ||
    fail "the connection's middle is $(pixel_of drawn 365 185), expected light red"
  save_and_wait "$RUN_DIR/NOVY.CUP" Escape u || fail "Esc U saved nothing"
  quit_with_report any
  local expected=$RUN_DIR/expected.CUP
  write_cup "$expected" "<CUPREX>" " <NAZEV>NONAME</NAZEV>" " <SKUPINA>" \
    "  <NAZEV>Nova skupina</NAZEV>" "  <BODY>" "   1:80.00000,20.00000;" \
    "   2:10.00000,-10.00000;" "  </BODY>" "   <OBRYS>" "   </OBRYS>" " </SKUPINA>" \
    " <SPOJE>" "  2:1;" " </SPOJE>" "</CUPREX>"
  cmp -s "$expected" "$RUN_DIR/NOVY.CUP" || fail "NOVY.CUP differs: $(points_of "$RUN_DIR/NOVY.CUP")"
  grep -q "^Celkem bylo zruseno 2 bodu\.$" "$RUN_DIR/stdout.txt" ||
    fail "the report does not count 2 points"
}

# Drag the first end of a connection with the left button: the point
# follows the pointer and keeps its connection.
test_drag_point() {
  start_app drag-"$1" "$1" || { fail "no window"; return; }
  space_at 330 170 400 200
  point_at 330 170
  press_button left
  point_at 310 160
  point_at 250 120
  release_button left
  point_at 500 300  # released: moving on leaves the point where it is
  save_quit_expect "80.00000,20.00000 -70.00000,-60.00000" "2:1"
}

# The right button makes the world point under it the view centre and puts
# the pointer on the centre: a connection drawn from there starts at that
# world point.
test_recentre_with_right_button() {
  start_app recentre-"$1" "$1" || { fail "no window"; return; }
  point_at 420 230
  click_right
  # On an empty board the recentred screen looks as before (the pointer
  # stands on the same world point): the warped pointer shows the click
  # was taken.
  poll pointer_in_window_at "$(window_x 320)" "$(window_y 180)" || fail "the pointer was not put on the centre"
  taken
  keys space  # at the warped pointer, screen (320, 180)
  space_at 330 190
  save_quit_expect "110.00000,60.00000 100.00000,50.00000" "2:1"
}

# The right button recentres and puts the pointer on the centre of the
# drawing area, pixel (320, 180): at scale 3 the window pixel (961, 541).
# A desktop of 2000 x 1500 holds the window of scale 3.
test_right_button_warps_the_pointer_scaled() {
  local main=$DISPLAY
  other_xvfb 2000x1500 || { fail "no Xvfb of 2000x1500"; return; }
  export DISPLAY=$OTHER_DISPLAY
  if start_app warp 3; then
    point_at 100 100
    click_right
    poll pointer_in_window_at 961 541 ||
      fail "pointer at window pixel ($(pointer_in_window)), expected (961, 541)"
    quit_with_report
  else
    fail "no window"
  fi
  export DISPLAY=$main
}

e2e_case test_draw_connection_and_save 1 2
e2e_case test_drag_point 1 2
e2e_case test_recentre_with_right_button 1 2
e2e_case test_right_button_warps_the_pointer_scaled
