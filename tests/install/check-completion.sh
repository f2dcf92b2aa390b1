#!/usr/bin/env bash
# The shell completion of quorvex-cli offers its commands, its options, the values of --format,
# the serial devices for --port (by-id names first) and clone files for a command's file.
# usage: check-completion.sh COMPLETION_FILE
set -u
completion=$1
main=/usr/share/bash-completion/bash_completion
[ -r "$main" ] || { echo "check-completion: bash-completion is not installed"; exit 1; }
# shellcheck disable=SC1090
source "$main"
# shellcheck disable=SC1090
source "$completion"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/dev/serial/by-id" "$tmp/files"
touch "$tmp/dev/serial/by-id/usb-FTDI_A-if00-port0" "$tmp/dev/ttyUSB0" \
      "$tmp/files/fleet.qcl" "$tmp/files/notes.odt"
export QUORVEX_DEV_ROOT=$tmp/dev
cd "$tmp/files" || exit 1

failed=0
# complete LINE EXPECTED...: the words offered for the last word of LINE.
check() {
    local line=$1
    shift
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _quorvex_cli quorvex-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    local want
    want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
    if [ "$got" != "$want" ]; then
        echo "check-completion: '$line' offered [$got], expected [$want]"
        failed=1
    fi
}

check "quorvex-cli " info read write station check backups record restore export-csv import-csv export-settings import-settings diff
check "quorvex-cli ex" export-csv export-settings
check "quorvex-cli --no-" --no-backup --no-verify
check "quorvex-cli --format " comma semicolon common
check "quorvex-cli --format=s" semicolon
check "quorvex-cli --port " "$tmp/dev/serial/by-id/usb-FTDI_A-if00-port0" "$tmp/dev/ttyUSB0"
check "quorvex-cli --port $tmp/dev/ttyUSB0,$tmp/dev/serial" \
      "$tmp/dev/ttyUSB0,$tmp/dev/serial/by-id/usb-FTDI_A-if00-port0"
check "quorvex-cli --port /dev/x write " fleet.qcl
check "quorvex-cli write --json " fleet.qcl
check "quorvex-cli --serial 1234 b" backups
check "quorvex-cli --since 2026-12-14 r" read record restore
check "quorvex-cli --ba" --backup
check "quorvex-cli --backup " fleet.qcl
check "quorvex-cli --radios 6 --port /dev/x st" station
check "quorvex-cli --port /dev/x --write-again station " fleet.qcl
check "quorvex-cli --w" --write-again
[ $failed -eq 0 ] && echo "check-completion: commands, options, ports and clone files are offered"
exit $failed
