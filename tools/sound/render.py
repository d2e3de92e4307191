#!/usr/bin/env python3
"""Makes one sound file from one recipe row (see audio/effects.tsv).

A recipe is the row's fields, tab-separated: file, kind, loop, source,
effects, purpose. The build writes each row to a small file of its own, so a
changed row redoes only its output. Every sound goes through the same finish:
mono (music stays stereo), 44.1 kHz, trimmed and faded (one-shots) or
crossfaded over its seam (loops), levelled to -23 LUFS with true peaks under
-1.5 dB, then encoded by the output's extension.
"""
import argparse
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

RATE = 44100
TARGET_LUFS = -23.0
PEAK_LIMIT = -2.0  # dBTP before encoding; the encoder adds a few tenths
PEAK_MAX = -1.5  # dBTP after encoding
ROOTS = {  # where the Debian data packages install their recordings
    "tux": "/usr/share/tuxpaint/stamps",
    "tuxdata": "/usr/share/tuxpaint/sounds",
}
FONTS = {"gm": "/usr/share/sounds/sf2/FluidR3_GM.sf2", "gs": "/usr/share/sounds/sf2/FluidR3_GS.sf2"}


def run(*cmd):
    done = subprocess.run([str(c) for c in cmd], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"failed: {' '.join(map(str, cmd))}\n{done.stderr}")
    return done


def duration(wav):
    return float(run("soxi", "-D", wav).stdout)


def phrase_abc(source):
    """A short phrase: 'prog=46 bank=0 tempo=120 len=1/16 chan=10 :: notes'."""
    head, _, notes = source.partition("::")
    opts = dict(kv.split("=", 1) for kv in head.split())
    lines = ["X:1", "M:4/4", f"L:{opts.get('len', '1/8')}", f"Q:1/4={opts.get('tempo', '120')}", "K:C"]
    if "chan" in opts:
        lines.append(f"%%MIDI channel {opts['chan']}")
    if "bank" in opts:
        lines.append(f"%%MIDI control 0 {opts['bank']}")
    if "prog" in opts:
        lines.append(f"%%MIDI program {opts['prog']}")
    lines.append(f"%%MIDI control 7 {opts.get('vol', '100')}")
    # Rests at the end let the last note ring out before the render stops.
    lines.append(notes.strip() + " z8 z8 |")
    return "\n".join(lines) + "\n"


def synthesise(font, abc, work, out):
    (work / "in.abc").write_text(abc)
    run("abc2midi", work / "in.abc", "-o", work / "in.mid", "-silent")
    run("fluidsynth", "-ni", "-q", "-g", "0.6", "-r", RATE, "-F", out, FONTS[font], work / "in.mid")


def raw_sound(kind, source, root, work):
    raw = work / "raw.wav"
    if kind == "rec":
        pkg, _, rel = source.partition(":")
        run("sox", f"{ROOTS[pkg]}/{rel}", "-b", "32", "-e", "floating-point", raw, "rate", RATE)
    elif kind in FONTS:
        synthesise(kind, phrase_abc(source), work, raw)
    elif kind == "music":
        synthesise("gm", (root / source).read_text(), work, raw)
    elif kind == "synth":
        run("sox", "-n", "-r", RATE, "-b", "32", "-e", "floating-point", raw, *source.split())
    else:
        sys.exit(f"unknown kind {kind!r}")
    return raw


def seam(src, loop, work, shape):
    """Cuts a loop of `loop` seconds whose end runs into its start without a click.

    Music wraps its ringing tail over its start, as a real repeat would; other
    loops crossfade their start with what followed the cut (equal power).
    """
    head, tail, out = work / "head.wav", work / "tail.wav", work / "loop.wav"
    if shape == "music":
        run("sox", src, head, "trim", 0, loop)
        run("sox", src, tail, "trim", loop)
    else:
        over = min(0.5, loop / 8)
        if duration(src) < loop + over:
            sys.exit(f"source is {duration(src):.2f} s, a {loop} s loop needs {loop + over:.2f} s")
        run("sox", src, head, "trim", 0, loop, "fade", "q", over)
        run("sox", src, tail, "trim", loop, over, "fade", "q", 0, over, over)
    run("sox", "-m", "-v", 1, head, "-v", 1, tail, out, "trim", 0, loop)
    return out


