#!/usr/bin/env python3
"""Writes the music loops and the short sounds of the demo campaign.

Everything is synthesised here (additive tones with soft envelopes), written as WAV and encoded to
mono OGG with sox, which is needed only when the sounds are remade: the OGG files are kept in the
repository. Run: python3 content/art/compose.py
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "Sounds")
NOTES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def freq(name):
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((NOTES[pitch] + 12 * (octave + 1) - 69) / 12)


class Track:
    def __init__(self, seconds):
        self.samples = [0.0] * int(seconds * RATE)

    def tone(self, start, length, f, volume, attack=0.01, decay=3.0, partials=(1.0, 0.35, 0.12)):
        n0 = int(start * RATE)
        n = int(length * RATE)
        for i in range(n):
            t = i / RATE
            env = min(1.0, t / attack) * math.exp(-decay * t) * min(1.0, (n - i) / (0.05 * RATE))
            v = sum(a * math.sin(2 * math.pi * f * (k + 1) * t) for k, a in enumerate(partials))
            j = (n0 + i) % len(self.samples)  # a note that runs past the end wraps into the loop start
            self.samples[j] += volume * env * v

    def noise(self, start, length, volume):
        n0 = int(start * RATE)
        n = int(length * RATE)
        last = 0.0
        for i in range(n):
            env = math.sin(math.pi * i / n)
            last = 0.7 * last + 0.3 * random.uniform(-1, 1)
            self.samples[(n0 + i) % len(self.samples)] += volume * env * last

    def save(self, name):
        peak = max(1e-6, max(abs(s) for s in self.samples))
        scale = 0.8 / peak
        os.makedirs(OUT, exist_ok=True)
        with tempfile.TemporaryDirectory() as tmp:
            wav_path = os.path.join(tmp, name + ".wav")
            with wave.open(wav_path, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in self.samples))
            subprocess.run(["sox", wav_path, "-C", "-1", os.path.join(OUT, name + ".ogg")], check=True)


def main_theme():
    # A walk along the river in the morning: F, Dm, Bb, C, arpeggios over a soft bass.
    beat = 60 / 96
    chords = [["F3", "A3", "C4", "F4"], ["D3", "F3", "A3", "D4"], ["A#2", "D3", "F3", "A#3"], ["C3", "E3", "G3", "C4"]]
    melody = ["A4", "C5", "A4", "G4", "F4", "A4", "D5", "C5", "A#4", "A4", "G4", "F4", "G4", "E4", "G4", "C5"]
    bars = 12
    track = Track(bars * 4 * beat)
    for bar in range(bars):
        chord = chords[bar % 4]
        t0 = bar * 4 * beat
        track.tone(t0, 4 * beat, freq(chord[0]) / 2, 0.35, decay=0.8, partials=(1.0, 0.2))
        for k in range(8):
            track.tone(t0 + k * beat / 2, beat * 1.5, freq(chord[[0, 1, 2, 3, 2, 1, 2, 3][k]]), 0.16, decay=2.5)
        if bar >= 4:
            for k in range(4):
                track.tone(t0 + k * beat, beat * 1.8, freq(melody[(bar * 4 + k) % len(melody)]), 0.22, attack=0.03, decay=1.6)
    track.save("main_theme")


def evening_theme():
    # Lamps over the water: Am, F, C, G as slow pads with a few bell notes.
    beat = 60 / 72
    chords = [["A2", "E3", "A3", "C4"], ["F2", "C3", "F3", "A3"], ["C3", "G3", "C4", "E4"], ["G2", "D3", "G3", "B3"]]
    bells = ["E5", "C5", "A4", "G4", "A4", "C5", "D5", "B4"]
    bars = 8
    track = Track(bars * 4 * beat)
    for bar in range(bars):
        t0 = bar * 4 * beat
        for note in chords[bar % 4]:
            track.tone(t0, 4.4 * beat, freq(note), 0.12, attack=0.6, decay=0.35, partials=(1.0, 0.5, 0.25, 0.1))
        track.tone(t0 + beat, 2 * beat, freq(bells[bar % len(bells)]), 0.14, attack=0.005, decay=2.2, partials=(1.0, 0.0, 0.3))
        track.tone(t0 + 2.5 * beat, 2 * beat, freq(bells[(bar + 3) % len(bells)]), 0.10, attack=0.005, decay=2.2, partials=(1.0, 0.0, 0.3))
    track.save("evening_theme")


def depot_theme():
    # Lastochka asleep in the depot: a slow waltz in D minor, accordion-like reeds over a plucked bass.
    beat = 60 / 84
    chords = [["D3", "F3", "A3"], ["A#2", "D3", "F3"], ["G2", "A#2", "D3"], ["A2", "C#3", "E3"]]
    melody = ["A4", "F4", "D4", "A#4", "A4", "G4", "G4", "A#4", "D5", "C#5", "A4", "E4"]
    bars = 16
    track = Track(bars * 3 * beat)
    reed = (1.0, 0.6, 0.45, 0.3, 0.2)
    for bar in range(bars):
        chord = chords[(bar // 2) % 4]
        t0 = bar * 3 * beat
        track.tone(t0, beat * 1.2, freq(chord[0]) / 2, 0.3, attack=0.005, decay=3.0, partials=(1.0, 0.3))
        for k in (1, 2):
            for note in chord[1:]:
                track.tone(t0 + k * beat, beat * 0.8, freq(note), 0.07, attack=0.04, decay=1.5, partials=reed)
        if bar >= 2:
            note = melody[bar % len(melody)]
            track.tone(t0, beat * 2.6, freq(note), 0.16, attack=0.12, decay=0.5, partials=reed)
    track.save("depot_theme")


def tram_bell():
    # Two strikes of the brass bell over the front door: inharmonic partials that ring out.
    bell = Track(2.4)
    for start in (0.0, 0.45):
        bell.tone(start, 1.9, freq("E5"), 0.5, attack=0.002, decay=2.2, partials=(1.0, 0.0, 0.5, 0.0, 0.25))
        bell.tone(start, 1.2, freq("E5") * 2.76, 0.18, attack=0.002, decay=4.0, partials=(1.0,))
        bell.tone(start, 0.8, freq("E5") * 5.4, 0.08, attack=0.001, decay=7.0, partials=(1.0,))
    bell.save("tram_bell")


def sounds():
    ping = Track(0.6)
    ping.tone(0.0, 0.3, freq("E6"), 0.5, decay=12)
    ping.tone(0.12, 0.45, freq("B6"), 0.5, decay=10)
    ping.save("message_ping")
    tap = Track(0.12)
    tap.tone(0.0, 0.12, freq("A5"), 0.6, attack=0.002, decay=40, partials=(1.0, 0.5))
    tap.save("tap")
    page = Track(0.5)
    page.noise(0.0, 0.5, 0.8)
    page.save("page_turn")


if __name__ == "__main__":
    random.seed(7)
    main_theme()
    evening_theme()
    depot_theme()
    sounds()
    tram_bell()
