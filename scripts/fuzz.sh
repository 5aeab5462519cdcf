#!/usr/bin/env bash
# Fuzzing of every reader of outside input with the libFuzzer harnesses of fuzz/.
#
#   scripts/fuzz.sh [--no-build] [target|all] [seconds]
#       fuzzes one harness (fuzz_engine or just engine) or all of them in turn, each for the
#       given seconds (default 600), after building the fuzz preset (build-fuzz/).
#   scripts/fuzz.sh [--no-build] --smoke
#       the CI check: every harness over its whole corpus, then 60 s of fuzzing each.
#
# Seeds: fuzz/corpus/<target>/ in the repository, and build-fuzz/seeds/<target>/ made
# afresh from files read at run time (the built RTables2005.DAT, ../shared/data when
# present). New inputs are kept in build-fuzz/corpus/<target>/; crashes, hangs, leaks and
# slow inputs go to build-fuzz/findings/<target>/, the run's output to build-fuzz/logs/.
# Fails when any harness has a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-fuzz
shared_data=${LUMIVIA_SHARED_DATA:-$root/../shared/data}

build_first=1
smoke=0
positional=()
for arg in "$@"; do
  case $arg in
    --no-build) build_first=0 ;;
    --smoke) smoke=1 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) positional+=("$arg") ;;
  esac
done
target=${positional[0]:-all}
seconds=${positional[1]:-600}
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz: seconds must be a whole number, not '$seconds'" >&2
  exit 2
fi
[ "$smoke" = 1 ] && seconds=60
[ "$target" = all ] || target=fuzz_${target#fuzz_}

if [ "$build_first" = 1 ]; then
  scripts/setup.sh
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
fi

# The readers that take a file write it into a scratch folder: keep those in memory.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# Longest input per harness (libFuzzer cuts longer seeds). A new harness needs an entry
# only when 64 KiB does not suit it.
max_len_of() {
  case $1 in
    fuzz_engine) echo 16384 ;;    # a full job with a 52-plane table is about 9 KB
    fuzz_itable) echo 16384 ;;    # a full table is about 8 KB
    fuzz_settings) echo 16384 ;;  # room for 301 index lines and 101 cache records
    fuzz_rtables) echo 12288 ;;   # the shipped file of four tables is 8694 bytes
    fuzz_library) echo 16384 ;;   # the shipped index and store of two luminaires: about 6 KB
    fuzz_results) echo 32768 ;;   # an engine report of five observers is about 20 KB
    *) echo 65536 ;;
  esac
}

# One seed file: the reader-choice byte of a multi-reader harness, then the file.
prefixed() {  # folder, choice byte, source file
  [ -f "$3" ] || return 0
  { printf '%s' "$2"; cat "$3"; } >"$1/$2-$(basename "$3")"
}

