# Board files: writing the ones a case starts from, waiting for a save,
# reading back the points, connections and groups of what was saved.

# write_cup FILE LINE...: a board file, CR LF line ends.
write_cup() {
  local file=$1
  shift
  printf '%s\r\n' "$@" >"$file"
}

# save_and_wait FILE KEYS...: sends the keys that save and waits until FILE
# is a new file (a save renames a new file over the old one).
save_and_wait() {
  local file=$1
  shift
  SAVED_BEFORE=$(stat -c %i "$file" 2>/dev/null)
  keys "$@"
  poll file_renewed "$file"
}
file_renewed() { [[ -f $1 && $(stat -c %i "$1") != "$SAVED_BEFORE" ]]; }

# save_quit_expect POINTS [CONNECTIONS]: Esc U saves NOVY.CUP, Alt+X ends
# the program with its report, and the saved board holds those points
# (and connections; see expect_points).
save_quit_expect() {
  save_and_wait "$RUN_DIR/NOVY.CUP" Escape u || fail "Esc U saved nothing"
  quit_with_report any
  expect_points "$RUN_DIR/NOVY.CUP" "$@"
}

# The x,y of every point of a board file, in file order, on one line.
points_of() {
  tr -d '\r' <"$1" | sed -n 's/^ *[0-9]*:\(-\{0,1\}[0-9.]*,-\{0,1\}[0-9.]*\);$/\1/p' | xargs
}

# The connections (first:second) of a board file, on one line.
connections_of() { tr -d '\r' <"$1" | sed -n 's/^ *\([0-9]*:[0-9]*\);$/\1/p' | xargs; }

# The points in the BODY of the group named NAME.
group_points() {
  tr -d '\r' <"$1" | awk -v name="$2" '
    $0 ~ "^ *<NAZEV>" name "</NAZEV>$" { inside = 1; next }
    inside && /<\/BODY>/ { inside = 0 }
    inside && /:.*,/ { sub(/^ *[0-9]*:/, ""); sub(/;$/, ""); printf "%s%s", sep, $0; sep = " " }
    END { print "" }'
}

# expect_points FILE "x,y ..." [CONNECTIONS]
expect_points() {
  [[ -f $1 ]] || { fail "$(basename "$1") was not saved (files: $(cd "$RUN_DIR" && echo *))"; return; }
  local got
  got=$(points_of "$1")
  [[ $got == "$2" ]] || fail "points of $(basename "$1") are '$got', expected '$2'"
  if (($# > 2)); then
    got=$(connections_of "$1")
    [[ $got == "$3" ]] || fail "connections of $(basename "$1") are '$got', expected '$3'"
  fi
}
