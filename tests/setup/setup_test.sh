#!/usr/bin/env bash
# The set-up script against fake package tools: as root (no sudo installed) and as a user with sudo,
# with every package present and with some missing. Checks what it would run, under which user and
# with which environment, and that apt-get never waits for a question.
#   setup_test.sh PATH/TO/setup.sh
set -uo pipefail
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/hexmarch-setup.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# Fake tools. FAKE_UID is the user the fake id reports; FAKE_MISSING lists the packages dpkg does not
# know; every call is appended to $work/calls.
mkdir -p "$work/bin" "$work/nosudo"
cat >"$work/bin/id" <<'FAKE'
#!/bin/sh
[ "$1" = "-u" ] && { echo "${FAKE_UID:?}"; exit 0; }
echo "fake id: only -u" >&2; exit 1
FAKE
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
for p; do :; done # the package is the last argument
case " ${FAKE_MISSING:-} " in
  *" $p "*) echo "dpkg-query: no packages found matching $p" >&2; exit 1 ;;
esac
printf 'install ok installed'
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get uid=${FAKE_UID:-unset} frontend=${DEBIAN_FRONTEND:-unset} $*" >>"${FAKE_CALLS:?}"
FAKE
# Like sudo with a default policy: options, then VAR=value assignments, then the command, run as root
# with the caller's environment reset (only -E keeps it).
cat >"$work/bin/sudo" <<'FAKE'
#!/bin/sh
echo "sudo $*" >>"${FAKE_CALLS:?}"
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    -E) keep=1; shift ;;
    -*) echo "sudo: unknown option $1" >&2; exit 1 ;;
    *) break ;;
  esac
done
if [ "$keep" = 1 ]; then
  exec env FAKE_UID=0 "$@"
fi
exec env -i PATH="$PATH" FAKE_CALLS="$FAKE_CALLS" FAKE_UID=0 "$@"
FAKE
chmod +x "$work/bin/"*
# The root case runs without any sudo: the same tools minus sudo, and a sudo that reports being called.
for t in id dpkg-query apt-get; do ln -s "$work/bin/$t" "$work/nosudo/$t"; done
cat >"$work/nosudo/sudo" <<'FAKE'
#!/bin/sh
echo "sudo (not installed) $*" >>"${FAKE_CALLS:?}"
echo "sudo: command not found" >&2
exit 127
FAKE
chmod +x "$work/nosudo/sudo"
# A user on a machine without sudo: no sudo anywhere on the path.
mkdir -p "$work/bare"
for t in id dpkg-query apt-get; do ln -s "$work/bin/$t" "$work/bare/$t"; done
# The only real tools on the path: a real sudo or apt-get of this machine is never reached.
mkdir -p "$work/tools"
for t in env grep cat sh; do ln -s "$(command -v "$t")" "$work/tools/$t"; done
bash=$(command -v bash)

# run NAME BIN UID MISSING EXPECTED_RC EXPECTED_CALLS [ARGS...]: runs the script and compares.
run() {
  local name=$1 bin=$2 uid=$3 missing=$4 want_rc=$5 want=$6
  shift 6
  : >"$work/calls"
  local out rc
  out=$(env -i PATH="$bin:$work/tools" HOME="$work" FAKE_UID="$uid" FAKE_MISSING="$missing" \
        FAKE_CALLS="$work/calls" "$bash" "$script" "$@" 2>&1)
  rc=$?
  local got
  got=$(cat "$work/calls")
  if [ "$rc" != "$want_rc" ] || [ "$got" != "$want" ]; then
    failures=$((failures + 1))
    echo "FAIL $name: exit $rc (expected $want_rc)"
    echo "  expected calls:"; printf '%s\n' "$want" | sed 's/^/    /'
    echo "  got calls:"; printf '%s\n' "$got" | sed 's/^/    /'
    echo "  output:"; printf '%s\n' "$out" | sed 's/^/    /'
  else
    echo "ok   $name"
  fi
}

run "root, everything present" "$work/nosudo" 0 "" 0 ""
run "root, packages missing, no sudo installed" "$work/nosudo" 0 "libsdl2-dev xvfb" 0 \
"apt-get uid=0 frontend=noninteractive update
apt-get uid=0 frontend=noninteractive install -y libsdl2-dev xvfb"
run "root, fuzz tool chain missing" "$work/nosudo" 0 "clang libclang-rt-14-dev" 0 \
"apt-get uid=0 frontend=noninteractive update
apt-get uid=0 frontend=noninteractive install -y clang libclang-rt-14-dev" --with-fuzz
run "root, fuzz tool chain not asked for" "$work/nosudo" 0 "clang libclang-rt-14-dev" 0 ""
run "user, everything present" "$work/bin" 1000 "" 0 ""
run "user with sudo, packages missing" "$work/bin" 1000 "libzip-dev fonts-wqy-microhei" 0 \
"sudo env DEBIAN_FRONTEND=noninteractive apt-get update
apt-get uid=0 frontend=noninteractive update
sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y libzip-dev fonts-wqy-microhei
apt-get uid=0 frontend=noninteractive install -y libzip-dev fonts-wqy-microhei"
run "user without sudo, packages missing" "$work/bare" 1000 "libzip-dev" 1 ""

if [ "$failures" -ne 0 ]; then
  echo "$failures set-up case(s) failed"
  exit 1
fi
