#!/usr/bin/env bash
# Checks the Windows version resource and manifest on any build machine:
# compiles the generated resource script with the MinGW resource compiler (the
# host gcc as its preprocessor), reads the compiled resource back and looks
# for the version data, and checks that the manifest is well-formed XML that
# declares what the game relies on.
#
#   check-windows-resource.sh <generated Purrow.rc> <Purrow.manifest> <file version> <short version>
#
# e.g. check-windows-resource.sh build/tests/resource/generated/Purrow.rc win/Purrow.manifest 1.1.1.7 1.1.1.6
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 <Purrow.rc> <Purrow.manifest> <file version> <short version>" >&2
  exit 2
fi
rc="$1"
manifest="$2"
file_version="$3"
short_version="$4"

for tool in x86_64-w64-mingw32-windres gcc xmllint; do
  if ! command -v "$tool" >/dev/null; then
    echo "missing tool: $tool (scripts/lib/packages.sh lists the packages)" >&2
    exit 1
  fi
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# ---- The resource compiles ---------------------------------------------------
windres=(x86_64-w64-mingw32-windres --preprocessor=gcc --preprocessor-arg=-E
         --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)
if ! "${windres[@]}" -i "$rc" -o "$scratch/Purrow.res.o"; then
  echo "FAIL: $rc does not compile" >&2
  exit 1
fi
"${windres[@]}" -i "$scratch/Purrow.res.o" -O rc -o "$scratch/readback.rc"

# ---- The compiled resource holds the version data ----------------------------
expect() {
  grep -q -F -- "$1" "$scratch/readback.rc" || fail "the compiled resource lacks: $1"
}
commas="${file_version//./, }"
expect "FILEVERSION $commas"
expect "PRODUCTVERSION $commas"
expect "VALUE \"FileVersion\", \"$file_version\""
expect "VALUE \"ProductVersion\", \"$short_version\""
expect 'VALUE "ProductName", "Purrow Game"'
expect 'VALUE "InternalName", "Purrow"'
expect 'VALUE "OriginalFilename", "Purrow"'
expect 'VALUE "Release", "Final"'
expect '1 24 /* RT_MANIFEST */'
if grep -q -E '^ FILEFLAGS ' "$scratch/readback.rc"; then
  fail "the version resource carries file flags: a final release has none"
fi
# The manifest is embedded as it is.
grep -q -F 'PerMonitorV2' "$scratch/Purrow.res.o" || fail "the manifest is not embedded in the resource"

# ---- The manifest ------------------------------------------------------------
if ! xmllint --noout "$manifest"; then
  echo "FAIL: $manifest is not well-formed XML" >&2
  exit 1
fi
query() {
  xmllint --xpath "$1" "$manifest" 2>/dev/null || true
}
declares() {
  local what="$1" xpath="$2"
  [ "$(query "count($xpath)")" -ge 1 ] 2>/dev/null || fail "the manifest does not declare $what"
}
n='*[local-name()='
declares "the caller's rights" "//${n}'requestedExecutionLevel'][@level='asInvoker']"
declares "common controls version 6" \
  "//${n}'dependentAssembly']/${n}'assemblyIdentity'][@name='Microsoft.Windows.Common-Controls'][@version='6.0.0.0']"
declares "Windows 10 and later" "//${n}'supportedOS'][@Id='{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}']"
declares "long path awareness" "//${n}'longPathAware'][normalize-space(.)='true']"
dpi="$(query "string(//${n}'dpiAwareness'])")"
dpi="${dpi// /}"
[ "$dpi" = "PerMonitorV2,PerMonitor" ] || fail "the manifest's DPI awareness is '$dpi', not per-monitor v2 falling back to per-monitor"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "Windows resource and manifest: OK"
