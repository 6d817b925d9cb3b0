#!/bin/sh
# The accessor check on a scratch copy of the sources: it passes on them as they are and fails,
# naming file, line, call and function, on each accessor call planted outside an adapter; a
# comment, a member or a function of that name in a class or namespace, a declaration and a call
# inside an allowed adapter are no findings.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

(cd "$root" && git ls-files -z -- src tools | xargs -0 cp --parents -t "$dir") ||
  fail "the sources were not copied"
cd "$dir" || exit 2
git init -q . && git add -A || fail "no scratch repository"
check=tools/check_accessors.sh

out=$($check 2>&1) || fail "the sources as they are gave findings: $out"

# Appends the lines to the file, runs the check (on the files named after "--", else on every
# watched file), puts the file back and leaves the output in $out; the check's status is returned.
plant() {
  file=$1
  code=$2
  shift 2
  [ "${1:-}" = "--" ] && shift
  cp "$file" "$dir/.planted"
  lines=$(wc -l <"$file")
  printf '\n%s\n' "$code" >>"$file"
  out=$($check "$@" 2>&1)
  status=$?
  cp "$dir/.planted" "$file"
  return $status
}

# file | planted lines | the finding (its line counted from the first planted line)
while IFS='|' read -r file code finding; do
  code=$(printf '%b' "$code")
  offset=${finding%%:*}
  if plant "$file" "$code"; then fail "$file: no finding for: $code"; fi
  expected="$file:$((lines + 1 + offset)):${finding#*:}"
  echo "$out" | grep -qF "$expected, which is not an allowed adapter" ||
    fail "$file: expected \"$expected\", got: $out"
done <<'ROWS'
src/model/entity_array.cpp|void Planted() {\n  Elements().ElemThickness[1][0].clear();\n}|2: Elements() called in Planted
src/model/board_model.cpp|const auto kPlanted = [] {\n  return Board().CompsTop.empty();\n};|2: Board() called in (file scope)
src/editor/attribute_editors.cpp|int Planted::Count() const {\n  if (ok) return 0;\n  return ::App().bStopProcess;\n}|3: App() called in Planted::Count
src/ecad/load/load_choice.cpp|void Planted() { ObjectIds().reset(); }|1: ObjectIds() called in Planted
src/ecad/idf/idf_writer.cpp|void Planted() {\n  Use(Load().IdfFiles, Settings().SourceKind);\n}|2: Settings() called in Planted
src/mcad/export_driver.cpp|void Planted() { Board().OutlineGap = 0; }|1: Board() called in Planted
src/mcad/solidworks/sw_plate.cpp|double Planted(int i) {\n  return Elements().ElemThickness[i][0].toDouble();\n}|2: Elements() called in Planted
src/mcad/catia/ca_board.cpp|bool Planted() { return ::App().bStopProcess; }|1: App() called in Planted
ROWS

# Neither a comment, nor a member or a qualified name, nor a declaration, nor an allowed adapter
# (any overload of it) is a finding.
plant src/model/entity_array.cpp "// Board() and App() are not called here.
void Planted(Holder& h, Holder* p) {
  h.Board();
  p->App();
  Ns::Load();
  Holder<int>::Settings();
}
AppState& App();" || fail "a finding where there is no call: $out"
plant src/model/outline_chaining.cpp "void ShiftBoardOutlineToOrigin(int) { Board(); }" ||
  fail "a call in an allowed adapter was refused: $out"

# Named files: only watched ones are checked.
plant src/ui/main/frm_main.cpp "void Planted() { Board(); }" -- src/ui/main/frm_main.cpp ||
  fail "a file outside the watched folders gave a finding: $out"
plant src/editor/attribute_editors.cpp "void Planted() { Board(); }" -- \
  src/editor/attribute_editors.cpp && fail "a named watched file was passed over"
echo "check_accessors.sh: planted calls are found outside the adapters, and only there"
