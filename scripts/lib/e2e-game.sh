#!/usr/bin/env bash
# The release game for the end-to-end tests, built beside the test build in
# build/e2e, and the same game as a developer build in build/e2e-dev. Both ask
# 127.0.0.1 for levels and for updates, on two ports that the tests serve as
# each one needs; they know the test level server's password material and
# trust, for the update check, the certificate authority that the tests write
# to build/e2e/test-authority.pem.
#
# Sourced by scripts/test after the servers have started; exports
# PURROW_E2E_GAME, PURROW_E2E_DEVELOPER_GAME, PURROW_E2E_LEVEL_PORT,
# PURROW_E2E_UPDATE_PORT and PURROW_E2E_AUTHORITY.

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

# Configures and builds the game in $1 with the extra CMake settings after it.
purrow_e2e_build_game() {
  local build="$1"
  shift
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPURROW_BUILD_TESTS=OFF \
    -DPURROW_LEVEL_SERVER_HOST=127.0.0.1 -DPURROW_LEVEL_SERVER_PORT="$PURROW_E2E_LEVEL_PORT" \
    -DPURROW_LEVEL_SERVER_SECRET="$PURROW_TEST_MYSQL_SECRET" \
    -DPURROW_LEVEL_SERVER_POSITIONS="$PURROW_TEST_MYSQL_POSITIONS" \
    -DPURROW_UPDATE_HOST=127.0.0.1 -DPURROW_UPDATE_PORT="$PURROW_E2E_UPDATE_PORT" \
    -DPURROW_UPDATE_TEST_AUTHORITY="$PURROW_E2E_AUTHORITY" "$@" >/dev/null
  cmake --build "$build" --target Purrow --parallel "$jobs"
}

purrow_e2e_build() {
  local build="$root/build/e2e"
  export PURROW_E2E_LEVEL_PORT PURROW_E2E_UPDATE_PORT
  PURROW_E2E_LEVEL_PORT="$(purrow_e2e_port "$build" PURROW_LEVEL_SERVER_PORT "")"
  PURROW_E2E_UPDATE_PORT="$(purrow_e2e_port "$build" PURROW_UPDATE_PORT "$PURROW_E2E_LEVEL_PORT")"
  export PURROW_E2E_AUTHORITY="$build/test-authority.pem"
  purrow_e2e_build_game "$build" -DPURROW_DEVELOPER_BUILD=OFF
  purrow_e2e_build_game "$root/build/e2e-dev" -DPURROW_DEVELOPER_BUILD=ON
  export PURROW_E2E_GAME="$build/bin/Purrow"
  export PURROW_E2E_DEVELOPER_GAME="$root/build/e2e-dev/bin/Purrow"
}

: "${PURROW_TEST_MYSQL_SECRET:?the level server starts first}"
purrow_e2e_build
