# Shared by the scripts that run Windows programs under Wine, which source
# it: Wine kept quiet, without a window and without reading the terminal,
# in a prefix of the caller's own, so that it runs as root on a machine
# without a display.
#
#   use_wine_prefix PREFIX     exports the settings for PREFIX
#   stop_wine                  ends the prefix's wineserver
#   prepare_wine_prefix LOG    makes the prefix once (wineboot's output in
#                              LOG) and starts its wineserver for the runs
#                              that follow
#   fixed_wine_layout SCRIPT [ARGUMENTS...]
#                              runs the calling script again without
#                              address space randomisation, which all that
#                              it starts inherits; see cmake/wine-run.sh

use_wine_prefix() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  # Without Mono and Gecko a new prefix asks nothing: their installers
  # would want a display.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
}

# A wineserver left behind would keep CI waiting; this one belongs to the
# caller's prefix alone.
stop_wine() {
  timeout -k 5 30 wineserver -k < /dev/null > /dev/null 2>&1 || true
}

prepare_wine_prefix() {
  # The prefix is made once; a run cut short while making it leaves no
  # mark, and the next run starts it afresh.
  local ready="$WINEPREFIX/.ambershore-ready"
  if [ ! -f "$ready" ]; then
    echo "== make the Wine prefix: $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    if ! timeout -k 10 600 wineboot -i < /dev/null > "$1" 2>&1; then
      cat "$1" >&2
      echo "wineboot failed" >&2
      return 1
    fi
    timeout -k 10 120 wineserver -w < /dev/null
    touch "$ready"
  fi
  # One wineserver for all the runs that follow, instead of one each.
  timeout -k 5 30 wineserver -p < /dev/null || true
}

# Without it, about one Wine start in 4000 ends at once with status 1.
fixed_wine_layout() {
  if (( 0x$(cat /proc/self/personality 2> /dev/null || echo 0) & 0x40000 )); then
    return 0
  fi
  if setarch "$(uname -m)" -R true 2> /dev/null; then
    exec setarch "$(uname -m)" -R bash "$@"
  fi
  echo "note: this system refuses a fixed address space layout (setarch -R):" \
    "about one Wine start in 4000 ends at once with status 1" >&2
}
