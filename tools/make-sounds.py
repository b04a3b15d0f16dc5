#!/usr/bin/env python3
"""Writes the program's sounds as WAV files (PCM, 16-bit, mono, 22050 Hz)
for the resource script.

Usage: make-sounds.py OUT_DIR

Each sound is a few short tones with a soft attack and an exponential decay:
a move is a wooden click, a capture two clicks, check a high double tone,
castling a pair of low clicks, the game's end a falling three-note figure and
low time a short high beep. Writes OUT_DIR/<name>.wav.
"""
import math
import os
import struct
import sys

RATE = 22050
PEAK = 0.6 * 32767
ATTACK_SECONDS = 0.003

# (start seconds, length seconds, frequency Hz, decay per second)
SOUNDS = {
    "move": [(0.0, 0.06, 880, 60)],
    "capture": [(0.0, 0.05, 700, 70), (0.07, 0.07, 520, 50)],
    "check": [(0.0, 0.09, 1320, 25), (0.11, 0.09, 1320, 25)],
    "castling": [(0.0, 0.05, 600, 70), (0.09, 0.05, 660, 70)],
    "end": [(0.0, 0.16, 784, 12), (0.17, 0.16, 659, 12), (0.34, 0.3, 523, 8)],
    "low-time": [(0.0, 0.07, 1760, 30)],
}


def samples(tones):
    length = max(start + seconds for start, seconds, _, _ in tones)
    out = [0.0] * int(length * RATE + 1)
    for start, seconds, frequency, decay in tones:
        first = int(start * RATE)
        for i in range(int(seconds * RATE)):
            t = i / RATE
            envelope = min(1.0, t / ATTACK_SECONDS) * math.exp(-decay * t)
            out[first + i] += envelope * math.sin(2 * math.pi * frequency * t)
    return [max(-32767, min(32767, int(PEAK * s))) for s in out]


def wav(data):
    pcm = struct.pack("<%dh" % len(data), *data)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(pcm), b"WAVE", b"fmt ", 16, 1, 1, RATE, RATE * 2,
                         2, 16, b"data", len(pcm))
    return header + pcm


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, tones in SOUNDS.items():
        with open(os.path.join(out_dir, name + ".wav"), "wb") as f:
            f.write(wav(samples(tones)))


if __name__ == "__main__":
    main()
