"""UI-editor scene files (docs/formats.md, "UI-editor scene files").

A scene is built from Node objects and Timeline objects and written as
XML; attribute order is fixed so that the file is the same on every run.
"""

from xml.sax.saxutils import quoteattr

from .plist import fmt_real

_ORDER = ("id", "class", "member", "position", "anchor", "size", "scale", "rotation",
          "opacity", "visible", "z", "tag", "picture", "color", "text", "font", "fontSize",
          "normal", "selected", "disabled", "callback")


def _val(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (tuple, list)):
        return ",".join(_val(x) for x in v)
    if isinstance(v, float):
        return fmt_real(v)
    return str(v)


class Node:
    """One node element; `kind` is layer, colorlayer, sprite, label, menu,
    menuitem or node."""

    def __init__(self, kind, children=(), **attrs):
        self.kind = kind
        self.attrs = attrs
        self.children = list(children)

    def xml(self, indent=1):
        pad = "  " * indent
        keys = [k for k in _ORDER if k in self.attrs]
        extra = sorted(set(self.attrs) - set(_ORDER))
        if extra:
            raise ValueError("ccbi: unknown attributes %s" % extra)
        attrs = "".join(" %s=%s" % (k, quoteattr(_val(self.attrs[k]))) for k in keys)
        if not self.children:
            return "%s<%s%s/>\n" % (pad, self.kind, attrs)
        inner = "".join(c.xml(indent + 1) for c in self.children)
        return "%s<%s%s>\n%s%s</%s>\n" % (pad, self.kind, attrs, inner, pad, self.kind)

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


class Timeline:
    """A named sequence: tracks of keys (time, value, easing)."""

    def __init__(self, name, duration, autoplay=False):
        self.name, self.duration, self.autoplay = name, duration, autoplay
        self.tracks = []

    def track(self, node, prop, keys):
        self.tracks.append((node, prop, keys))
        return self

    def xml(self):
        out = ['  <timeline name=%s duration=%s autoplay=%s>\n' % (
            quoteattr(self.name), quoteattr(fmt_real(self.duration)), quoteattr(_val(self.autoplay)))]
        for node, prop, keys in self.tracks:
            out.append("    <track node=%s property=%s>\n" % (quoteattr(node), quoteattr(prop)))
            for k in keys:
                t, v = k[0], k[1]
                easing = k[2] if len(k) > 2 else None
                e = "" if easing in (None, "linear") else " easing=%s" % quoteattr(easing)
                out.append("      <key time=%s value=%s%s/>\n" % (quoteattr(fmt_real(t)), quoteattr(_val(v)), e))
            out.append("    </track>\n")
        out.append("  </timeline>\n")
        return "".join(out)


def dumps(root, timelines):
    ids = {n.attrs["id"] for n in root.walk() if "id" in n.attrs}
    for tl in timelines:
        for node, _, _ in tl.tracks:
            if node not in ids:
                raise ValueError("ccbi: timeline %s names unknown node %s" % (tl.name, node))
    if sum(1 for t in timelines if t.autoplay) > 1:
        raise ValueError("ccbi: more than one autoplay timeline")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<scene version="1">\n' + root.xml()
            + "".join(t.xml() for t in timelines) + "</scene>\n")
