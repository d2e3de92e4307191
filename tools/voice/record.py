#!/usr/bin/env python3
"""Speaks the rows of audio/voice/words.tsv with a native voice model and writes their clips.

Run by hand, never by the build: the build only copies the clips. audio/voice/README.md says what to
install and how the clips are judged (score.py and transcribe.py beside this file).

    record.py                          # every Swedish row into audio/voice/clips/
    record.py --out DIR beach_w_ball   # some rows, into another folder laid out the same way
    record.py --check DIR              # length, loudness and peaks of every clip of a folder
    record.py --readings               # how the voice would read each written word

A row is spoken from its written word, unless phonemes.tsv gives the phonemes by hand: that is for
the words whose spelling the voice's phonemiser reads wrongly (loans, stress off the first syllable,
compounds). The voice is a model of the collection `rhasspy/piper-voices`, by name; its card is
printed and a voice under a non-commercial licence is refused, since the clips ship in the app.
"""
import argparse
import csv
import re
import subprocess
import sys
from pathlib import Path

import numpy as np
import onnxruntime
import pyloudnorm
import soundfile
from scipy.signal import butter, resample_poly, sosfilt

ROOT = Path(__file__).resolve().parents[2]
WORDS = ROOT / "audio" / "voice" / "words.tsv"
CLIPS = ROOT / "audio" / "voice" / "clips"
HAND = Path(__file__).resolve().parent / "phonemes.tsv"
COLLECTION = "rhasspy/piper-voices"
RATE = 44100
LOUDNESS = -23.0  # LUFS
PEAK = -1.0  # dBTP, the most a clip may reach
TARGET_PEAK = -1.5  # dBTP, leaves room for what the MP3 coder adds
FADE_IN, FADE_OUT = 0.005, 0.03  # s
LEAD, TAIL = 0.005, 0.02  # s of silence kept before and after the word
SHORTEST, LONGEST = 0.3, 2.2  # s, the word alone
THREADS = 4  # the machine is shared with builds
TAKES = 3  # tries at a clip without a fault
FORBIDDEN = re.compile(r"non[- ]?commercial|\bby-nc\b|cc[- ]by[- ]nc", re.IGNORECASE)
ESPEAK = {"Swedish": "sv", "English": "en-us"}


def read_table(path):
    with open(path, encoding="utf-8") as table:
        return list(csv.DictReader(table, delimiter="\t"))


def spoken_rows(language):
    """The rows of words.tsv with what the voice is given for each: the written word or [[phonemes]]."""
    hand = {row["file"]: row for row in read_table(HAND)} if language == "Swedish" else {}
    rows = []
    for row in read_table(WORDS):
        said = row[language]
        if row["file"] in hand:
            if hand[row["file"]]["Swedish"] != said:
                sys.exit(f"phonemes.tsv: {row['file']} is written {said!r} in words.tsv")
            said = f"[[ {hand[row['file']]['phonemes']} ]]"
        rows.append((row, said))
    return rows


def hub_path(voice, extension):
    """sv_SE-nst-medium -> sv/sv_SE/nst/medium/sv_SE-nst-medium.onnx"""
    locale, speaker, quality = voice.split("-")
    folder = f"{locale.split('_')[0]}/{locale}/{speaker}/{quality}"
    return f"{folder}/MODEL_CARD" if extension == "card" else f"{folder}/{voice}{extension}"


def load_voice(name, shipping):
    """The voice, once its card has been shown; clips that ship need a card that allows selling them."""
    from huggingface_hub import hf_hub_download
    from huggingface_hub.errors import EntryNotFoundError
    from piper import PiperVoice

    try:
        card = Path(hf_hub_download(COLLECTION, hub_path(name, "card"))).read_text(encoding="utf-8")
    except EntryNotFoundError:
        card = None
    print(card.strip() if card else f"{name}: no card to be had", file=sys.stderr)
    if shipping and (card is None or FORBIDDEN.search(card)):
        sys.exit(f"{name}: no card that lets its clips ship; record into another folder with --out to try it")
    model = hf_hub_download(COLLECTION, hub_path(name, ".onnx"))
    voice = PiperVoice.load(model, hf_hub_download(COLLECTION, hub_path(name, ".onnx.json")))
    options = onnxruntime.SessionOptions()
    options.intra_op_num_threads = options.inter_op_num_threads = THREADS
    voice.session = onnxruntime.InferenceSession(model, options, providers=["CPUExecutionProvider"])
    return voice


def speak(voice, said, settings):
    """The raw take at the voice's own rate."""
    takes = [chunk.audio_float_array for chunk in voice.synthesize(said, settings)]
    return np.concatenate(takes).astype(np.float64), voice.config.sample_rate


def true_peak(wave):
    """dBTP, from four times oversampling."""
    return 20 * np.log10(max(np.abs(resample_poly(wave, 4, 1)).max(), 1e-9))


def loudness(wave):
    """Integrated LUFS; a second of silence after the clip lets the meter read words shorter than its 400 ms window."""
    return pyloudnorm.Meter(RATE).integrated_loudness(np.pad(wave, (0, RATE)))


