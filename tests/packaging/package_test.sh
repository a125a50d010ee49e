#!/usr/bin/env bash
# Checks of the installable player, run by ctest:
#   package_test.sh files   SOURCE           desktop entry and metainfo validate
#   package_test.sh deb     SOURCE BUILD     the .deb holds what it must, in place
#   package_test.sh readonly SOURCE BUILD    an installed player in a read-only
#                                            prefix auto-saves to the config folder
set -euo pipefail
mode=$1 source=$2 build=${3:-}
scratch=$(mktemp -d)
player_pid=""
cleanup() {
  if [ -n "$player_pid" ] && kill -0 "$player_pid" 2>/dev/null; then kill -KILL "$player_pid" || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Cannot run here: a skip, but a failure in CI (CI=true), where scripts/test
# has installed everything.
skip() {
  echo "SKIP: $*"
  if [ "${CI:-}" = true ]; then fail "cannot run, which CI does not allow: $*"; fi
  exit 77
}
need() { command -v "$1" >/dev/null || skip "$1 missing"; }

validate_files() { # root-relative share folder
  desktop-file-validate "$1/applications/tandomo.desktop" || fail "desktop entry does not validate"
  # "Open with" offers the player for today's containers and other players' lists.
  types=$(sed -n 's/^MimeType=//p' "$1/applications/tandomo.desktop")
  for type in video/x-msvideo video/mp4 video/x-matroska video/webm video/mp2t video/x-flv \
      video/ogg video/3gpp audio/x-mpegurl audio/x-scpls application/xspf+xml; do
    case ";$types" in *";$type;"*) ;; *) fail "desktop entry lacks $type: $types" ;; esac
  done
  appstreamcli validate --no-net "$1/metainfo/io.github.tandomo.Tandomo.metainfo.xml" \
    || fail "metainfo does not validate"
}

case $mode in
  files)
    need desktop-file-validate; need appstreamcli
    mkdir -p "$scratch/share/applications" "$scratch/share/metainfo"
    cp "$source/packaging/tandomo.desktop" "$scratch/share/applications/"
    cp "$source/packaging/io.github.tandomo.Tandomo.metainfo.xml" "$scratch/share/metainfo/"
    validate_files "$scratch/share"
    ;;
  deb)
    need cpack; need dpkg-deb; need dpkg-shlibdeps; need desktop-file-validate; need appstreamcli
    (cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) \
      || { cat "$scratch/cpack.log"; fail "cpack failed"; }
    deb=$(ls "$scratch"/out/tandomo_*.deb) || fail "no tandomo_*.deb"
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libmpv libqt6widgets6 libc6 qt6-qpa-plugins qt6-wayland qt6-translations-l10n; do
      case $depends in *"$lib"*) ;; *) fail "Depends lacks $lib: $depends" ;; esac
    done
    dpkg -x "$deb" "$scratch/root"
    for path in usr/bin/tandomo usr/bin/tandomo-tool usr/share/applications/tandomo.desktop \
        usr/share/icons/hicolor/scalable/apps/tandomo.svg \
        usr/share/icons/hicolor/48x48/apps/tandomo.png \
        usr/share/icons/hicolor/256x256/apps/tandomo.png \
        usr/share/metainfo/io.github.tandomo.Tandomo.metainfo.xml; do
      [ -e "$scratch/root/$path" ] || fail "$path is not in the package"
    done
    [ -x "$scratch/root/usr/bin/tandomo" ] || fail "the player is not executable"
    validate_files "$scratch/root/usr/share"
    ;;
  readonly)
    need unshare; need cmake
    [ -n "${DISPLAY:-}" ] || skip "no X server"
    prefix="$scratch/prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    unshare -m true 2>/dev/null || skip "no mount namespace"
    export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
    export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home"
    mkdir -p "$XDG_CONFIG_HOME/tandomo" "$XDG_DATA_HOME" "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    # This version ran before: no relaunch at the first start.
    printf '[\\TandomoFile]\n"TDVersion"="6.175"\n' >"$XDG_CONFIG_HOME/tandomo/classes-root.reg"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" QT_QPA_PLATFORM=xcb
    # The prefix is mounted read-only for the player alone (root could write
    # into a folder without write bits).
    unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && exec "$1/bin/tandomo"' \
      sh "$prefix" >"$scratch/player.log" 2>&1 &
    player_pid=$!
    for _ in $(seq 1 300); do
      [ -s "$XDG_CONFIG_HOME/tandomo/Tmp.cnf" ] && break
      kill -0 "$player_pid" 2>/dev/null || { cat "$scratch/player.log"; fail "the player ended"; }
      sleep 0.1
    done
    [ -s "$XDG_CONFIG_HOME/tandomo/Tmp.cnf" ] || { cat "$scratch/player.log"; fail "no auto-save"; }
    kill -TERM "$player_pid"
    wait "$player_pid" || true
    player_pid=""
    [ ! -e "$prefix/bin/Tmp.cnf" ] || fail "settings written into the prefix"
    [ "$(wc -l <"$XDG_CONFIG_HOME/tandomo/Tmp.cnf")" -eq 28 ] || fail "Tmp.cnf is not whole"
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "ok: $mode"
