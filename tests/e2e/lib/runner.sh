# Registering and running the cases, their failures, and the one way to
# wait: poll for a condition.

CASES=()                      # "FUNCTION [SCALE]", in the order registered
TIMEOUT=${E2E_TIMEOUT:-30}    # seconds any wait polls before it gives up
passed=0
failed=0
FAILURE=                      # what went wrong in the running case

# e2e_case FUNCTION [SCALE...]: registers a case, once per scale given (or
# once per other word, the case's $1 then).
e2e_case() {
  local name=$1 scale
  shift
  if (($# == 0)); then
    CASES+=("$name")
    return
  fi
  for scale; do CASES+=("$name $scale"); done
}

fail() { FAILURE=${FAILURE:+$FAILURE; }$*; }

# poll COMMAND...: runs COMMAND until it succeeds; fails after TIMEOUT s.
poll() {
  local deadline=$((SECONDS + TIMEOUT + 1))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# run_case FUNCTION [SCALE]: one case, then whatever it left running goes.
run_case() {
  local name=$1 label="$1${2:+ ($2)}" started=$SECONDS
  [[ ${2:-} =~ ^[0-9]+$ ]] && label="$1 (scale $2)"
  [[ -n ${E2E_ONLY:-} && ! $name =~ $E2E_ONLY ]] && return
  FAILURE=
  RUN_DIR=
  "$@"
  end_case
  if [[ -z $FAILURE ]]; then
    echo "e2e: PASS $label ($((SECONDS - started)) s)"
    passed=$((passed + 1))
    return
  fi
  echo "e2e: FAIL $label: $FAILURE"
  if [[ -n $RUN_DIR ]]; then
    sed 's/^/    stdout: /' "$RUN_DIR/stdout.txt" 2>/dev/null | tail -n 5
    sed 's/^/    stderr: /' "$RUN_DIR/stderr.txt" 2>/dev/null | tail -n 5
  fi
  failed=$((failed + 1))
}

# After each case: no program, window manager or extra X server is left,
# the keyboard is a US one again, and no window of the case remains (a
# window can outlive its killed program for a moment).
end_case() {
  stop_app
  stop_wm
  stop_other_xvfb
  "$HERE/remap-keys" "${US_KEYS[@]}"
  poll no_program_window || fail "a cuprex window stayed after the case"
  sanitizer_reports
}

# In a sanitizer build: a report of any program of the case fails it; the
# reports go to the case's directory (or are shown when it has none).
sanitizer_reports() {
  [[ -n $SANITIZER_LOGS ]] || return 0
  local report
  for report in "$SANITIZER_LOGS"/*; do
    [[ -f $report ]] || continue
    fail "sanitizer report $(basename "$report"): $(grep -m 1 -E 'ERROR|runtime error' "$report")"
    sed 's/^/    /' "$report" | head -n 30
    if [[ -n $RUN_DIR ]]; then mv "$report" "$RUN_DIR/"; else rm -f "$report"; fi
  done
}

run_all_cases() {
  local entry
  for entry in "${CASES[@]}"; do
    # shellcheck disable=SC2086  # "FUNCTION SCALE" splits in two on purpose
    run_case $entry
  done
  echo "e2e: $passed passed, $failed failed"
  ((failed == 0))
}
