"""XML property lists in the subset of docs/formats.md.

Values: dict (insertion order kept), list/tuple, str, bool, int, float.
Floats are written with up to 6 significant decimals and no exponent so
that the engine's text-to-number conversion reads them back exactly enough.
"""

from xml.sax.saxutils import escape

HEADER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
          '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
          '<plist version="1.0">\n')


def fmt_real(v):
    s = ("%.6f" % float(v)).rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s


def _emit(v, indent, out):
    pad = "  " * indent
    if isinstance(v, dict):
        out.append(pad + "<dict>")
        for k, x in v.items():
            out.append(pad + "  <key>%s</key>" % escape(str(k)))
            _emit(x, indent + 1, out)
        out.append(pad + "</dict>")
    elif isinstance(v, (list, tuple)):
        out.append(pad + "<array>")
        for x in v:
            _emit(x, indent + 1, out)
        out.append(pad + "</array>")
    elif isinstance(v, bool):
        out.append(pad + ("<true/>" if v else "<false/>"))
    elif isinstance(v, int):
        out.append(pad + "<integer>%d</integer>" % v)
    elif isinstance(v, float):
        out.append(pad + "<real>%s</real>" % fmt_real(v))
    elif isinstance(v, str):
        out.append(pad + "<string>%s</string>" % escape(v))
    else:
        raise TypeError("plist: cannot write %r" % (v,))


def dumps(root):
    """The property list text of a dictionary."""
    out = []
    _emit(root, 0, out)
    return HEADER + "\n".join(out) + "\n</plist>\n"


def _parse(el):
    tag = el.tag
    if tag == "dict":
        out = {}
        children = list(el)
        for k, v in zip(children[0::2], children[1::2]):
            out[k.text or ""] = _parse(v)
        return out
    if tag == "array":
        return [_parse(c) for c in el]
    if tag == "true":
        return "true"
    if tag == "false":
        return "false"
    return el.text or ""


def loads(text):
    """Reads a property list the way the engine does: every scalar as text."""
    import xml.etree.ElementTree as ET
    root = ET.fromstring(text.encode("utf-8") if isinstance(text, str) else text)
    if root.tag != "plist" or len(root) != 1:
        raise ValueError("not a property list")
    return _parse(root[0])


def load(path):
    with open(path, "rb") as f:
        return loads(f.read())
