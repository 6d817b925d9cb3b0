#!/bin/sh
# Runs a command under the window manager openbox on the X server DISPLAY names (xvfb-run's): the
# command starts once the manager manages the screen (openbox runs its --startup command then),
# and its exit status is this script's. The manager goes with the server.
ready=$(mktemp -u "${TMPDIR:-/tmp}/velmora-wm.XXXXXX")
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
tries=0
while [ ! -e "$ready" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ]; then
    echo "run_under_wm: openbox did not start within a minute" >&2
    exit 1
  fi
  sleep 0.1
done
rm -f "$ready"
exec "$@"