def word_span(wave):
    """First and last sample of the word: where the short-time power rises above 45 dB under its loudest."""
    power = np.convolve(wave**2, np.ones(RATE // 100) / (RATE // 100), "same")
    heard = np.flatnonzero(power > power.max() * 10**-4.5)
    return (heard[0], heard[-1]) if len(heard) else (0, 0)


def finished(wave, rate):
    """Trimmed to the word, faded at both ends and levelled to LOUDNESS, the peaks kept under TARGET_PEAK."""
    wave = resample_poly(wave, RATE, rate)
    wave = sosfilt(butter(2, 60, "highpass", fs=RATE, output="sos"), wave)
    first, last = word_span(wave)
    wave = wave[max(first - int(LEAD * RATE), 0) : last + int(TAIL * RATE)]
    ramp = np.arange(len(wave))
    wave = wave * np.minimum(1, np.minimum(ramp / (FADE_IN * RATE), ramp[::-1] / (FADE_OUT * RATE)))
    if (measured := loudness(wave)) > -70:  # a silent take is left silent for the check to find
        wave = wave * 10 ** ((LOUDNESS - measured) / 20)
    if (over := true_peak(wave) - TARGET_PEAK) > 0:
        wave *= 10 ** (-over / 20)
    return np.pad(wave, (int(0.01 * RATE), int(0.04 * RATE)))


def encode(wave, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    command = f"ffmpeg -v error -y -f f64le -ar {RATE} -ac 1 -i - -ar {RATE} -ac 1 -b:a 64k -bitexact".split()
    subprocess.run([*command, path], input=wave.tobytes(), check=True)


def judged(path):
    """Length of the word, loudness, true peak and what is wrong with the clip as it will ship."""
    wave, rate = soundfile.read(path)
    wave = wave.mean(1) if wave.ndim > 1 else wave
    info = soundfile.info(path)
    first, last = word_span(wave) if rate == RATE else (0, 0)
    length = (last - first) / rate
    level = loudness(wave) if rate == RATE and np.abs(wave).max() > 1e-4 else -np.inf
    peak = true_peak(wave)
    power = np.convolve(wave**2, np.ones(rate // 100) / (rate // 100), "same")
    ending = power[max(last - int(0.03 * rate), 0)] / max(power.max(), 1e-12)
    faults = [
        fault
        for fault, bad in (
            (f"{rate} Hz", rate != RATE),
            (f"{info.channels} channels", info.channels != 1),
            ("silent", level < -40),
            ("clipped", peak > PEAK),
            ("cut short", level >= -40 and (length < SHORTEST or ending > 0.03)),
            ("drawn out", length > LONGEST),
            ("not levelled", abs(level - LOUDNESS) > 2.5 and level > -40),
        )
        if bad
    ]
    return length, level, peak, faults


def check(folder, language):
    """Prints one line a clip and the ranges; true when no clip has a fault."""
    results, faulty = [], 0
    for row, _ in spoken_rows(language):
        path = folder / row["folder"] / language / f"{row['file']}.mp3"
        length, level, peak, faults = judged(path) if path.exists() else (0, -np.inf, -np.inf, ["missing"])
        results.append((length, level, peak))
        faulty += bool(faults)
        print(f"{length:5.2f} s {level:6.1f} LUFS {peak:5.1f} dBTP  {row[language]:20} {' '.join(faults)}")
    lengths, levels, peaks = zip(*results)
    print(f"word lengths {min(lengths):.2f} to {max(lengths):.2f} s, loudness {min(levels):.1f} to {max(levels):.1f} LUFS,"
          f" true peaks at most {max(peaks):.1f} dBTP; {faulty} of {len(results)} clips with a fault")
    return faulty == 0


def readings(language):
    """What the phonemiser makes of every written word, beside the hand phonemes where there are any."""
    from piper.phonemize_espeak import ESPEAK_DATA_DIR, EspeakPhonemizer

    phonemiser = EspeakPhonemizer(ESPEAK_DATA_DIR)
    for row, said in spoken_rows(language):
        read = "".join(sum(phonemiser.phonemize(ESPEAK[language], row[language]), []))
        print(f"{row['file']:28} {row[language]:20} {read:28} {said if said.startswith('[[') else ''}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="*", help="record only these rows, by their file column")
    parser.add_argument("--voice", default="sv_SE-nst-medium", help="a voice of the collection, by name")
    parser.add_argument("--language", default="Swedish", choices=ESPEAK, help="the column of words.tsv to speak")
    parser.add_argument("--out", type=Path, default=CLIPS, help="the clips folder")
    parser.add_argument("--speaker", type=int, help="the speaker of a voice that has several")
    parser.add_argument("--length-scale", type=float, default=1.1, help="above 1 speaks slower")
    parser.add_argument("--noise-scale", type=float, help="variation of the voice (the voice's own by default)")
    parser.add_argument("--noise-w", type=float, help="variation of the timing (the voice's own by default)")
    parser.add_argument("--check", type=Path, metavar="DIR", help="only judge the clips of DIR")
    parser.add_argument("--readings", action="store_true", help="only print how each written word is read")
    arguments = parser.parse_args()
    if arguments.check:
        sys.exit(0 if check(arguments.check, arguments.language) else 1)
    if arguments.readings:
        return readings(arguments.language)
    rows = {row["file"]: (row, said) for row, said in spoken_rows(arguments.language)}
    if unknown := set(arguments.files) - set(rows):
        parser.error(f"no such row: {', '.join(sorted(unknown))}")

    from piper import SynthesisConfig

    voice = load_voice(arguments.voice, arguments.out.resolve() == CLIPS)
    settings = SynthesisConfig(
        speaker_id=arguments.speaker,
        length_scale=arguments.length_scale,
        noise_scale=arguments.noise_scale,
        noise_w_scale=arguments.noise_w,
        normalize_audio=False,
    )
    for name in arguments.files or rows:
        row, said = rows[name]
        path = arguments.out / row["folder"] / arguments.language / f"{name}.mp3"
        for _ in range(TAKES):  # the voice's noise makes every take a little different
            encode(finished(*speak(voice, said, settings)), path)
            length, level, peak, faults = judged(path)
            if not faults:
                break
        print(f"{length:5.2f} s {level:6.1f} LUFS {peak:5.1f} dBTP  {row[arguments.language]:20} {' '.join(faults)}")


if __name__ == "__main__":
    main()
