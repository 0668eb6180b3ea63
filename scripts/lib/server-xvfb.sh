#!/usr/bin/env bash
# An X server for the end-to-end tests: Xvfb on the first free display, with
# no TCP listener, stopped with the other servers.
#
# Sourced by scripts/test (which provides $scratch and server_pids): starts the
# server in the background, appends its pid to server_pids and exports
# PURROW_E2E_DISPLAY (":N"). The other tests keep drawing offscreen.
#
# A held key repeats as on a player's keyboard, but slowly: first after 0.5 s,
# then every 2.5 s. The X client library now and then reads a repeat as a
# release and a fresh press; with few repeats, a test that holds a key sees
# what the game does with the repeats themselves.

purrow_xvfb_start() {
  local number_file="$scratch/xvfb.display" log="$scratch/xvfb.log" waited
  : >"$number_file"
  # Xvfb picks a free display itself and writes its number once it is ready.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 -ardelay 500 -arinterval 2500 3>"$number_file" >"$log" 2>&1 </dev/null &
  local pid=$!
  server_pids+=("$pid")
  for ((waited = 0; waited < 100; waited++)); do
    if [ -s "$number_file" ] && [ "$(wc -l <"$number_file")" -ge 1 ]; then
      export PURROW_E2E_DISPLAY=":$(head -n 1 "$number_file")"
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  echo "server-xvfb: Xvfb did not start, see $log" >&2
  cat "$log" >&2
  return 1
}

: "${scratch:?scripts/test provides the scratch folder}"
purrow_xvfb_start
echo "X server (Xvfb) on display $PURROW_E2E_DISPLAY"