def measure(path):
    """Integrated loudness (LUFS) and true peak (dBTP). Short sounds are padded for the 400 ms gate."""
    done = run("ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af",
               "apad=whole_dur=3,ebur128=peak=true", "-f", "null", "-")
    summary = done.stderr[done.stderr.rindex("Summary:"):]
    loudness = float(re.search(r"I:\s+(-?[\d.]+) LUFS", summary).group(1))
    peak = float(re.search(r"Peak:\s+(-?[\d.inf]+) dBFS", summary).group(1))
    return loudness, peak


def encode(wav, out, gain, music, limit=False):
    # A one-shot whose peaks stand far above its body (knocks, clicks) is limited
    # rather than left quiet; loops and music never are, so no seam moves.
    level = f"volume={gain:.3f}dB" + (",alimiter=limit=0.7:attack=1:release=40:level=false" if limit else "")
    codec = ["-c:a", "pcm_s16le"] if out.suffix == ".wav" else ["-c:a", "libmp3lame", "-b:a", "160k" if music else "96k"]
    run("ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", wav, "-af", level,
        "-ar", RATE, "-ac", 2 if music else 1, *codec, out)


def finish(raw, out, loop, kind, effects, work):
    music = kind == "music"
    shaped = work / "shaped.wav"
    # Some sound-font effects carry a DC offset; the high-pass removes it.
    chain = effects.split() + ([] if music else ["remix", "-", "highpass", 20])
    if loop is None:
        # Trim to the sound, then short fades so neither end clicks.
        chain += ["silence", 1, 0.002, "-60d", "reverse", "silence", 1, 0.002, "-60d", "reverse"]
    run("sox", raw, shaped, *chain, "rate", RATE)
    if loop is None:
        length = duration(shaped)
        faded = work / "faded.wav"
        run("sox", shaped, faded, "fade", "h", 0.004, "-0", min(0.06, length / 4))
        shaped = faded
    else:
        shaped = seam(shaped, loop, work, "music" if music else "noise")
    loudness, peak = measure(shaped)
    if loudness < -70 or duration(shaped) < 0.1:
        sys.exit(f"{out}: the recipe gives no sound")
    gain = TARGET_LUFS - loudness
    limit = loop is None and peak + gain > PEAK_LIMIT + 1
    if peak + gain > PEAK_LIMIT and not limit:
        gain = PEAK_LIMIT - peak  # a loop is left quieter: a limiter would mark its seam
    out.parent.mkdir(parents=True, exist_ok=True)
    encode(shaped, out, gain, music, limit)
    # Corrections for what the limiter and the encoder changed.
    for _ in range(3):
        loudness, peak = measure(out)
        fix = TARGET_LUFS - loudness if limit else min(TARGET_LUFS - loudness, PEAK_MAX - 0.3 - peak)
        if abs(fix) <= 0.2 or (limit and peak > PEAK_MAX - 0.2 and fix > 0):
            break
        gain += fix
        encode(shaped, out, gain, music, limit)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("recipe", type=Path, help="file holding one recipe row")
    parser.add_argument("out", type=Path)
    parser.add_argument("--root", type=Path, default=Path.cwd(), help="the audio/ folder, for music sources")
    args = parser.parse_args()
    fields = args.recipe.read_text().rstrip("\n").split("\t")
    _, kind, loop, source, effects = (fields + [""] * 5)[:5]
    loop = None if loop in ("", "-") else float(loop)
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        raw = raw_sound(kind, source, args.root, work)
        finish(raw, args.out, loop, kind, "" if effects == "-" else effects, work)


if __name__ == "__main__":
    main()
