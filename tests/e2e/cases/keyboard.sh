# The keyboard: layouts, typed text, key repeat.

# The letter, minus and plus keys of a French (AZERTY) keyboard, by X
# keycode (the US ones are in lib/input.sh).
FRENCH_KEYS=("24=a,A" "25=z,Z" "38=q,Q" "52=w,W" "15=minus,6" "20=parenright,degree" "21=equal,plus")

# On a French layout the keys are taken by their characters: "a" (where Q
# is on a US keyboard) zooms in, "z" (where W is) zooms out, "q" and "w" do
# nothing, and - (where 6 is) zooms out. This Xvfb cannot switch its XKB
# layout, so the keys get the French symbols as xmodmap would give them.
test_french_layout_by_character() {
  "$HERE/remap-keys" "${FRENCH_KEYS[@]}" || { fail "remap-keys failed"; return; }
  start_app layout-fr 1 || { fail "no window"; return; }
  point_at 500 300
  keys plus a a z q w minus plus  # 100 +10 +10 +10 -10 -10 +10 = 120 %
  expect_120_percent  # cases/view.sh
}

# Text input: Shift and the layout give the characters, Backspace edits.
# Save as "Ab_1" from the menu's save-as prompt.
test_typed_name_saves_under_it() {
  start_app save-as 1 || { fail "no window"; return; }
  keys Escape a
  keys BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  type_text "Ab_1"
  save_and_wait "$RUN_DIR/Ab_1.CUP" Return ||
    fail "Ab_1.CUP was not saved (files: $(cd "$RUN_DIR" && echo *))"
  quit_with_report
}

# Key repeat repeats: Backspace held in the save-as prompt empties the
# name "NOVY.CUP", and Enter then saves to ".CUP".
test_held_key_repeats() {
  start_app repeat 1 || { fail "no window"; return; }
  keys Escape a
  hold_key BackSpace 8
  save_and_wait "$RUN_DIR/.CUP" Return ||
    fail "the name was not emptied (files: $(cd "$RUN_DIR" && echo *))"
  quit_with_report
}

e2e_case test_french_layout_by_character
e2e_case test_typed_name_saves_under_it
e2e_case test_held_key_repeats
