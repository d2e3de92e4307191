#!/bin/sh
# Renders the opening video: Tavo and Mip hop onto a paper stage, wave, and their
# name is stuck on letter by letter; it ends on white, the colour of the splash screen.
# Usage: make_splash.sh OUTPUT.mp4 [JOBS]
set -eu
out=$1
jobs=${2:-2}
here=$(cd "$(dirname "$0")" && pwd)
art=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stage is kept out of the sheets (it has no pictures to cut), hence its other name.
awk -v dir="$work" -f "$here/frames.awk" "$art/paper.svg" "$art/zImages/girl.svg" "$art/zImages/boy.svg" "$here/stage.svg.in"
render() { (cd "$work" && ls $1 | xargs -P "$jobs" -n 4 sh -c 'for f; do rsvg-convert '"$2"' "$f" -o "${f%.svg}.png"; done' sh); }
render 's*.svg l*.svg' ''
rsvg-convert -w 1280 -h 720 "$work/bg.svg" -o "$work/bg.png"
render 'f*.svg' '-w 1280 -h 720'
ffmpeg -loglevel error -y -framerate 30 -i "$work/f%03d.png" -c:v libx264 -preset medium -crf 18 \
  -pix_fmt yuv420p -movflags +faststart "$work/splash.mp4"
mkdir -p "$(dirname "$out")"
mv "$work/splash.mp4" "$out"
