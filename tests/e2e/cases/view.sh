# The view: zoom by keys and wheel, pan by arrows and the middle button,
# the resized window.

# + and - (main and keypad keys) zoom by 10 % about the view centre: the
# status bar shows 120 % (the window equals the headless screen), and a
# connection drawn then has world coordinates divided by 1.2.
test_zoom_keys() {
  start_app zoom-"$1" "$1" || { fail "no window"; return; }
  point_at 500 300
  keys plus plus KP_Add minus KP_Subtract plus
  expect_120_percent
}

# The arrows pan by two world units at 100 %: five Right and three Down
# move the view centre to (10, 6). On the empty board the arrows change
# nothing on screen, so the pointer is put on the centre first and Space
# after them shows that they were taken.
test_pan_with_arrows() {
  start_app pan-"$1" "$1" || { fail "no window"; return; }
  point_at 320 180
  keys Right Right Right Right Right Down Down Down space
  space_at 340 180
  save_quit_expect "30.00000,6.00000 10.00000,6.00000" "2:1"
}

# The wheel zooms at the pointer: after five notches up at (500, 300) the
# status bar's world coordinates of the mouse are what they were (the
# window shows them as the headless program does after move and wheel up),
# while the zoom is another. Down again gives back the first screen.
test_wheel_zooms_at_the_pointer() {
  start_app wheel-"$1" "$1" || { fail "no window"; return; }
  point_at 500 300
  local first=$LAST_SHOT
  window_shot before
  wheel up up up up up
  window_shot after
  same_part before after "$MOUSE_TEXT" || fail "the world point under the pointer moved"
  same_part before after "$ZOOM_TEXT" && fail "the zoom did not change"
  wheel down down down down down
  cmp -s "$first" "$LAST_SHOT" || fail "five notches down do not give back the first screen"
  quit_with_report
}

# The status bar's texts (WxH+X+Y of the 640 x 480 screen): the zoom, the
# world position of the mouse.
ZOOM_TEXT=340x8+300+451
MOUSE_TEXT=340x8+300+461

# same_part NAME NAME GEOMETRY: the two window shots agree in that part.
same_part() {
  [[ $(timeout 10 compare -metric AE "$RUN_DIR/$1.png[$3]" "$RUN_DIR/$2.png[$3]" null: 2>&1) == 0 ]]
}

# Dragging with the middle button pans: pressed at (200, 200) and released
# at (300, 250), the world point under the pointer followed it, the origin
# moved by (-100, -50) world units at 100 %: a connection drawn at (330,
# 170) to (400, 200) after the drag has the world coordinates of (230, 120)
# to (300, 150) before it.
test_middle_drag_pans() {
  start_app middle-"$1" "$1" || { fail "no window"; return; }
  space_at 330 170 400 200
  point_at 200 200
  press_button middle
  point_at 250 225
  point_at 300 250
  release_button middle
  space_at 330 170 400 200
  save_quit_expect "-20.00000,-30.00000 -90.00000,-60.00000 80.00000,20.00000 10.00000,-10.00000" "2:1 4:3"
}

# The window resized to 1000 x 800 (no window manager: the program takes
# the size it is given) shows the screen at scale 1, centred on black, and
# the pointer still lands on the pixel under it: a connection drawn after
# the resize is saved as at scale 1 in a window of its own size.
test_resized_window_centres_the_screen() {
  start_app resize-"$1" "$1" || { fail "no window"; return; }
  point_at 500 300
  # Moved first, so that all of it stays on the desktop, where it can be read.
  xdotool windowmove --sync "$WINDOW" 100 100 2>/dev/null
  xdotool windowsize "$WINDOW" 1000 800 2>/dev/null
  poll window_is 1000x800 || { fail "the window is $(window_size) after the resize to 1000x800"; return; }
  SCALE=1
  PICTURE_X=180
  PICTURE_Y=160
  point_at 500 300  # the pointer stayed where it was in the window
  timeout 10 import -window "$WINDOW" "$RUN_DIR/resized.png" 2>/dev/null
  local border
  for border in 180x800+0+0 180x800+820+0 640x160+180+0 640x160+180+640; do
    [[ $(convert "$RUN_DIR/resized.png[$border]" -format '%k %[pixel:p{0,0}]' info: 2>/dev/null) == "1 srgb(0,0,0)" ]] ||
      fail "the border $border around the screen is not black"
  done
  space_at 330 170 400 200
  save_quit_expect "80.00000,20.00000 10.00000,-10.00000" "2:1"
}

# expect_120_percent: at 120 % about the centre a connection from screen
# (380, 180) to (320, 240) is saved as world (0, 50) to (50, 0).
expect_120_percent() {
  space_at 380 180 320 240
  save_quit_expect "0.00000,50.00000 50.00000,0.00000" "2:1"
}

e2e_case test_zoom_keys 1 2
e2e_case test_pan_with_arrows 1 2
e2e_case test_wheel_zooms_at_the_pointer 1 2
e2e_case test_middle_drag_pans 1 2
e2e_case test_resized_window_centres_the_screen 1 2
