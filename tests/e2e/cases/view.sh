# The view: zoom by keys and wheel, pan by arrows.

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

# The mouse wheel zooms as + and - do.
test_wheel_zooms() {
  start_app wheel-"$1" "$1" || { fail "no window"; return; }
  point_at 500 300
  wheel up up up down  # 120 %
  expect_120_percent
}

# expect_120_percent: at 120 % about the centre a connection from screen
# (380, 180) to (320, 240) is saved as world (0, 50) to (50, 0).
expect_120_percent() {
  space_at 380 180 320 240
  save_quit_expect "0.00000,50.00000 50.00000,0.00000" "2:1"
}

e2e_case test_zoom_keys 1 2
e2e_case test_pan_with_arrows 1 2
e2e_case test_wheel_zooms 1 2
