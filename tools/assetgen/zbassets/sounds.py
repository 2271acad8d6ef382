"""Music, effects and voices of every screen.

Music and effects are synthesised with numpy (fixed seeds), voices are
spoken by espeak-ng with a pitch per character and brightened with sox;
everything is encoded by lame as MPEG-1 Layer III, 44.1 kHz mono, without
ID3 tags or ReplayGain (the encoder's Info frame has no time in it), so
every run gives the same bytes. "photo.wav" stays 16-bit PCM WAVE.
"""

import io
import os
import subprocess
import tempfile
import wave

import numpy as np

from . import gamedata

RATE = 44100
SOX = "sox"
LAME = "lame"
ESPEAK = "espeak-ng"


def _wav_bytes(x):
    x = np.clip(x, -1.0, 1.0)
    pcm = (x * 32000).astype("<i2").tobytes()
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    return buf.getvalue()


def _mp3(wav, kbps=64):
    with tempfile.TemporaryDirectory() as d:
        src, dst = os.path.join(d, "in.wav"), os.path.join(d, "out.mp3")
        with open(src, "wb") as f:
            f.write(wav)
        subprocess.run([LAME, "--quiet", "--noreplaygain", "-m", "m", "-b", str(kbps),
                        "--resample", "44.1", src, dst], check=True)
        with open(dst, "rb") as f:
            return f.read()


def _t(seconds):
    return np.arange(int(RATE * seconds)) / float(RATE)


def _env(n, attack=0.005, decay=8.0):
    t = np.arange(n) / float(RATE)
    a = np.minimum(1.0, t / attack)
    return a * np.exp(-t * decay)


def _tone(freq, seconds, decay=6.0, harmonics=((1, 1.0), (2, 0.3), (3, 0.12)), attack=0.004):
    t = _t(seconds)
    x = sum(a * np.sin(2 * np.pi * freq * h * t) for h, a in harmonics)
    return x * _env(len(t), attack, decay)


def _sweep(f0, f1, seconds, decay=6.0):
    t = _t(seconds)
    f = f0 * (f1 / f0) ** (t / seconds)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    return np.sin(phase) * _env(len(t), 0.003, decay)


def _mix(parts, seconds):
    out = np.zeros(int(RATE * seconds))
    for start, x in parts:
        i = int(start * RATE)
        n = min(len(x), len(out) - i)
        if n > 0:
            out[i:i + n] += x[:n]
    return out


def _normalise(x, peak=0.85):
    m = np.max(np.abs(x)) or 1.0
    return x * (peak / m)


def _note(n):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


# ---------------------------------------------------------------------------
# Music: a cheerful 8-second loop (4 bars at 120 bpm), tails wrapped
# ---------------------------------------------------------------------------

def music():
    beat = 0.5
    length = 16 * beat
    rng = np.random.RandomState(1)
    chords = ((60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62))   # C Am F G
    melody = (76, 79, 81, 79, 76, 74, 72, 74, 72, 76, 77, 76, 74, 71, 72, 74)
    parts = []
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        parts.append((t0, 0.3 * _tone(_note(chord[0] - 24), 4 * beat, 1.2, ((1, 1.0), (2, 0.2)))))
        for k in range(4):
            for n in chord:
                parts.append((t0 + k * beat + beat / 2, 0.08 * _tone(_note(n), beat, 7.0)))
    for i, n in enumerate(melody):
        parts.append((i * beat, 0.28 * _tone(_note(n), beat * 1.6, 4.5, ((1, 1.0), (4, 0.15), (2, 0.1)))))
        if i % 2 == 1:
            parts.append((i * beat + beat / 2, 0.12 * _tone(_note(n + 12), beat, 9.0)))
    for k in range(16):
        kick = _sweep(120, 45, 0.18, 18) * 0.45
        parts.append((k * beat, kick if k % 2 == 0 else kick * 0.0))
        hat = rng.uniform(-1, 1, int(RATE * 0.04)) * _env(int(RATE * 0.04), 0.001, 90) * 0.09
        parts.append((k * beat + beat / 2, hat))
    total = _mix(parts, length + 2.0)
    loop = total[:int(length * RATE)].copy()
    tail = total[int(length * RATE):]
    loop[:len(tail)] += tail
    return _mp3(_wav_bytes(_normalise(loop, 0.7)), 96)


# ---------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------

def click():
    x = _mix([(0, _sweep(1400, 700, 0.07, 60)), (0, 0.3 * _tone(2200, 0.05, 90, ((1, 1.0),)))], 0.08)
    return _mp3(_wav_bytes(_normalise(x, 0.8)))


def take():
    x = _sweep(320, 980, 0.16, 10) * 0.7
    x = _mix([(0, x), (0.1, 0.6 * _tone(1046, 0.25, 14))], 0.35)
    return _mp3(_wav_bytes(_normalise(x)))


