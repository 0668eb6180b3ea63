#!/usr/bin/env bash
# A throwaway level server: MariaDB on 127.0.0.1 with the database and account
# "trevio_purrow" and a seeded `levels` table, in a data folder that is thrown
# away afterwards.
#
# Sourced by scripts/test (which provides $scratch and server_pids): starts the
# server in the background on a free port, appends its pid to server_pids (as
# soon as it starts) and exports what the level server tests read:
#   PURROW_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD, _DATABASE, _SOCKET (root,
#   no password, over the socket), and the password material _SECRET and
#   _POSITIONS from which the password is built.
#
# By hand (try the download with a real game):
#   scripts/lib/server-mariadb.sh --foreground [--port P]
# runs the server until Ctrl+C, prints the CMake settings that point a build
# at it, then stops it and deletes its data folder.

# The account's password material: 17 characters and 24 positions (from 0) into
# them. The picked characters form a Base64 text, which decodes to the password.
purrow_mariadb_secret="HEilXbthVdZ31yWLc"
purrow_mariadb_positions="5,14,8,11,15,14,12,3,9,13,12,6,10,4,16,6,16,0,8,13,16,2,1,7"
purrow_mariadb_levels_on_server=35

purrow_mariadb_password() {
  local base64_text="" position
  local -a positions
  IFS=',' read -r -a positions <<<"$purrow_mariadb_positions"
  for position in "${positions[@]}"; do
    base64_text+="${purrow_mariadb_secret:$position:1}"
  done
  printf '%s' "$base64_text" | base64 -d
}

# A quoted SQL string literal of $1.
purrow_mariadb_quote() {
  local text="$1"
  text="${text//\\/\\\\}"
  text="${text//\'/\\\'}"
  text="${text//$'\n'/\\n}"
  printf "'%s'" "$text"
}

# A playable 31 x 23 maze for level $1: walled border with an opening in the
# middle of every side, open odd rows, and broken wall bars on the even rows
# whose gaps move with the level number.
purrow_mariadb_maze() {
  awk -v n="$1" 'BEGIN {
    rows = 23; columns = 31
    for (r = 0; r < rows; r++) {
      line = ""
      for (c = 0; c < columns; c++) {
        cell = "."
        if (r == 0 || r == rows - 1) cell = (c == 15) ? "." : "#"
        else if (c == 0 || c == columns - 1) cell = (r == 11) ? "." : "#"
        else if (r % 4 == 0 && (c + n + r) % 8 < 5) cell = "#"
        if (r == 1 && c == 1) cell = "M"
        if (r == rows - 2 && c == columns - 2) cell = "C"
        line = line cell
      }
      printf "%s%s", line, (r < rows - 1 ? "\n" : "")
    }
  }'
}

