# shellcheck shell=bash
# Sourced by the scripts that run the Windows build under Wine. wine_session_start NAME
# [XVFB_OPTION...] starts a private Xvfb display and boots a fresh Wine prefix on it, in a scratch
# folder (in $wine_session_dir, for the caller's own files too) that is gone again, display and
# Wine processes with it, when the script ends. It exports DISPLAY, WINEPREFIX, WINEDLLOVERRIDES
# and WINEDEBUG, so that every later wine call runs in the session.

wine_session_dir=
wine_session_xvfb_pid=

wine_session_cleanup() {
  local status=$?
  trap - EXIT INT TERM
  if [ -d "$wine_session_dir/prefix" ]; then
    WINEPREFIX="$wine_session_dir/prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$wine_session_dir/prefix" wineserver -w 2>/dev/null || true
  fi
  if [ -n "$wine_session_xvfb_pid" ]; then
    kill "$wine_session_xvfb_pid" 2>/dev/null || true
    wait "$wine_session_xvfb_pid" 2>/dev/null || true
  fi
  [ -z "$wine_session_dir" ] || rm -rf "$wine_session_dir"
  exit "$status"
}

wine_session_start() {
  local name=$1
  shift
  wine_session_dir=$(mktemp -d "${TMPDIR:-/tmp}/druckfeder-$name.XXXXXX")
  trap wine_session_cleanup EXIT
  trap 'exit 130' INT TERM

  # A private X server on a display that nobody else uses; Xvfb picks it and tells us.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 "$@" -nolisten tcp 3>"$wine_session_dir/display" \
    >"$wine_session_dir/xvfb.log" 2>&1 &
  wine_session_xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$wine_session_dir/display" ] && break
    kill -0 "$wine_session_xvfb_pid" 2>/dev/null || {
      cat "$wine_session_dir/xvfb.log" >&2
      exit 1
    }
    sleep 0.1
  done
  [ -s "$wine_session_dir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

  # Every wine call sees the same display: windows only appear when the first wine process had
  # one.
  DISPLAY=":$(head -n1 "$wine_session_dir/display")"
  export DISPLAY
  export WINEPREFIX="$wine_session_dir/prefix"
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEDEBUG=-all

  wineboot -i >/dev/null 2>&1
  wineserver -w
  # One server for the whole session, already warm, spares every later wine call its start.
  wineserver -p
  wine cmd /c exit
  # No window manager runs here: Wine draws the frame itself, title bar, caption and icon, and a
  # closing window waits for nobody.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
}
