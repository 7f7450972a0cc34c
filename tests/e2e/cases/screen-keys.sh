# The keys that show or keep the screen: Print Screen, F1, the copper view's
# F2 and the design check's F3, Tab and Shift+Tab.

# Print Screen writes cuprex-001.png, the 640 x 480 screen pixel for pixel
# as the headless program shows it before the key (at any window scale),
# and says so; the next one is cuprex-002.png, with that message on it.
test_print_screen_writes_the_screen() {
  start_app print-"$1" "$1" || { fail "no window"; return; }
  space_at 330 170 400 200
  point_at 500 300
  local shown
  for shown in 001 002; do
    local before=$LAST_SHOT
    keys Print
    poll same_pixels "$RUN_DIR/cuprex-$shown.png" "$before" ||
      fail "cuprex-$shown.png is not the screen before Print Screen"
  done
  quit_with_report any
}

# same_pixels PNG PNG: two 640 x 480 images of the same pixels.
same_pixels() {
  [[ -f $1 && $(identify -format %wx%h "$1" 2>/dev/null) == 640x480 &&
    $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]
}

# F1 shows the key help over the board; the next key only takes it away:
# + then zooms nothing, and the screen is the one before F1.
test_key_help_gives_back_the_screen() {
  start_app help-"$1" "$1" || { fail "no window"; return; }
  space_at 330 170 400 200
  point_at 500 300
  local before=$LAST_SHOT
  keys F1
  cmp -s "$before" "$LAST_SHOT" && fail "F1 showed nothing"
  keys plus
  cmp -s "$before" "$LAST_SHOT" || fail "after F1 and + the screen is not the one before F1"
  quit_with_report any
}

# F3 marks the two shorts where connections cross and counts them; Tab goes
# to the first and the second, Shift+Tab back to the first, each centred; F3
# again takes them away: each screen the one the headless program shows
# after the same keys.
test_design_check_keys() {
  start_app check-"$1" "$1" || { fail "no window"; return; }
  space_at 150 150 500 150
  space_at 400 60 400 300
  space_at 250 60 250 300
  point_at 600 320
  keys F3 Tab Tab shift+Tab F3
  quit_with_report any
}

# F2 draws the board as it is made, the track under the mouse in the hover
# colour; F3 marks the short over the copper; F2 again gives the lines back:
# each screen the one the headless program shows after the same input.
test_copper_view_keys() {
  start_app copper-"$1" "$1" || { fail "no window"; return; }
  space_at 150 150 500 150
  space_at 400 60 400 300
  point_at 600 320
  keys F2
  point_at 300 152
  keys F3
  point_at 600 320
  keys F2 F3
  quit_with_report any
}

e2e_case test_print_screen_writes_the_screen 1 2
e2e_case test_key_help_gives_back_the_screen 1 2
e2e_case test_design_check_keys 1 2
e2e_case test_copper_view_keys 1 2
