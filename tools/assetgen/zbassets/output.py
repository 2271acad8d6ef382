"""Writing package files deterministically.

PNG files carry no time or text chunks (Pillow writes none unless asked),
JPEG files no EXIF; every writer creates the parent folders. Paths are
relative to the package root given to `Package`.
"""

import io
import os

import numpy as np
from PIL import Image


#: What a density variant holds: pictures and the atlases' property lists.
PICTURE_FILES = (".png", ".jpg", ".plist")


class Package:
    """The output folder; every writer takes a package-relative path. A
    package of `pictures_only` (a density variant) leaves out every other
    file its jobs write (scene files, data)."""

    def __init__(self, root, pictures_only=False):
        self.root = root
        self.pictures_only = pictures_only

    def path(self, rel):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def write_bytes(self, rel, data):
        if self.pictures_only and not rel.endswith(PICTURE_FILES):
            return
        with open(self.path(rel), "wb") as f:
            f.write(data)

    def write_text(self, rel, text):
        self.write_bytes(rel, text.encode("utf-8"))

    def write_png(self, rel, rgba):
        self.write_bytes(rel, png_bytes(rgba))

    def write_jpeg(self, rel, rgba, quality=86):
        self.write_bytes(rel, jpeg_bytes(rgba, quality))


def png_bytes(rgba):
    """PNG encoding of a straight RGBA uint8 array (h, w, 4)."""
    img = Image.fromarray(np.ascontiguousarray(rgba), "RGBA")
    buf = io.BytesIO()
    img.save(buf, format="PNG", compress_level=6)
    return buf.getvalue()


def jpeg_bytes(rgba, quality=86):
    """Baseline JPEG of an RGBA array composed over white."""
    arr = rgba.astype(np.float32)
    a = arr[:, :, 3:4] / 255.0
    rgb = arr[:, :, :3] * a + 255.0 * (1 - a)
    img = Image.fromarray(np.clip(rgb + 0.5, 0, 255).astype(np.uint8), "RGB")
    buf = io.BytesIO()
    img.save(buf, format="JPEG", quality=quality, optimize=False, progressive=False)
    return buf.getvalue()
