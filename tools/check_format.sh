#!/usr/bin/env bash
# Checks that C++ sources are laid out as the committed .clang-format asks, with the clang-format
# Debian ships (14; another version lays some constructs out differently, so it is not taken as a
# stand-in). Prints every line that would change (file:line) and fails when there is any.
#
# Usage: tools/check_format.sh [FILE...]   (no files: every tracked .cpp and .h)
#        tools/check_format.sh --fix [FILE...]   formats those files in place instead
set -uo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
root=$PWD

CLANG_FORMAT=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$CLANG_FORMAT" >/dev/null 2>&1; then
  echo "check_format: $CLANG_FORMAT not found (make deps installs it)" >&2
  exit 2
fi
if ! "$CLANG_FORMAT" --version | grep -q 'version 14\.'; then
  echo "check_format: $CLANG_FORMAT is not version 14: $("$CLANG_FORMAT" --version)" >&2
  exit 2
fi
if [ ! -f .clang-format ]; then
  echo "check_format: no .clang-format at the top of the repository" >&2
  exit 2
fi

fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
if [ $# -gt 0 ]; then
  # Files named from anywhere; shown relative to the repository when they are inside it.
  files=()
  for f in "$@"; do
    [[ $f = /* ]] || f="$caller/$f"
    files+=("${f#"$root"/}")
  done
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check_format: no files to check" >&2
  exit 2
fi

for f in "${files[@]}"; do
  if [ ! -f "$f" ]; then
    echo "check_format: no file $f" >&2
    exit 2
  fi
done

if [ $fix -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$CLANG_FORMAT" -i --style="file:$PWD/.clang-format"
  exit $?
fi

# --dry-run reports each place as "file:line:col: warning: code should be clang-formatted" and
# still exits 0; keep one finding per line of a file.
report=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 50 "$CLANG_FORMAT" --dry-run --style="file:$PWD/.clang-format" 2>&1 >/dev/null)
status=$?
if [ $status -ne 0 ]; then
  printf '%s\n' "$report"
  echo "check_format: clang-format failed" >&2
  exit 2
fi
findings=$(printf '%s\n' "$report" |
  sed -n 's/^\(.*\):\([0-9]*\):[0-9]*: warning: code should be clang-formatted.*/\1:\2/p' | uniq)
if [ -n "$findings" ]; then
  while IFS= read -r place; do
    echo "$place: not laid out as .clang-format asks"
  done <<<"$findings"
  lines=$(printf '%s\n' "$findings" | wc -l)
  nfiles=$(printf '%s\n' "$findings" | sed 's/:[0-9]*$//' | sort -u | wc -l)
  echo "check_format: $lines line(s) in $nfiles of ${#files[@]} file(s) need formatting" \
    "(tools/check_format.sh --fix FILE... formats them)"
  exit 1
fi
echo "check_format: ${#files[@]} file(s) formatted as .clang-format asks"
