#!/usr/bin/env python3
"""Writes the alarm sound of the alarm windows: a two-tone beep pattern that loops without a click.

    suara_alarm.py OUT.wav

16-bit PCM, mono, 44.1 kHz, 1.2 s: 880 Hz, 660 Hz, 880 Hz, 660 Hz (0.2 s each), then 0.4 s of
silence. Every tone holds a whole number of periods (0.2 s is 176 periods of 880 Hz and 132 of
660 Hz) and starts and ends at zero with a short raised-cosine edge, so neither a tone change
nor the jump from the end of the file back to its start clicks. Standard library only; the
output is the same bytes on every run.
"""

import math
import struct
import sys
import wave

RATE = 44100
NADA = [(880, 0.2), (660, 0.2), (880, 0.2), (660, 0.2)]
DIAM = 0.4
KERAS = 0.55  # peak level of the fundamental, full scale 1
TEPI = 0.006  # edge of each tone, seconds


def nada(frek, detik):
    n = round(RATE * detik)
    # Whole periods: the tone ends exactly where a new period would begin.
    assert (frek * n) % RATE == 0, (frek, detik)
    tepi = round(RATE * TEPI)
    sampel = []
    for i in range(n):
        fase = 2 * math.pi * frek * i / RATE
        nilai = KERAS * math.sin(fase) + 0.18 * math.sin(2 * fase)
        if i < tepi:
            nilai *= 0.5 - 0.5 * math.cos(math.pi * i / tepi)
        elif i >= n - tepi:
            nilai *= 0.5 - 0.5 * math.cos(math.pi * (n - i) / tepi)
        sampel.append(nilai)
    return sampel


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sampel = []
    for frek, detik in NADA:
        sampel += nada(frek, detik)
    sampel += [0.0] * round(RATE * DIAM)
    data = b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767)))) for v in sampel)
    with wave.open(sys.argv[1], "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


if __name__ == "__main__":
    main()
