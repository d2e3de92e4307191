#!/usr/bin/env bash
# check_install.sh tree|metadata|deb BUILD_DIR ASSET_DIR
#   tree      install, move the tree elsewhere, check its files and run it
#   metadata  the desktop entry and AppStream data pass their validators
#   deb       the Debian package has the right name, version, paths, depends
set -euo pipefail
what=$1 build=$2 assets=$3
id=com.morvane.games.google.TavoAndMip
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

install_to() { "${CMAKE:-cmake}" --install "$build" --prefix "$1" >/dev/null; }

# Width and height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

# What the app reads: every built file but the build's own bookkeeping.
asset_list() { (cd "$1" && find . -type f ! -path '*/.*' ! -name pictures.tsv | sort); }

check_tree() {
  install_to "$tmp/first"
  mv "$tmp/first" "$tmp/moved"
  local dir=$tmp/moved
  for f in bin/tavo-and-mip libexec/tavo-and-mip/videoplay share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
           share/icons/hicolor/scalable/apps/$id.svg share/doc/tavo-and-mip/README.md \
           share/doc/tavo-and-mip/CREDITS.md share/doc/tavo-and-mip/copyright \
           share/doc/tavo-and-mip/licences/GPL-2 share/doc/tavo-and-mip/licences/Apache-2.0; do
    [ -s "$dir/$f" ] || fail "missing or empty: $f"
  done
  [ -x "$dir/bin/tavo-and-mip" ] || fail "bin/tavo-and-mip is not executable"
  for size in 48 64 128 256; do
    local png=$dir/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ -f "$png" ]; then
      [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
    else
      fail "missing icon $png"
    fi
  done

  # The same assets as the build, none of its bookkeeping.
  diff <(asset_list "$assets") <(cd "$dir/share/tavo-and-mip/assets" && find . -type f | sort) >"$tmp/assets.diff" ||
    fail "installed assets differ from the build's: $(head -5 "$tmp/assets.diff")"
  [ "$(asset_list "$assets" | grep -c '\.png$')" -gt 0 ] || fail "no pictures in $assets"

  # The moved binary looks for its assets beside itself, not in the build.
  local help
  help=$("$dir/bin/tavo-and-mip" --help)
  grep -qF "(default: $dir/share/tavo-and-mip/assets)" <<<"$help" ||
    fail "the moved binary's default assets are not its own: $(grep -A1 -- --assets <<<"$help")"

  # It starts, stays up until killed and finds everything it asks for.
  local rc=0
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    timeout 3 "$dir/bin/tavo-and-mip" --window 800x480 --data-dir "$tmp/data" \
    >"$tmp/out" 2>"$tmp/err" || rc=$?
  [ "$rc" -eq 124 ] || fail "the app ended by itself (status $rc): $(head -5 "$tmp/err")"
  if grep -q '^tavo-and-mip:' "$tmp/err"; then fail "the app complained: $(grep '^tavo-and-mip:' "$tmp/err" | head -5)"; fi
}

check_metadata() {
  install_to "$tmp/root"
  local share=$tmp/root/share
  desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
  appstream-util validate-relax --nonet "$share/metainfo/$id.metainfo.xml" || fail "appstream-util validate-relax"
  # What the validators cannot know: the names point at installed files.
  local exec icon
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$share/applications/$id.desktop")
  icon=$(sed -n 's/^Icon=//p' "$share/applications/$id.desktop")
  [ -x "$tmp/root/bin/$exec" ] || fail "Exec=$exec is not in bin/"
  [ -f "$share/icons/hicolor/256x256/apps/$icon.png" ] || fail "Icon=$icon has no installed picture"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not launch $id.desktop"
  grep -q "<binary>$exec</binary>" "$share/metainfo/$id.metainfo.xml" || fail "the metainfo does not provide $exec"
}

check_deb() {
  "${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" || { cat "$tmp/cpack.log" >&2; exit 1; }
  local deb
  deb=$(ls "$tmp"/tavo-and-mip_2.6_*.deb)
  [ "$(dpkg-deb -f "$deb" Package)" = tavo-and-mip ] || fail "package name"
  [ "$(dpkg-deb -f "$deb" Version)" = 2.6 ] || fail "version $(dpkg-deb -f "$deb" Version)"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  for need in fonts-sil-andika libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libmpg123-0 libc6; do
    grep -qE "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
  done
  if grep -qE -- '-dev( |,|$)' <<<"$depends"; then fail "Depends names a build package: $depends"; fi
  dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
  for f in ./usr/bin/tavo-and-mip ./usr/libexec/tavo-and-mip/videoplay ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
           ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/doc/tavo-and-mip/copyright; do
    grep -qxF "$f" "$tmp/files" || fail "the package lacks $f"
  done
  grep -q '^./usr/share/tavo-and-mip/assets/.*\.mp3$' "$tmp/files" || fail "the package has no sounds"
  if grep -v '^\./usr/' "$tmp/files" | grep -qv '^\./$'; then fail "files outside /usr"; fi
  if grep -q '/\.[^/]' "$tmp/files"; then fail "the package has bookkeeping files"; fi
}

"check_$what"
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "install $what: ok"
