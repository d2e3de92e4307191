#!/usr/bin/env python3
"""Measures every built sound: loudness (LUFS), true peak (dBTP) and length.

Usage: measure.py ASSET_DIR. Prints one line a file, then the ranges.
"""
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from render import duration, measure


def main():
    root = Path(sys.argv[1])
    files = sorted(p for p in root.rglob("*") if p.suffix in (".mp3", ".wav"))
    with ThreadPoolExecutor(4) as pool:
        rows = list(pool.map(lambda p: (p, *measure(p), duration(p)), files))
    for path, loudness, peak, length in rows:
        print(f"{loudness:6.1f} LUFS {peak:6.1f} dBTP {length:6.2f} s  {path.relative_to(root)}")
    for name, index in (("loudness", 1), ("true peak", 2), ("length", 3)):
        values = [row[index] for row in rows]
        print(f"{name}: {min(values):.1f} to {max(values):.1f} over {len(rows)} files")


if __name__ == "__main__":
    main()
