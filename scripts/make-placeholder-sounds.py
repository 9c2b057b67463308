#!/usr/bin/env python3
"""Writes the graybox city's placeholder sounds to assets/Audio as 16-bit mono WAV files.

The sounds are synthesised (shaped noise and tones), so the repository carries no recorded material. The
output is the same on every run: each sound has its own random seed. Run it from anywhere:

    python3 scripts/make-placeholder-sounds.py
"""
import math
import pathlib
import random
import struct
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Audio"


def lowpass(samples, cutoff):
    """One-pole low-pass filter; cutoff in Hz."""
    a = math.exp(-2.0 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for x in samples:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def footstep(seed):
    rng = random.Random(seed)
    seconds = 0.09 + 0.02 * rng.random()
    body = lowpass(noise(rng, seconds), 500.0 + 300.0 * rng.random())
    thud_hz = 70.0 + 30.0 * rng.random()
    out = []
    for i, x in enumerate(body):
        t = i / RATE
        envelope = math.exp(-t * 45.0)
        out.append(envelope * (2.2 * x + 0.5 * math.sin(2.0 * math.pi * thud_hz * t)))
    return out


def strike(seed):
    rng = random.Random(seed)
    seconds = 0.16
    crack = lowpass(noise(rng, seconds), 2500.0)
    thump_hz = 85.0 + 25.0 * rng.random()
    out = []
    for i, x in enumerate(crack):
        t = i / RATE
        out.append(0.9 * math.exp(-t * 30.0) * math.sin(2.0 * math.pi * thump_hz * t)
                   + 0.7 * math.exp(-t * 80.0) * x)
    return out


def swing(seed):
    rng = random.Random(seed)
    seconds = 0.22 + 0.05 * rng.random()
    air = lowpass(noise(rng, seconds), 1200.0 + 600.0 * rng.random())
    n = len(air)
    # A swell and fade, like air cut by an arm.
    return [1.6 * math.sin(math.pi * i / n) ** 2 * x for i, x in enumerate(air)]


def chime(notes_hz, note_seconds):
    """Bright bell-like notes one after the other: money taken."""
    out = []
    for hz in notes_hz:
        for i in range(int(note_seconds * RATE)):
            t = i / RATE
            out.append(math.exp(-t * 12.0) * (math.sin(2.0 * math.pi * hz * t) + 0.3 * math.sin(4.0 * math.pi * hz * t)))
    return out


def rising_tone(from_hz, to_hz, seconds):
    """A soft tone gliding upward, swelling and fading: health given back."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        hz = from_hz + (to_hz - from_hz) * i / n
        phase += 2.0 * math.pi * hz / RATE
        out.append(math.sin(math.pi * i / n) * (math.sin(phase) + 0.2 * math.sin(3.0 * phase)))
    return out


def clank(seed, ring_hz):
    """A struck plate: a noise hit over two inharmonic rings, for armor strapped on and a magazine seated."""
    rng = random.Random(seed)
    seconds = 0.3
    hit = lowpass(noise(rng, seconds), 3000.0)
    out = []
    for i, x in enumerate(hit):
        t = i / RATE
        ring = math.sin(2.0 * math.pi * ring_hz * t) + 0.6 * math.sin(2.0 * math.pi * ring_hz * 2.76 * t)
        out.append(math.exp(-t * 14.0) * 0.6 * ring + math.exp(-t * 60.0) * x)
    return out


def scream(seed, peak_hz):
    """A voice-like cry: a rough, wavering tone that leaps up to its peak and sags, for a fleeing person."""
    rng = random.Random(seed)
    seconds = 0.9 + 0.2 * rng.random()
    n = int(seconds * RATE)
    breath = lowpass(noise(rng, seconds), 2500.0)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        rise = min(1.0, t / 0.12)
        hz = peak_hz * (0.6 + 0.4 * rise) * (1.0 - 0.25 * t / seconds) * (1.0 + 0.03 * math.sin(2.0 * math.pi * 7.0 * t))
        phase += 2.0 * math.pi * hz / RATE
        voice = math.sin(phase) + 0.5 * math.sin(2.0 * phase) + 0.3 * math.sin(3.0 * phase)
        envelope = rise * min(1.0, (seconds - t) / 0.25)
        out.append(envelope * (voice + 0.3 * breath[i]))
    return out


def music_loop(root_hz, steps):
    """A soft arpeggio over a held fifth, one note per step; it ends where it began, so it loops cleanly."""
    step_seconds = 0.375
    n = int(step_seconds * RATE)
    out = []
    for index, semitones in enumerate(steps):
        hz = root_hz * 2.0 ** (semitones / 12.0)
        for i in range(n):
            t = (index * n + i) / RATE
            note = math.exp(-6.0 * i / RATE) * math.sin(2.0 * math.pi * hz * t)
            drone = 0.25 * (math.sin(2.0 * math.pi * root_hz / 2.0 * t)
                            + math.sin(2.0 * math.pi * root_hz * 0.75 * t))
            out.append(note + drone)
    fade = int(0.01 * RATE)
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def write(name, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.8 / peak
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for i in range(1, 5):
        write(f"Footstep{i}", footstep(100 + i))
    for i in range(1, 3):
        write(f"Strike{i}", strike(200 + i))
        write(f"Swing{i}", swing(300 + i))
    write("PickupMoney", chime([1318.5, 1760.0], 0.12))
    write("PickupHeal", rising_tone(440.0, 880.0, 0.35))
    write("PickupArmor", clank(401, 310.0))
    write("PickupAmmo", clank(402, 720.0))
    write("MusicLoop1", music_loop(220.0, [0, 4, 7, 12, 7, 4, 0, 7]))
    write("MusicLoop2", music_loop(196.0, [0, 3, 7, 10, 12, 10, 7, 3]))
    write("Scream1", scream(501, 720.0))
    write("Scream2", scream(502, 560.0))


if __name__ == "__main__":
    main()