# A record of the program's record files: 16-bit length, text, zero filler.
text_record() {  # text, record size
  local length=${#1}
  printf "\\x$(printf %02x $((length & 255)))\\x$(printf %02x $((length >> 8)))"
  printf '%s' "$1"
  head -c $(($2 - 2 - length)) /dev/zero
}

# Seeds made at run time: files that are built, shared or binary.
make_seeds() {  # target, folder
  rm -rf "$2"
  mkdir -p "$2"
  case $1 in
    fuzz_itable)
      # Luminaire files of other formats: the layout check must refuse them cleanly.
      if [ -d "$shared_data/photometry" ]; then cp "$shared_data"/photometry/* "$2"/; fi ;;
    fuzz_rtables)
      local rtables=$build/app/RTables2005.DAT
      [ -f "$rtables" ] || rtables=$root/build/app/RTables2005.DAT
      prefixed "$2" 1 "$rtables"
      if [ -d "$shared_data/rtables" ]; then
        for f in "$shared_data"/rtables/*.csv "$shared_data"/rtables/*/*.csv; do prefixed "$2" 0 "$f"; done
      fi ;;
    fuzz_settings)
      { printf 0
        text_record "$(printf '%-128s' 'ACME LIGHTING PTY LTD')" 256
        text_record "$(printf '%-128s' '5.04')" 256
        head -c 512 /dev/zero
        text_record "$(printf '%-128s' '1234,-567')" 256
      } >"$2/0-Lumivia.cfg"
      { printf 6
        text_record '3   250W HPS ROAD LANTERN' 472
        text_record '#1001 TWIN 150W' 472
        text_record 'LAST DESCRIPTION' 472
      } >"$2/6-LuminaireDescriptions.dat" ;;
    fuzz_photometry)
      # The shipped manufacturers' files and, when present, the shared ones.
      cp "$root"/gui/photometry/luminaires/*.ies "$2"/ 2>/dev/null || true
      if [ -d "$shared_data/photometry" ]; then cp "$shared_data"/photometry/* "$2"/; fi ;;
    fuzz_library)
      local app=$build/app
      [ -f "$app/SLINDEX.DA_" ] || app=$root/build/app
      if [ -f "$app/SLINDEX.DA_" ]; then
        { printf 0; cat "$app/SLINDEX.DA_"; printf '\036'; cat "$app/SLPHOTOM.DA_"; } >"$2/0-shipped-library"
      fi
      { printf 1
        text_record "$(printf '%-256s' '3')" 512
        text_record "$(printf '%-256s' '"LUM3.CIE","LED ROAD LANTERN","LED 16W"," ",2.07,.7,5,6,4,6')" 512
        text_record "$(printf '%-256s' '"#1001","HELLA","LED"," ",2.07,.8,0,6,4,6')" 512
      } >"$2/1-Lumivia-LuminairesUsed.dat" ;;
    fuzz_results)
      for f in "$root"/examples/*/VELOUT "$root"/examples/*/*/VELOUT; do prefixed "$2" 0 "$f"; done
      for f in "$root"/examples/*/VELOUT; do prefixed "$2" 1 "$f"; done ;;
  esac
}

failed=()
summary=()

# Runs one harness; `seconds` 0 runs the corpus only.
run_target() {  # target, seconds
  local t=$1 exe=$build/fuzz/$1
  local work=$build/corpus/$t findings=$build/findings/$t seeds=$build/seeds/$t log=$build/logs/$t.log
  if [ ! -x "$exe" ]; then
    echo "fuzz: $exe is missing (build the fuzz preset)" >&2
    failed+=("$t")
    return
  fi
  mkdir -p "$work" "$findings" "$build/logs"
  make_seeds "$t" "$seeds"
  local folders=("$work")
  [ -d "fuzz/corpus/$t" ] && folders+=("fuzz/corpus/$t")
  folders+=("$seeds")
  # A job the engine takes seconds over is a real job; one that runs for 60 s is a hang.
  local options=(-dict=fuzz/fixed_columns.dict "-max_len=$(max_len_of "$t")" -timeout=60
                 -rss_limit_mb=2048 "-artifact_prefix=$findings/" -print_final_stats=1)
  if [ "$2" = 0 ]; then
    options+=(-runs=0)
  else
    options+=("-max_total_time=$2")
  fi
  echo "== $t: $([ "$2" = 0 ] && echo "corpus run" || echo "$2 s of fuzzing")" >&2
  local start=$SECONDS status=0
  "$exe" "${options[@]}" "${folders[@]}" >"$log" 2>&1 || status=$?
  local wall=$((SECONDS - start))
  local done_line executions
  done_line=$(grep -aE '^#[0-9]+[[:space:]]+(DONE|INITED)' "$log" | tail -1 || true)
  executions=$(grep -a 'stat::number_of_executed_units' "$log" | awk '{print $2}' | tail -1 || true)
  local figures
  figures=$(echo "$done_line" | grep -oE '(cov|ft|exec/s): [0-9]+' | tr '\n' ' ' || true)
  summary+=("$(printf '%-14s %-6s %s executions: %s wall: %ss' "$t" \
    "$([ "$status" = 0 ] && echo ok || echo FAILED)" "$figures" "${executions:-?}" "$wall")")
  if [ "$status" != 0 ]; then
    failed+=("$t")
    echo "fuzz: $t failed (status $status); see $log and $findings/" >&2
    grep -aE '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -5 >&2 || true
  fi
}

if [ "$target" = all ]; then
  targets=()
  for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] && [ -f "$exe" ] && targets+=("$(basename "$exe")")
  done
else
  targets=("$target")
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no harness built in $build/fuzz" >&2; exit 1; }

for t in "${targets[@]}"; do
  if [ "$smoke" = 1 ]; then run_target "$t" 0; fi
  run_target "$t" "$seconds"
done

echo "== fuzz summary" >&2
printf '%s\n' "${summary[@]}" >&2
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in: ${failed[*]}" >&2
  exit 1
fi