def fill_colour():
    t = _t(0.45)
    f = 850 * np.exp(-t * 5) + 260 + 30 * np.sin(2 * np.pi * 22 * t)
    x = np.sin(2 * np.pi * np.cumsum(f) / RATE) * _env(len(t), 0.005, 5.5)
    parts = [(0, x)] + [(0.12 + 0.07 * i, 0.25 * _tone(_note(84 + 4 * i), 0.3, 12)) for i in range(3)]
    return _mp3(_wav_bytes(_normalise(_mix(parts, 0.6))))


def switch_mode():
    parts = [(0, _tone(1318, 0.08, 40)), (0.07, _tone(1760, 0.1, 35))]
    return _mp3(_wav_bytes(_normalise(_mix(parts, 0.2), 0.7)))


def sparkles():
    notes = (84, 88, 91, 96, 100, 96, 103)
    parts = []
    for i, n in enumerate(notes):
        parts.append((i * 0.09, 0.5 * _tone(_note(n), 0.7, 6, ((1, 1.0), (2.76, 0.25), (5.4, 0.08)))))
    rng = np.random.RandomState(3)
    shimmer = rng.uniform(-1, 1, int(RATE * 1.1)) * _env(int(RATE * 1.1), 0.2, 3.5) * 0.04
    parts.append((0, shimmer))
    return _mp3(_wav_bytes(_normalise(_mix(parts, 1.4))))


def shutter():
    rng = np.random.RandomState(4)
    n1 = rng.uniform(-1, 1, int(RATE * 0.03)) * _env(int(RATE * 0.03), 0.001, 120)
    n2 = rng.uniform(-1, 1, int(RATE * 0.05)) * _env(int(RATE * 0.05), 0.001, 70)
    whirr = _sweep(600, 900, 0.18, 8) * 0.15
    parts = [(0, n1), (0.02, 0.5 * _tone(3000, 0.02, 200, ((1, 1.0),))), (0.12, n2), (0.06, whirr)]
    return _wav_bytes(_normalise(_mix(parts, 0.35), 0.8))


EFFECTS = {
    "gfx/sound/click2.mp3": click, "gfx/sound/take.mp3": take,
    "gfx/sound/fillcolor.mp3": fill_colour, "gfx/sound/switchmode.mp3": switch_mode,
    "gfx/sound/particleEffects.mp3": sparkles, "gfx/sound/photo.wav": shutter,
}

# ---------------------------------------------------------------------------
# Voices
# ---------------------------------------------------------------------------

#: espeak voice, pitch (0..99), speed, sox pitch shift in cents per character.
VOICE_STYLE = {"girl": ("en-us+f3", 78, 165, 300), "princess": ("en-us+f4", 88, 150, 380),
               "boy": ("en-us+m3", 70, 170, 450), "cat": ("en-us+f2", 99, 150, 650)}

LINES = {
    "human": {"buxie": "Hmm?", "weixiao": "Hee hee!", "zuoyoukan": "Ooh, what's that?",
              "yihuo": "Huh?", "shengqi": "Hmph!", "gaoguai": "Blehh!", "jingya": "Wow!",
              "deyi": "Ta-daa!"},
    "boy": {"buxie": "Meh.", "weixiao": "Yeah!", "zuoyoukan": "Hmm, where?", "yihuo": "Eh?",
            "shengqi": "Hey!", "gaoguai": "Bleh bleh!", "jingya": "Whoa!", "deyi": "Yeah!"},
    "cat": {"buxie": "Mrrow?", "weixiao": "Mew mew!", "zuoyoukan": "Mew? mew?", "yihuo": "Mrrp?",
            "shengqi": "Hssss!", "gaoguai": "Nyaa!", "jingya": "Meow!", "deyi": "Purrr, meow!"},
}


def voice(character, expression):
    lines = LINES["cat" if character == "cat" else "boy" if character == "boy" else "human"]
    text = lines[expression]
    name, pitch, speed, shift = VOICE_STYLE[character]
    with tempfile.TemporaryDirectory() as d:
        raw, out = os.path.join(d, "raw.wav"), os.path.join(d, "out.wav")
        subprocess.run([ESPEAK, "-v", name, "-p", str(pitch), "-s", str(speed), "-w", raw, text],
                       check=True)
        subprocess.run([SOX, "-R", "-V1", raw, "-r", str(RATE), "-c", "1", "-b", "16", out, "gain", "-8", "pitch", str(shift),
                        "highpass", "120", "reverb", "12", "gain", "-n", "-2", "fade", "0.01", "-0", "0.05"],
                       check=True)
        with open(out, "rb") as f:
            wav = f.read()
    return _mp3(wav, 64)


def voice_jobs():
    """(path, character, expression) for every voice file, each once."""
    seen = {}
    for c in gamedata.CHARACTERS:
        for e, path in gamedata.VOICES[c].items():
            seen.setdefault(path, (c, e))
    return [(p, c, e) for p, (c, e) in sorted(seen.items())]


def build_sound(pkg, path, character=None, expression=None):
    if path == gamedata.MUSIC:
        data = music()
    elif path in EFFECTS:
        data = EFFECTS[path]()
    else:
        data = voice(character, expression)
    pkg.write_bytes(path, data)
    return {"sound": path, "bytes": len(data)}