purrow_mariadb_setup_sql() {
  local password
  password="$(purrow_mariadb_quote "$(purrow_mariadb_password)")"
  cat <<SQL
CREATE DATABASE trevio_purrow CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER 'trevio_purrow'@'127.0.0.1' IDENTIFIED BY $password;
CREATE USER 'trevio_purrow'@'localhost' IDENTIFIED BY $password;
GRANT ALL PRIVILEGES ON trevio_purrow.* TO 'trevio_purrow'@'127.0.0.1';
GRANT ALL PRIVILEGES ON trevio_purrow.* TO 'trevio_purrow'@'localhost';
CREATE TABLE trevio_purrow.levels (
  idLevel INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  level MEDIUMTEXT NOT NULL,
  mazeColumns INT NOT NULL DEFAULT 0,
  mazeRows INT NOT NULL DEFAULT 0,
  hunterSpeed INT NOT NULL DEFAULT 0,
  author VARCHAR(255) NOT NULL DEFAULT '',
  created VARCHAR(32) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
SQL
  local n speed
  for ((n = 1; n <= purrow_mariadb_levels_on_server; n++)); do
    speed=0
    if ((n % 5 == 0)); then speed=250; fi
    printf 'INSERT INTO trevio_purrow.levels (level, mazeColumns, mazeRows, hunterSpeed, author, created) VALUES (%s, 31, 23, %d, %s, %s);\n' \
      "$(purrow_mariadb_quote "$(purrow_mariadb_maze "$n")")" "$speed" \
      "$(purrow_mariadb_quote "Purrow test server")" "$(purrow_mariadb_quote "2025-01-01")"
  done
}

purrow_mariadb_client() {
  mariadb --no-defaults --protocol=socket --socket="$purrow_mariadb_dir.sock" -uroot "$@"
}

# With scripts/test the server is listed in server_pids from the moment it is
# started, so that a run interrupted while the server starts up still stops it.
purrow_mariadb_track() {
  if declare -p server_pids >/dev/null 2>&1; then
    server_pids+=("$1")
  fi
}

purrow_mariadb_untrack() {
  if declare -p server_pids >/dev/null 2>&1; then
    local kept=() pid
    for pid in "${server_pids[@]}"; do
      if [ "$pid" != "$1" ]; then kept+=("$pid"); fi
    done
    server_pids=("${kept[@]}")
  fi
}

purrow_mariadb_port_in_use() {
  (: <"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Starts the server with its data in "$1/mariadb" on port $2 (a free port when
# empty). Sets purrow_mariadb_pid, purrow_mariadb_port and purrow_mariadb_dir.
purrow_mariadb_start() {
  local folder="$1" wanted_port="${2:-}"
  local user
  user="$(id -un)"
  purrow_mariadb_dir="$folder/mariadb"
  local log="$folder/mariadb.log"
  mkdir -p "$purrow_mariadb_dir"
  if ! mariadb-install-db --no-defaults --datadir="$purrow_mariadb_dir" --user="$user" \
      --skip-test-db --auth-root-authentication-method=normal >"$log" 2>&1; then
    echo "server-mariadb: mariadb-install-db failed, see $log" >&2
    cat "$log" >&2
    return 1
  fi

  local waited
  for _ in 1 2 3 4 5; do
    if [ -n "$wanted_port" ]; then
      purrow_mariadb_port="$wanted_port"
    else
      purrow_mariadb_port=$((20000 + RANDOM % 40000))
    fi
    if purrow_mariadb_port_in_use "$purrow_mariadb_port"; then
      if [ -n "$wanted_port" ]; then
        echo "server-mariadb: port $wanted_port is taken" >&2
        return 1
      fi
      continue
    fi
    mariadbd --no-defaults --datadir="$purrow_mariadb_dir" --socket="$purrow_mariadb_dir.sock" \
      --pid-file="$purrow_mariadb_dir.pid" --port="$purrow_mariadb_port" --bind-address=127.0.0.1 \
      --skip-name-resolve --user="$user" --innodb-buffer-pool-dump-at-shutdown=0 \
      --innodb-buffer-pool-load-at-startup=0 --skip-log-bin >>"$log" 2>&1 </dev/null &
    purrow_mariadb_pid=$!
    purrow_mariadb_track "$purrow_mariadb_pid"
    for ((waited = 0; waited < 300; waited++)); do
      if ! kill -0 "$purrow_mariadb_pid" 2>/dev/null; then
        break
      fi
      if purrow_mariadb_client -e 'SELECT 1' >/dev/null 2>&1; then
        if ! purrow_mariadb_setup_sql | purrow_mariadb_client; then
          echo "server-mariadb: setting up the level database failed, see $log" >&2
          purrow_mariadb_stop
          return 1
        fi
        return 0
      fi
      sleep 0.1
    done
    # Not ready: stop what is left of it and try another port.
    purrow_mariadb_stop
    if [ -n "$wanted_port" ]; then break; fi
  done
  echo "server-mariadb: MariaDB did not start, see $log" >&2
  tail -n 20 "$log" >&2
  return 1
}

purrow_mariadb_stop() {
  if [ -n "${purrow_mariadb_pid:-}" ]; then
    kill -TERM "$purrow_mariadb_pid" 2>/dev/null || true
    wait "$purrow_mariadb_pid" 2>/dev/null || true
    purrow_mariadb_untrack "$purrow_mariadb_pid"
    purrow_mariadb_pid=""
  fi
}

purrow_mariadb_export() {
  export PURROW_TEST_MYSQL_HOST=127.0.0.1
  export PURROW_TEST_MYSQL_PORT="$purrow_mariadb_port"
  export PURROW_TEST_MYSQL_USER=trevio_purrow
  export PURROW_TEST_MYSQL_PASSWORD
  PURROW_TEST_MYSQL_PASSWORD="$(purrow_mariadb_password)"
  export PURROW_TEST_MYSQL_DATABASE=trevio_purrow
  export PURROW_TEST_MYSQL_SOCKET="$purrow_mariadb_dir.sock"
  export PURROW_TEST_MYSQL_SECRET="$purrow_mariadb_secret"
  export PURROW_TEST_MYSQL_POSITIONS="$purrow_mariadb_positions"
}

purrow_mariadb_foreground() {
  set -euo pipefail
  local port=""
  while [ $# -gt 0 ]; do
    case "$1" in
      --foreground) ;;
      --port) port="$2"; shift ;;
      *) echo "usage: $0 --foreground [--port P]" >&2; return 2 ;;
    esac
    shift
  done
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  # shellcheck source=scripts/lib/packages.sh
  source "$root/scripts/lib/packages.sh"
  purrow_install_missing

  local folder
  folder="$(mktemp -d)"
  trap 'purrow_mariadb_stop; rm -rf "$folder"' EXIT
  trap 'exit 0' INT TERM
  purrow_mariadb_start "$folder" "$port"
  purrow_mariadb_export
  cat <<TEXT
Level server running on 127.0.0.1:$purrow_mariadb_port with levels 1 to $purrow_mariadb_levels_on_server (pid $purrow_mariadb_pid).
A game built with these settings downloads the levels above its own count at start-up:
  cmake -S . -B build/levels -G Ninja -DPURROW_LEVEL_SERVER_HOST=127.0.0.1 -DPURROW_LEVEL_SERVER_PORT=$purrow_mariadb_port \\
    -DPURROW_LEVEL_SERVER_SECRET=$purrow_mariadb_secret -DPURROW_LEVEL_SERVER_POSITIONS=$purrow_mariadb_positions
Look inside: mariadb --no-defaults --socket=$PURROW_TEST_MYSQL_SOCKET -uroot trevio_purrow
The level server tests run against it with these variables set:
TEXT
  local name
  for name in HOST PORT USER PASSWORD DATABASE SOCKET SECRET POSITIONS; do
    name="PURROW_TEST_MYSQL_$name"
    printf "  export %s='%s'\n" "$name" "${!name}"
  done
  echo "Ctrl+C stops the server and deletes its data."
  wait "$purrow_mariadb_pid" || true
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  purrow_mariadb_foreground "$@"
else
  : "${scratch:?scripts/test provides the scratch folder}"
  purrow_mariadb_start "$scratch" ""
  purrow_mariadb_export
  echo "Level server (MariaDB) on 127.0.0.1:$PURROW_TEST_MYSQL_PORT, pid $purrow_mariadb_pid"
fi
