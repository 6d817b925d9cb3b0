#!/bin/sh
# Runs a command under a window manager on the X server DISPLAY names (xvfb-run's): openbox, or
# the one named by "--wm NAME" (metacity, which frames windows the way GNOME's manager does). The
# command starts once the manager manages the screen, and its exit status is this script's. The
# manager goes with the server.
wm=openbox
if [ "$1" = "--wm" ]; then
  wm=$2
  shift 2
fi
ready=$(mktemp -u "${TMPDIR:-/tmp}/velmora-wm.XXXXXX")
case "$wm" in
  openbox)
    # openbox runs its --startup command once it manages the screen.
    openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
    managing() { [ -e "$ready" ]; }
    ;;
  metacity)
    # A manager says it manages the screen by naming its check window on the root window.
    metacity --sm-disable >/dev/null 2>&1 &
    managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    ;;
  *)
    echo "run_under_wm: no window manager $wm" >&2
    exit 1
    ;;
esac
tries=0
while ! managing; do
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ]; then
    echo "run_under_wm: $wm did not start within a minute" >&2
    exit 1
  fi
  sleep 0.1
done
rm -f "$ready"
exec "$@"
