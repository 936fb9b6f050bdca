# Shared by the Windows tests: Wine with its server in the caller's network namespace.
#   WINEPREFIX: the prefix to use (made on the first start)

WINE_LOADER=/usr/lib/wine/wine64
WINE_SERVER=/usr/lib/wine/wineserver64

# Wine opens every socket in its server process, so the server must live in the caller's
# namespace: end one left from an earlier run elsewhere, start ours and keep it up until
# stop_wine. wineboot then brings the prefix up (about ten seconds the first time) and starts
# Wine's own services here, with their output in LOG, away from pipes they would hold open.
# Wine has no "Segoe UI", the window's font; it is given DejaVu Sans under that name.
start_wine() {
    local log=$1
    {
        "$WINE_SERVER" -k 2>/dev/null || true
        mkdir -p "$WINEPREFIX" && "$WINE_SERVER" -p && timeout 120 "$WINE_LOADER" wineboot &&
            timeout 60 "$WINE_LOADER" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
                /v 'Segoe UI' /d 'DejaVu Sans' /f
    } >"$log" 2>&1
}

stop_wine() {
    "$WINE_SERVER" -k 2>/dev/null || true
}
