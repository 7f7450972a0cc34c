# Sourced by the checks in this directory: fail and the status at the end,
# and a temporary directory removed on exit.
status=0
fail() {
  echo "$(basename "$0"): $*" >&2
  status=1
}
TMP=$(mktemp -d "${TMPDIR:-/tmp}/cuprex-check-XXXXXX")
trap 'rm -rf "$TMP"' EXIT
