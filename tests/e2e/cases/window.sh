# The window on the desktop: the system pointer, full screen, the scale
# from the desktop size, the window icon, the installed
# program.

# The system pointer is hidden exactly while the program hides its mouse:
# shown in the editor and in the menu, hidden in the file chooser and the
# group manager.
test_pointer_hidden_with_the_mouse() {
  start_app pointer 1 || { fail "no window"; return; }
  point_at 500 300
  expect_pointer shown "in the editor"
  keys Escape
  expect_pointer shown "in the menu"
  keys n
  expect_pointer hidden "in the file chooser"
  keys Escape
  expect_pointer shown "after the file chooser"
  keys Escape g
  expect_pointer hidden "in the group manager"
  keys Escape
  expect_pointer shown "after the group manager"
  quit_with_report
}

# expect_pointer shown|hidden WHERE
expect_pointer() {
  poll pointer_is "$1" || fail "pointer $("$HERE/pointer-state") $2"
}
pointer_is() { [[ $("$HERE/pointer-state") == "$1" ]]; }

# Alt+Enter toggles full screen and never reaches the program: pressed
# while the menu is open (where Enter would close it), the menu stays open
# and K still quits. Full screen needs a window manager: evilwm for this
# case. There the screen is scaled by the largest whole factor that fits
# 1920 x 1080 (2) and centred, and shows the headless program's pixels.
test_alt_enter_toggles_full_screen() {
  start_wm || return
  start_app alt-enter 1 || { fail "no window"; return; }
  point_at 500 300
  keys Escape
  send_keys alt+Return
  poll window_is 1920x1080 || fail "after Alt+Enter the window is $(window_size), expected 1920x1080"
  expect_window "Alt+Enter" "$LAST_SHOT" 2 1280x960+320+60
  timeout 10 import -window "$WINDOW" "$RUN_DIR/full-window.png" 2>/dev/null
  [[ -z $(convert "$RUN_DIR/full-window.png" -crop 320x1080+0+0 +repage -format %k info: |
    grep -v '^1$') ]] || fail "the border left of the screen is not plain"
  send_keys alt+Return
  poll window_is 640x480 || fail "after the second Alt+Enter the window is $(window_size)"
  expect_window "the second Alt+Enter" "$LAST_SHOT" 1
  send_keys k
  wait_app
  check_report
}

# Without CUPREX_SCALE the window takes the largest whole scale that fits
# the desktop: 2 on 1920 x 1080, 4 on 3000 x 2000, 1 on 1000 x 700; and the
# window shows the screen at that scale.
test_scale_from_desktop_size() {
  local desktop expected size main=$DISPLAY
  for desktop in 1920x1080:2 3000x2000:4 1000x700:1; do
    expected=${desktop#*:}
    if [[ ${desktop%:*} != 1920x1080 ]]; then
      other_xvfb "${desktop%:*}" || { fail "no Xvfb of ${desktop%:*}"; return; }
      export DISPLAY=$OTHER_DISPLAY
    fi
    new_dir "auto-scale-${desktop%:*}"
    if launch "auto:$expected"; then
      size=$(window_size)
      [[ $size == $((640 * expected))x$((480 * expected)) ]] ||
        fail "on ${desktop%:*} the window is $size, expected scale $expected"
      point_at 500 300
      quit_with_report
    else
      fail "no window on ${desktop%:*}"
    fi
    export DISPLAY=$main
    stop_other_xvfb
  done
}

# The window carries the desktop entry's icon of 64 pixels (_NET_WM_ICON:
# width, height, then ARGB pixels), pixel for pixel.
test_window_icon() {
  start_app window-icon 1 || { fail "no window"; return; }
  xprop -id "$WINDOW" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$RUN_DIR/icon.txt" 2>&1
  convert "$SOURCE/desktop/icons/cuprex-64.png" -depth 8 "rgba:$RUN_DIR/icon.rgba" 2>/dev/null
  python3 - "$RUN_DIR/icon.txt" "$RUN_DIR/icon.rgba" <<'PY' || fail "the window icon is not desktop/icons/cuprex-64.png"
import sys
text = open(sys.argv[1]).read()
values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()] if "=" in text else []
rgba = open(sys.argv[2], "rb").read()
pixels = [(a << 24) | (r << 16) | (g << 8) | b for r, g, b, a in zip(*[iter(rgba)] * 4)]
sys.exit(0 if values == [64, 64] + pixels else 1)
PY
  quit_with_report
}

# The installed window program (a temporary prefix) runs from another
# directory and saves there. What is installed, and the uninstall, are
# checked by tests/scripts/install-uninstall under ctest.
test_installed_program_saves_here() {
  local prefix=$WORK/prefix
  "$SOURCE/tests/scripts/install-to-prefix" "$BUILD" "$prefix" "$WORK/installed.txt" \
    >"$WORK/install.log" 2>&1 || { fail "install failed: $(tail -n 1 "$WORK/install.log")"; return; }
  new_dir installed
  launch 1 -- "$prefix/bin/cuprex" || { fail "the installed cuprex opened no window"; return; }
  space_at 330 170 400 200
  save_and_wait "$RUN_DIR/NOVY.CUP" Escape u || fail "the installed cuprex saved nothing here"
  quit_with_report any
}

# Started as `cuprex >&-`, the window's connection to the display must not
# become standard output: the bell (the group manager on a board without
# groups) and the report go nowhere, and the editor goes on and saves.
test_closed_stdout_keeps_the_window_working() {
  new_dir closed-stdout
  write_cup "$RUN_DIR/BEZ.CUP" "<CUPREX>" " <NAZEV>Bez</NAZEV>" "</CUPREX>"
  STDOUT=closed launch 1 || { fail "no window"; return; }
  keys Escape n Return
  keys Escape g Escape
  space_at 330 170 400 200
  point_at 500 300
  save_and_wait "$RUN_DIR/BEZ.CUP" Escape u || fail "Esc U did not save BEZ.CUP after the bell"
  send_keys alt+x
  wait_app
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS, expected 0"
  [[ ! -s $RUN_DIR/stderr.txt ]] || fail "stderr: $(head -n 1 "$RUN_DIR/stderr.txt")"
  expect_points "$RUN_DIR/BEZ.CUP" "80.00000,20.00000 10.00000,-10.00000" "2:1"
}

e2e_case test_pointer_hidden_with_the_mouse
e2e_case test_alt_enter_toggles_full_screen
e2e_case test_scale_from_desktop_size
e2e_case test_window_icon
e2e_case test_installed_program_saves_here
e2e_case test_closed_stdout_keeps_the_window_working
