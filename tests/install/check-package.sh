#!/bin/sh
# The Debian package is whole: the program, the command line and the simulated radio with their
# launchers and manual pages, the shell completion, and the packages loaded at run time
# (the toolkit's translations among them) in its dependencies.
# usage: check-package.sh BUILD_DIR
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "check-package: $*" >&2
    exit 1
}
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/log" 2>&1 || {
    cat "$tmp/log" >&2
    fail "cpack failed"
}
deb=$(ls "$tmp"/quorvex_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package was made"
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
for f in ./usr/bin/quorvex ./usr/bin/quorvex-cli ./usr/bin/radiosim ./usr/lib/quorvex/radiosim \
         ./usr/share/man/man1/quorvex.1 ./usr/share/man/man1/quorvex-cli.1 \
         ./usr/share/man/man1/radiosim.1 ./usr/share/bash-completion/completions/quorvex-cli; do
    grep -qx "$f" "$tmp/files" || fail "the package holds no $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in qt6-translations-l10n libqt6svg6 fonts-dejavu-core; do
    echo "$depends" | grep -q "$p" || fail "the package does not depend on $p ($depends)"
done
echo "check-package: $(basename "$deb") holds the programs, manual pages and completion, and pulls in what they load"
