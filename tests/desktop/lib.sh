# Helpers of the desktop tests: a virtual display with a window manager, the
# program on its own demo database, and waits on window and focus state.
# Sourced by the test scripts; they set `out` (screenshots) before.

work=$(mktemp -d)
pids=()
database=""

cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [[ -d "$work/cups" ]] && "$root/scripts/cups" stop "$work/cups" >/dev/null 2>&1 || true
  if [[ -n "$database" && -z "${DESKTOP_KEEP:-}" ]]; then
    psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $database WITH (FORCE)" >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -n "${DISPLAY:-}" ]] && shot "failure" || true
  local f
  for f in focus.log velmoro.log; do
    [[ -s "$work/$f" ]] || continue
    echo "--- $f" >&2
    tail -n 40 "$work/$f" >&2
  done
  exit 1
}

# wait_for DESCRIPTION COMMAND...: polls the state until COMMAND succeeds, 60 s at most.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + ${WAIT_SECONDS:-60}))
  until "$@"; do
    ((SECONDS < deadline)) || fail "waited in vain for $what"
    sleep 0.05
  done
}

shot_number=0
shot() {
  shot_number=$((shot_number + 1))
  import -display "$DISPLAY" -window root "$(printf '%s/desktop-%02d-%s.png' "$out" "$shot_number" "$1")"
}

# A display of its own (the server picks a free number) and a window manager on it.
start_display() {
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for "the virtual display" test -s "$work/display"
  export DISPLAY=":$(head -n 1 "$work/display")"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# A print spooler of the program's own, apart from the other tests' jobs: its
# queues write each job to a file of `spool`.
start_spooler() {
  spool=$work/cups
  "$root/scripts/cups" start "$spool" >/dev/null
  export CUPS_SERVER=$spool/cups.sock
}

# A database with the demo data, a demo user that may log in, and the settings file.
start_database() {
  database=velmoro_desktop_$$
  # Loading prints nothing a user does not need.
  local printed
  printed=$("$root/db/load" "$database" --demo 2>&1) || fail "db/load: $printed"
  [[ -z "$printed" ]] || fail "db/load printed: $printed"
  local password
  password=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
  psql -X -q -v ON_ERROR_STOP=1 -d "$database" <<SQL
SET client_min_messages = warning;
SELECT NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'demo') AS missing \gset
\if :missing
CREATE ROLE demo LOGIN;
\endif
ALTER ROLE demo PASSWORD '$password';
GRANT vorta_user TO demo;
SQL
  cat >"$work/velmoro.ini" <<INI
[database]
host=${PGHOST:-localhost}
port=${PGPORT:-5432}
dbname=$database
user=demo
password=$password

[session]
language=1
company=1

[plugins]
dir=$plugins
INI
}

start_velmoro() {
  mkdir -p -m 700 "$work/xdg"
  XDG_RUNTIME_DIR="$work/xdg" VELMORO_SETTINGS="$work/velmoro.ini" VELMORO_FOCUS_LOG="$work/focus.log" \
    PGHOST= PGUSER= PGPASSWORD= PGDATABASE= "$velmoro" >"$work/velmoro.log" 2>&1 &
  pids+=($!)
  velmoro_pid=$!
  wait_for "the main window" focus_is VelmoroMainWindow CompanyCombo
}

sql() { psql -X -A -t -q -d "$database" -c "$1"; }

window_shown() { xdotool search --onlyvisible --pid "$velmoro_pid" --name "$1" >/dev/null 2>&1; }
window_gone() { ! window_shown "$1"; }
# The last focus line: "FOCO<tab>window<tab>control" or "MENSAGEM<tab>caption<tab>text"
# (the page lines between them say which page a page control shows).
last_focus() { { grep -E '^(FOCO|MENSAGEM)'$'\t' "$work/focus.log" 2>/dev/null || true; } | tail -n 1; }
focus_is() { [[ "$(last_focus)" == "FOCO"$'\t'"$1"$'\t'"$2" ]]; }
message_shown() { [[ "$(last_focus)" == MENSAGEM$'\t'* ]]; }

wait_focus() { wait_for "the focus on $2 of $1 (last: $(last_focus))" focus_is "$1" "$2"; }
# The focus on any control of a window.
focus_in() { [[ "$(last_focus)" == "FOCO"$'\t'"$1"$'\t'* ]]; }
wait_window() { wait_for "the focus in $1 (last: $(last_focus))" focus_in "$1"; }

# Where a control of a window last was: "x y width height" (a grid's rows area).
place() {
  grep "^LUGAR"$'\t'"$1"$'\t'"$2"$'\t' "$work/focus.log.lugares" 2>/dev/null | tail -n 1 | cut -f4- | tr '\t' ' '
}
# A plain click DX, DY pixels into a control (its middle when left out).
click() {
  local x y w h
  read -r x y w h <<<"$(place "$1" "$2")"
  [[ -n "$x" ]] || fail "no place known for $2 of $1"
  xdotool mousemove --sync $((x + ${3:-$((w / 2))})) $((y + ${4:-$((h / 2))})) click 1
}

# Every message box the program showed, one a line.
messages() { grep '^MENSAGEM' "$work/focus.log" 2>/dev/null | cut -f2- || true; }

keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
type_text() { xdotool type --clearmodifiers --delay 40 "$1"; }
