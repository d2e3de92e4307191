#!/usr/bin/env python3
"""Checks the recording tool's finishing and judging on made-up words; needs no voice model.

Run by hand beside record.py: python3 -m unittest test_record (needs ffmpeg and what record.py imports)."""
import tempfile
import unittest
from pathlib import Path

import numpy as np

import record

RATE = 22050  # a voice model's own rate; finishing brings it to the clips' rate


def word(seconds=0.5, ending="decays", level=0.3):
    """A voiced, vowel-like sound between silences: its end dies away, stops dead, or there is nothing at all."""
    t = np.arange(int(seconds * RATE)) / RATE
    voiced = level * np.sin(2 * np.pi * 180 * t) * (1 + 0.5 * np.sin(2 * np.pi * 900 * t))
    onset = np.minimum(1, t / 0.04)
    shape = {"decays": np.minimum(1, (seconds - t) / 0.12) ** 2, "stops": np.ones_like(t), "silent": np.zeros_like(t)}
    wave = voiced * onset * shape[ending]
    if ending == "stops":
        return np.r_[np.zeros(RATE // 5), wave]  # a take that ends inside its last sound
    return np.r_[np.zeros(RATE // 5), wave, np.zeros(RATE // 5)]


class FinishedClips(unittest.TestCase):
    def shipped(self, wave):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "clip.mp3"
            record.encode(record.finished(wave, RATE), path)
            return record.judged(path)

    def test_faults_found(self):
        spike = word(level=0.01)
        spike[RATE // 5 + 1000] = 1.0  # one click far above a quiet word: levelling alone would clip it
        cases = [
            ("a whole word", word(), []),
            ("a word cut in its last sound", word(ending="stops"), ["cut short"]),
            ("a take of nothing", word(ending="silent") + 1e-7, ["silent"]),
            ("a rushed syllable", word(seconds=0.12), ["cut short"]),
            ("a word drawn out", word(seconds=2.6), ["drawn out"]),
        ]
        for name, wave, faults in cases:
            with self.subTest(name):
                self.assertEqual(self.shipped(wave)[3], faults)
        with self.subTest("a click"):
            _, _, peak, faults = self.shipped(spike)
            self.assertLessEqual(peak, record.PEAK)
            self.assertNotIn("clipped", faults)

    def test_levelled_and_trimmed(self):
        for level in (0.02, 0.9):
            with self.subTest(level=level):
                length, loudness, peak, _ = self.shipped(word(seconds=0.6, level=level))
                self.assertAlmostEqual(loudness, record.LOUDNESS, delta=0.7)
                self.assertLessEqual(peak, record.PEAK)
                # the silences around the word are gone, the word itself is kept
                self.assertGreater(length, 0.5)
                self.assertLess(length, 0.7)


class HandPhonemes(unittest.TestCase):
    def test_every_hand_row_is_a_row_of_the_words(self):
        rows = record.spoken_rows("Swedish")
        hand = [row for row, said in rows if said.startswith("[[")]
        self.assertEqual(len(hand), len(record.read_table(record.HAND)))
        self.assertTrue(all(said == row["Swedish"] for row, said in rows if row["file"] in ("com_w_tavo", "com_w_mip")))


if __name__ == "__main__":
    unittest.main()
