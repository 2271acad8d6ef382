"""Music, effects and voices of every screen.

Music and effects are synthesised with numpy (fixed seeds), voices are
spoken by espeak-ng with a pitch and pace per character and warmed with sox;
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
# Music: a 64-second loop (32 bars at 120 bpm) in four sections, so a child
# dressing up for a while hears a tune that moves on: A, B, A with a new
# ending, and a quieter bridge before it starts again; tails wrapped
# ---------------------------------------------------------------------------

_C, _Am, _F, _G, _Em, _Dm = (60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62), (52, 55, 59), (50, 53, 57)
SECTIONS = (
    ("A", (_C, _Am, _F, _G, _C, _Am, _F, _G)),
    ("B", (_F, _G, _Em, _Am, _F, _G, _C, _C)),
    ("A2", (_C, _Am, _F, _G, _C, _Am, _Dm, _G)),
    ("bridge", (_Am, _F, _C, _G, _Am, _F, _G, _G)),
)
#: Melody rhythms of one bar: (beat, length in beats).
RHYTHMS = (((0, 1), (1, 1), (2, 1.5), (3.5, 0.5)), ((0, 0.5), (0.5, 0.5), (1, 1), (2, 2)),
           ((0, 1.5), (1.5, 0.5), (2, 1), (3, 1)), ((0, 2), (2, 1), (3, 1)))
_cache = {}


def _cached_tone(freq, seconds, decay, harmonics, attack=0.004):
    key = (round(freq, 3), seconds, decay, harmonics, attack)
    if key not in _cache:
        _cache[key] = _tone(freq, seconds, decay, harmonics, attack)
    return _cache[key]


def _melody_bar(rng, chord, last, rhythm):
    """Notes of one bar: chord tones and steps of the major scale near the
    last note, within a child's singing range."""
    scale = [n for n in range(67, 86) if n % 12 in (0, 2, 4, 5, 7, 9, 11)]
    tones = [n for n in scale if n % 12 in {c % 12 for c in chord}]
    notes = []
    for k, _ in enumerate(rhythm):
        pool = tones if k == 0 or rng.rand() < 0.6 else scale
        near = [n for n in pool if abs(n - last) <= 5] or pool
        last = near[rng.randint(len(near))]
        notes.append(last)
    return notes, last


def music():
    beat = 0.5
    bars = sum(len(ch) for _, ch in SECTIONS)
    length = bars * 4 * beat
    rng = np.random.RandomState(1)
    bell = ((1, 1.0), (4, 0.15), (2, 0.1))
    glock = ((1, 1.0), (2.76, 0.2))
    parts = []
    motifs = {}
    bar = 0
    for name, chords in SECTIONS:
        last = 76
        key = "A" if name == "A2" else name
        for i, chord in enumerate(chords):
            t0 = bar * 4 * beat
            quiet = name == "bridge"
            # bass: root on 1 and 3, a fifth or passing note on 4 in the B part
            root = chord[0] - 24
            parts.append((t0, 0.3 * _cached_tone(_note(root), 2 * beat, 2.0, ((1, 1.0), (2, 0.2)))))
            parts.append((t0 + 2 * beat, 0.26 * _cached_tone(_note(root + (7 if name == "B" else 0)), 2 * beat, 2.0, ((1, 1.0), (2, 0.2)))))
            if quiet:
                # a soft pad instead of the strummed chords
                for n in chord:
                    parts.append((t0, 0.06 * _cached_tone(_note(n), 4 * beat, 0.6, ((1, 1.0), (2, 0.05)), 0.3)))
            else:
                for k in range(4):
                    for n in chord:
                        parts.append((t0 + k * beat + beat / 2, 0.07 * _cached_tone(_note(n), beat, 7.0, ((1, 1.0), (2, 0.3), (3, 0.12)))))
            # the tune: A's bars come back in A2 except for its last two
            if (key, i) in motifs and not (name == "A2" and i >= 6):
                notes, rhythm = motifs[(key, i)]
            else:
                rhythm = RHYTHMS[rng.randint(len(RHYTHMS))]
                notes, last = _melody_bar(rng, chord, last, rhythm)
                if i == len(chords) - 1:
                    notes[-1] = chord[0] + 12  # phrases end at home
                motifs.setdefault((key, i), (notes, rhythm))
            for (b, ln), n in zip(rhythm, notes):
                parts.append((t0 + b * beat, (0.18 if quiet else 0.26) * _cached_tone(_note(n), beat * ln * 1.4, 4.0, bell)))
            if name == "B" and i % 2 == 1:
                parts.append((t0 + 3.5 * beat, 0.1 * _cached_tone(_note(notes[-1] + 12), beat, 8.0, glock)))
            # percussion, lighter in the bridge
            for k in range(4):
                if not quiet and k % 2 == 0:
                    parts.append((t0 + k * beat, _kick()))
                hat = rng.uniform(-1, 1, int(RATE * 0.04)) * _env(int(RATE * 0.04), 0.001, 90) * (0.05 if quiet else 0.08)
                parts.append((t0 + k * beat + beat / 2, hat))
                if name == "B" and k % 2 == 1:
                    clap = rng.uniform(-1, 1, int(RATE * 0.06)) * _env(int(RATE * 0.06), 0.001, 45) * 0.12
                    parts.append((t0 + k * beat, clap))
            bar += 1
    total = _mix(parts, length + 3.0)
    loop = total[:int(length * RATE)].copy()
    tail = total[int(length * RATE):]
    loop[:len(tail)] += tail
    return _mp3(_wav_bytes(_normalise(loop, 0.7)), 96)


