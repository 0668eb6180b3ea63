#!/usr/bin/env bash
# The release game for the end-to-end tests, built beside the test build in
# build/e2e. It asks 127.0.0.1 for levels and for updates, on two ports that
# the tests serve as each one needs; it knows the test level server's password
# material and trusts, for the update check, the certificate authority that
# the tests write to build/e2e/test-authority.pem.
#
# Sourced by scripts/test after the servers have started; exports
# PURROW_E2E_GAME, PURROW_E2E_LEVEL_PORT, PURROW_E2E_UPDATE_PORT and
# PURROW_E2E_AUTHORITY.

purrow_e2e_port_in_use() {
  (: <"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The port of this cache variable in the last build while it is still free
# (a new port means a rebuild of the settings), else a free one.
purrow_e2e_port() {
  local cache="$1/CMakeCache.txt" name="$2" avoid="$3" port=""
  if [ -f "$cache" ]; then
    port="$(sed -n "s/^$name:[A-Z]*=\([0-9]*\)$/\1/p" "$cache")"
  fi
  while [ -z "$port" ] || [ "$port" = "$avoid" ] || purrow_e2e_port_in_use "$port"; do
    port=$((20000 + RANDOM % 40000))
  done
  printf '%s' "$port"
}

purrow_e2e_build() {
  local build="$root/build/e2e" level_port update_port
  level_port="$(purrow_e2e_port "$build" PURROW_LEVEL_SERVER_PORT "")"
  update_port="$(purrow_e2e_port "$build" PURROW_UPDATE_PORT "$level_port")"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPURROW_BUILD_TESTS=OFF \
    -DPURROW_LEVEL_SERVER_HOST=127.0.0.1 -DPURROW_LEVEL_SERVER_PORT="$level_port" \
    -DPURROW_LEVEL_SERVER_SECRET="$PURROW_TEST_MYSQL_SECRET" \
    -DPURROW_LEVEL_SERVER_POSITIONS="$PURROW_TEST_MYSQL_POSITIONS" \
    -DPURROW_UPDATE_HOST=127.0.0.1 -DPURROW_UPDATE_PORT="$update_port" \
    -DPURROW_UPDATE_TEST_AUTHORITY="$build/test-authority.pem" >/dev/null
  cmake --build "$build" --target Purrow --parallel "$jobs"
  export PURROW_E2E_GAME="$build/bin/Purrow"
  export PURROW_E2E_LEVEL_PORT="$level_port"
  export PURROW_E2E_UPDATE_PORT="$update_port"
  export PURROW_E2E_AUTHORITY="$build/test-authority.pem"
}

: "${PURROW_TEST_MYSQL_SECRET:?the level server starts first}"
purrow_e2e_build
