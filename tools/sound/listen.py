#!/usr/bin/env python3
"""Listens to a recording of the app's mix by measurement.

Usage: listen.py RECORDING... where each is what `soundplay --record` or
SDL's disk output wrote (raw float stereo at 44.1 kHz). For each it prints
the peak and the RMS of the frames that sound, the samples at full scale
(clipped), the largest step between neighbouring frames (a click is a step
larger than any the sources have at their gain: 0.29 for the loudest
today), the first and last sounding frames' values (a start or a stop at
full level is a click) and the longest run of exact silence between two
sounding frames (a dropout).
"""
import sys

import numpy as np

RATE = 44100


def db(x):
    return 20 * np.log10(max(float(x), 1e-12))


def listen(path):
    a = np.fromfile(path, dtype="<f4").reshape(-1, 2)
    level = np.abs(a).max(axis=1)
    sounding = np.nonzero(level > 0)[0]
    if len(sounding) == 0:
        print(f"{path}: silent, {len(a) / RATE:.2f} s")
        return
    first, last = sounding[0], sounding[-1]
    loud = a[level > 1e-4]
    step = np.abs(np.diff(a, axis=0)).max(axis=1)
    silent = level[first:last] == 0
    # The longest run of silence: the longest stretch between two sounding frames.
    gaps = np.diff(np.nonzero(~silent)[0]) - 1
    print(f"{path}: {len(a) / RATE:.2f} s, peak {db(level.max()):.2f} dB, "
          f"RMS {db(np.sqrt((loud ** 2).mean())):.2f} dB, clipped {int((np.abs(a) >= 1).sum())}, "
          f"largest step {step.max():.4f} at {step.argmax() / RATE:.3f} s, "
          f"first {np.abs(a[first]).max():.4f} at {first / RATE:.3f} s, last {np.abs(a[last]).max():.5f} "
          f"at {last / RATE:.3f} s, longest silence inside {int(gaps.max()) if len(gaps) else 0} frames")


if __name__ == "__main__":
    for arg in sys.argv[1:]:
        listen(arg)