def _kick():
    if "kick" not in _cache:
        _cache["kick"] = _sweep(120, 45, 0.18, 18) * 0.45
    return _cache["kick"]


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

#: espeak voice, pitch (0..99), speed (words a minute), sox pitch shift in
#: cents: slower and less shrill than a cartoon squeak, so the voices sound
#: like friendly children rather than a machine.
VOICE_STYLE = {"girl": ("en-us+f3", 62, 138, 240), "princess": ("en-us+f4", 66, 128, 280),
               "boy": ("en-us+m3", 56, 145, 380), "cat": ("en-us+f2", 78, 132, 480)}

#: Words a child enjoys; even the grumpy lines are jokes.
LINES = {
    "human": {"buxie": "Hmm, let me see!", "weixiao": "Hee hee, I love it!", "zuoyoukan": "Ooh! What's over there?",
              "yihuo": "Hmm? Really?", "shengqi": "Oh, fiddlesticks!", "gaoguai": "Blah blah bleh!",
              "jingya": "Wow! So pretty!", "deyi": "Ta-daa! Look at me!"},
    "princess": {"buxie": "Hmm, let me see.", "weixiao": "Tee hee!", "zuoyoukan": "Ooh, what's that?",
                 "yihuo": "Oh? Are you sure?", "shengqi": "Oh, bother!", "gaoguai": "Blah blah bleh!",
                 "jingya": "Oh my, how wonderful!", "deyi": "How lovely! Thank you!"},
    "boy": {"buxie": "Hmm, okay!", "weixiao": "Yeah! Cool!", "zuoyoukan": "Hey, what's over there?",
            "yihuo": "Huh? What?", "shengqi": "Aw, no fair!", "gaoguai": "Blehhh!", "jingya": "Whoa! Awesome!",
            "deyi": "Yeah! Super cool!"},
    "cat": {"buxie": "Mrrow?", "weixiao": "Mew mew, purrr!", "zuoyoukan": "Mew? Mew?", "yihuo": "Mrrp?",
            "shengqi": "Hiss! Mrrow!", "gaoguai": "Nyaa nyaa!", "jingya": "Meow! Wow!", "deyi": "Purrr! Meow meow!"},
}


def voice(character, expression):
    lines = LINES[character if character in LINES else "human"]
    text = lines[expression]
    name, pitch, speed, shift = VOICE_STYLE[character]
    with tempfile.TemporaryDirectory() as d:
        raw, out = os.path.join(d, "raw.wav"), os.path.join(d, "out.wav")
        subprocess.run([ESPEAK, "-v", name, "-p", str(pitch), "-s", str(speed), "-w", raw, text],
                       check=True)
        subprocess.run([SOX, "-R", "-V1", raw, "-r", str(RATE), "-c", "1", "-b", "16", out, "gain", "-8", "pitch", str(shift),
                        "highpass", "110", "bass", "4", "treble", "-3", "reverb", "18", "gain", "-n", "-2", "fade", "0.01", "-0", "0.05"],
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
