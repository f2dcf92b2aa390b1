#!/bin/sh
# The layer check must refuse an include that runs back up the UI floors. Each case copies
# the source tree and the check into a scratch folder, plants one such include into a file
# and expects the check to fail naming that file; the untouched copy must pass.
set -eu
top="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$top/scripts/check-layers" "$work/scripts/"
cp -R "$top/src" "$work/src"

if ! "$work/scripts/check-layers" >/dev/null; then
    echo "the untouched tree does not pass the layer check"
    exit 1
fi

failed=0
# file that gets the include | the include that runs back up
while IFS='|' read -r file include; do
    [ -n "$file" ] || continue
    cp "$work/src/$file" "$work/saved"
    printf '#include "%s"\n' "$include" >>"$work/src/$file"
    if out="$("$work/scripts/check-layers" 2>&1)"; then
        echo "not refused: $file including $include"
        failed=1
    elif ! printf '%s\n' "$out" | grep -q "^$file:.*may not include \"$include\""; then
        echo "refused without naming $file including $include:"
        printf '%s\n' "$out"
        failed=1
    fi
    cp "$work/saved" "$work/src/$file"
done <<'CASES'
sheets/cuiSheet.cpp|shell/QtCellFont.h
sheets/cuiFlector.cpp|maker/cuiSegEdit.h
sheets/cuiSheet.cpp|shell/cuiMain.h
sheets/cuiGrid.cpp|print/cuiPrinter.h
print/cuiPrinter.cpp|shell/cuiMain.h
print/cuiPreview.cpp|maker/cuiSegEdit.h
maker/cuiSegEdit.cpp|print/cuiPrinter.h
maker/iuiWinAd.cpp|shell/indMain.h
shell/cuiMain.cpp|app/main.cpp
CASES
[ "$failed" -eq 0 ] && echo "layer check: every planted include refused"
exit "$failed"
