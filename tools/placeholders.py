#!/usr/bin/env python3
"""Writes the bundled placeholder resource pack from the descriptions in
tools/placeholders/.

Every description file (tools/placeholders/*.py, files starting with "_" are
helpers) defines `build(pack)` and declares through `pack` the layouts,
pictures, skeletons, particles, sounds and property lists its scene needs.
The generator writes them under resources/ in the formats the game's readers
take, plus a manifest (tools/placeholders/manifest.json) of everything it
promised, which the resource test reads.

    python3 tools/placeholders.py           write what differs, remove what is no longer described
    python3 tools/placeholders.py --check   report what differs; exit 1 when anything does

Output is deterministic: the same descriptions give the same bytes. Only the
Python standard library is used. See tools/README.md.
"""

import argparse
import colorsys
import hashlib
import importlib.util
import json
import math
import os
import re
import struct
import sys
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import placeholders_font as font  # noqa: E402
import placeholders_jpeg as jpeg  # noqa: E402

MANIFEST = "tools/placeholders/manifest.json"
DESCRIPTIONS = "tools/placeholders"
RESOURCES = "resources"


class DescriptionError(Exception):
    """A description asks for something the generator cannot write."""


def fail(message):
    raise DescriptionError(message)


# ---------------------------------------------------------------- numbers


def num(value):
    """A number as it goes into a file: whole numbers as integers, others to four decimals."""
    if isinstance(value, bool):
        fail("a number was expected, not %r" % value)
    if isinstance(value, int):
        return value
    rounded = round(float(value), 4)
    if rounded == int(rounded):
        return int(rounded)
    return rounded


def pair(value, what):
    if isinstance(value, (int, float)):
        return (value, value)
    if not isinstance(value, (tuple, list)) or len(value) != 2:
        fail("%s must be a number or a pair, not %r" % (what, value))
    return tuple(value)


# ---------------------------------------------------------------- colours


def colour_for(name):
    """A distinct, stable colour for a name: its hash picks the hue."""
    digest = hashlib.md5(name.encode("utf-8")).digest()
    hue = digest[0] / 256.0 + digest[1] / 65536.0
    saturation = 0.45 + digest[2] / 255.0 * 0.3
    value = 0.75 + digest[3] / 255.0 * 0.2
    r, g, b = colorsys.hsv_to_rgb(hue, saturation, value)
    return (int(r * 255), int(g * 255), int(b * 255))


def rgb(value, what):
    if isinstance(value, str):
        text = value.lstrip("#")
        if len(text) != 6 or any(c not in "0123456789abcdefABCDEF" for c in text):
            fail("%s: colour %r is not RRGGBB" % (what, value))
        return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))
    if isinstance(value, (tuple, list)) and len(value) == 3 and all(isinstance(c, int) and 0 <= c <= 255 for c in value):
        return tuple(value)
    fail("%s: colour %r is neither RRGGBB nor three bytes" % (what, value))


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


def ink_for(colour):
    luminance = 0.299 * colour[0] + 0.587 * colour[1] + 0.114 * colour[2]
    return (20, 20, 20) if luminance > 140 else (250, 250, 250)


# ---------------------------------------------------------------- PNG


def png_bytes(width, height, rgba):
    """An 8-bit RGBA PNG of the rows in `rgba` (top row first)."""
    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def png_content(data):
    """The header and inflated pixel rows of a PNG, or None: two PNGs with the
    same content are the same picture whatever zlib made of them."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    pos, header, idat = 8, None, bytearray()
    try:
        while pos + 8 <= len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            pos += 12 + length
            if kind == b"IHDR":
                header = body
            elif kind == b"IDAT":
                idat += body
            elif kind == b"IEND":
                break
        return header + zlib.decompress(bytes(idat)) if header else None
    except (struct.error, zlib.error):
        return None


# ---------------------------------------------------------------- canvas


class Canvas:
    """RGBA pixels, top row first."""

    def __init__(self, width, height):
        if width < 1 or height < 1 or width > 4096 or height > 4096:
            fail("picture size %dx%d is outside 1..4096" % (width, height))
        self.width, self.height = width, height
        self.pixels = bytearray(width * height * 4)

    def span(self, y, x0, x1, colour, alpha=255):
        x0, x1 = max(0, x0), min(self.width, x1)
        if y < 0 or y >= self.height or x1 <= x0:
            return
        start = (y * self.width + x0) * 4
        self.pixels[start:start + (x1 - x0) * 4] = bytes((colour[0], colour[1], colour[2], alpha)) * (x1 - x0)

    def rect(self, x, y, w, h, colour, alpha=255):
        for row in range(y, y + h):
            self.span(row, x, x + w, colour, alpha)

    def blit(self, other, x, y):
        for row in range(other.height):
            if 0 <= y + row < self.height:
                src = other.pixels[row * other.width * 4:(row + 1) * other.width * 4]
                start = ((y + row) * self.width + x) * 4
                self.pixels[start:start + len(src)] = src

    def alpha_at(self, x, y):
        return self.pixels[(y * self.width + x) * 4 + 3]

    def dot(self, x, y, colour, alpha=255, only_on_ink=False):
        if 0 <= x < self.width and 0 <= y < self.height:
            if only_on_ink and self.alpha_at(x, y) == 0:
                return
            i = (y * self.width + x) * 4
            self.pixels[i:i + 4] = bytes((colour[0], colour[1], colour[2], alpha))

    def png(self):
        return png_bytes(self.width, self.height, self.pixels)


def _wrap(text, per_line):
    """Lines of at most `per_line` characters, broken after "_", "/", "-" or
    a space where possible."""
    lines, rest = [], text
    while len(rest) > per_line:
        cut = max(rest.rfind(sep, 0, per_line) for sep in "_/- ")
        cut = cut + 1 if cut > 0 else per_line
        lines.append(rest[:cut].rstrip())
        rest = rest[cut:]
    if rest:
        lines.append(rest)
    return lines


def draw_label(canvas, text, ink, box):
    """The text centred in box (x, y, w, h), as large as fits (scale 1 to 4),
    wrapped when it does not fit on one line; lines that do not fit are cut."""
    if not text:
        return
    x, y, w, h = box
    lines, scale = [text], 0
    for s in (4, 3, 2, 1):
        if len(text) * font.ADVANCE * s - s <= w and font.HEIGHT * s <= h:
            scale = s
            break
    if not scale:
        scale = 1
        lines = _wrap(text, max(1, (w + 1) // font.ADVANCE))
        lines = lines[:max(1, (h + 2) // font.LINE)]
    block = len(lines) * font.LINE * scale - (font.LINE - font.HEIGHT) * scale
    top = y + (h - block) // 2
    for n, line in enumerate(lines):
        width = len(line) * font.ADVANCE * scale - scale
        left = x + (w - width) // 2
        base = top + n * font.LINE * scale
        for i, ch in enumerate(line):
            for gx, gy in font.glyph(ch):
                for dy in range(scale):
                    for dx in range(scale):
                        canvas.dot(left + (i * font.ADVANCE + gx) * scale + dx, base + gy * scale + dy, ink)


SHAPES = ("box", "rounded", "circle", "outline", "polygon", "none")


def _polygon_spans(points, width, height, y):
    """x ranges inside the polygon (even-odd) on pixel row y; points are in
    picture units with y up."""
    yc = height - (y + 0.5)
    xs = []
    for i, (ax, ay) in enumerate(points):
        bx, by = points[(i + 1) % len(points)]
        if (ay <= yc < by) or (by <= yc < ay):
            xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
    xs.sort()
    return [(int(round(xs[i])), int(round(xs[i + 1]))) for i in range(0, len(xs) - 1, 2)]


class PictureSpec:
    """What a placeholder picture looks like: its size, shape, colour, label."""

    KEYS = ("color", "label", "label_at", "shape", "margin", "sectors", "sector_start", "points", "alpha", "border")

    def __init__(self, path, width, height, **style):
        unknown = set(style) - set(self.KEYS)
        if unknown:
            fail("picture %s: unknown option(s) %s" % (path, ", ".join(sorted(unknown))))
        self.path = path
        self.width, self.height = int(width), int(height)
        if self.width != width or self.height != height:
            fail("picture %s: size must be whole pixels" % path)
        self.shape = style.get("shape", "box")
        if self.shape not in SHAPES:
            fail("picture %s: shape %r is not one of %s" % (path, self.shape, ", ".join(SHAPES)))
        base = os.path.splitext(os.path.basename(path))[0]
        self.label = style.get("label", base)
        self.color = rgb(style["color"], path) if "color" in style else colour_for(path)
        self.margin = int(style.get("margin", 0))
        self.sectors = int(style.get("sectors", 0))
        self.sector_start = float(style.get("sector_start", 0))
        self.points = style.get("points")
        self.alpha = int(style.get("alpha", 255))
        self.border = int(style.get("border", 2))
        # A background's label can go to an edge, clear of what stands on it.
        self.label_at = style.get("label_at", "center")
        if self.label_at not in ("center", "top", "bottom"):
            fail("picture %s: label_at is center, top or bottom" % path)
        if self.shape == "polygon" and (not self.points or len(self.points) < 3):
            fail("picture %s: a polygon needs at least three points" % path)
        if self.margin * 2 >= min(self.width, self.height) and self.shape != "none":
            fail("picture %s: margin %d leaves nothing of a %dx%d picture" % (path, self.margin, self.width, self.height))
        self.key = (self.width, self.height, self.shape, self.label, self.color, self.margin, self.sectors,
                    self.sector_start, json.dumps(self.points), self.alpha, self.border, self.label_at)

    def render(self):
        c = Canvas(self.width, self.height)
        if self.shape == "none":
            return c
        m = self.margin
        w, h = self.width - 2 * m, self.height - 2 * m
        fill, edge = self.color, shade(self.color, 0.6)
        ink = ink_for(fill)
        if self.shape == "outline":
            t = max(self.border, 1)
            c.rect(m, m, w, t, fill, self.alpha)
            c.rect(m, m + h - t, w, t, fill, self.alpha)
            c.rect(m, m, t, h, fill, self.alpha)
            c.rect(m + w - t, m, t, h, fill, self.alpha)
            draw_label(c, self.label, fill, (m + t + 1, m + t + 1, w - 2 * t - 2, h - 2 * t - 2))
            return c
        spans = []
        for row in range(h):
            if self.shape == "box":
                spans.append([(0, w)])
            elif self.shape == "rounded":
                r = max(2, min(w, h) // 5)
                dy = max(0, r - row - 0.5, row + 0.5 - (h - r))
                dx = r - math.sqrt(max(0.0, r * r - dy * dy)) if dy > 0 else 0
                spans.append([(int(round(dx)), w - int(round(dx)))])
            elif self.shape == "circle":
                a, b = w / 2.0, h / 2.0
                t = (row + 0.5 - b) / b
                half = a * math.sqrt(max(0.0, 1 - t * t))
                spans.append([(int(round(a - half)), int(round(a + half)))])
            else:
                pts = [(px * w, py * h) for px, py in self.points]
                spans.append(_polygon_spans(pts, w, h, row))
        for row, parts in enumerate(spans):
            for x0, x1 in parts:
                c.span(m + row, m + x0, m + x1, fill, self.alpha)
        if self.sectors > 1:
            cx, cy = m + w / 2.0, m + h / 2.0
            step = 360.0 / self.sectors
            # Alternating sectors; with an odd count the last one takes a third shade.
            shades = [shade(fill, 1.18) if i % 2 else None for i in range(self.sectors)]
            if self.sectors % 2:
                shades[-1] = shade(fill, 0.88)
            for y in range(m, m + h):
                for x in range(m, m + w):
                    if c.alpha_at(x, y) == 0:
                        continue
                    angle = (math.degrees(math.atan2(cy - (y + 0.5), (x + 0.5) - cx)) - self.sector_start) % 360
                    tone = shades[min(int(angle / step), self.sectors - 1)]
                    if tone:
                        c.dot(x, y, tone, self.alpha)
        # A darker rim shows the picture's edge against a neighbour of the same colour.
        b = self.border
        for row, parts in enumerate(spans):
            near = [spans[r] for r in (row - b, row + b) if 0 <= r < len(spans)]
            for x0, x1 in parts:
                if len(parts) != 1 or len(near) < 2 or any(len(n) != 1 for n in near):
                    lo, hi = x0 + b, x1 - b
                    if row < b or row >= h - b:
                        lo = hi = x1
                else:
                    lo = max([x0] + [n[0][0] for n in near]) + b
                    hi = min([x1] + [n[0][1] for n in near]) - b
                if hi <= lo:
                    c.span(m + row, m + x0, m + x1, edge, self.alpha)
                else:
                    c.span(m + row, m + x0, m + lo, edge, self.alpha)
                    c.span(m + row, m + hi, m + x1, edge, self.alpha)
        inner = 0.72 if self.shape == "circle" else 0.9
        iw, ih = int(w * inner) - 4, int(h * inner) - 4
        box = (m + (w - iw) // 2, m + (h - ih) // 2, iw, ih)
        if self.label_at != "center":
            band = max(font.HEIGHT + 4, min(ih, h // 5))
            box = (box[0], m + self.border + 2 if self.label_at == "top" else m + h - self.border - 2 - band, iw, band)
        draw_label(c, self.label, ink, box)
        return c


# ---------------------------------------------------------------- files


def json_bytes(value):
    return (json.dumps(value, indent=1, ensure_ascii=True) + "\n").encode("utf-8")


def _plist_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def plist_bytes(value):
    """An XML property list as the engine's writer lays it out (sorted keys)."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">']

    def emit(v, depth):
        pad = "  " * depth
        if isinstance(v, bool):
            out.append(pad + ("<true/>" if v else "<false/>"))
        elif isinstance(v, int):
            out.append(pad + "<integer>%d</integer>" % v)
        elif isinstance(v, float):
            out.append(pad + "<real>%s</real>" % format(round(v, 6), ".6g"))
        elif isinstance(v, str):
            out.append(pad + "<string>%s</string>" % _plist_escape(v))
        elif isinstance(v, (list, tuple)):
            out.append(pad + "<array>")
            for item in v:
                emit(item, depth + 1)
            out.append(pad + "</array>")
        elif isinstance(v, dict):
            out.append(pad + "<dict>")
            for key in sorted(v):
                if not isinstance(key, str):
                    fail("property-list keys are texts, not %r" % (key,))
                out.append(pad + "  <key>%s</key>" % _plist_escape(key))
                emit(v[key], depth + 1)
            out.append(pad + "</dict>")
        else:
            fail("a property list cannot hold %r" % (v,))

    emit(value, 0)
    out.append("</plist>")
    return ("\n".join(out) + "\n").encode("utf-8")


def wav_bytes(seconds, rate=8000):
    """Silent mono 16-bit PCM WAV data."""
    frames = int(round(seconds * rate))
    data = bytes(frames * 2)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def check_path(path, what):
    """Resource paths are plain relative paths below resources/."""
    if not isinstance(path, str) or not path or path.startswith("/") or "\\" in path or \
            any(part in ("", ".", "..") for part in path.split("/")):
        fail("%s: %r is not a plain relative path" % (what, path))
    return path


# ---------------------------------------------------------------- the game's tables


def _names(text, sep):
    return [n for n in text.split(sep) if n]


# The tables a description may read: source, row pattern, and the row as a
# (key, value) pair.
_TABLES = {
    "sound": ("audio/SoundTemplate.cpp", r'^\s*\{"([^"]+)",\s*"([^"]*)",',
              lambda r: (r[0], _names(r[1], ":"))),
    "model": ("config/ModelConfig.cpp",
              r'\{"(\w+)", (true|false), "([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", '
              r'([-\d.]+)f, ([-\d.]+)f,\s*"([^"]*)", "([^"]*)"\}',
              lambda r: (r[0], {"key": r[0], "animal": r[1] == "true", "skeleton": r[3], "skin": r[4],
                                "animation": r[5], "bubble_scale": r[6], "bubble_position": r[7],
                                "animations": _names(r[10], "#"), "touch": r[11]})),
    "dress": ("config/DressConfig.cpp", r'\{"(\w+)", "([^"]*)", "([^"]*)", "([^"]*)"\}',
              lambda r: (r[0], {"key": r[0], "skin_prefix": r[1], "slots": _names(r[2], "#")})),
    "item category": ("config/ScrollItemsConfig.cpp", r'^\s*\{"(\w+)", (\d+), ', lambda r: (r[0], int(r[1]))),
}


class Tables:
    """Rows of the compiled-in tables, read from their C++ sources, so that
    descriptions name sound keys and models rather than copying files."""

    def __init__(self, root):
        self.root = root
        self._rows = {}

    def _row(self, table, key):
        source, pattern, make = _TABLES[table]
        if table not in self._rows:
            with open(os.path.join(self.root, source), encoding="utf-8") as f:
                found = re.findall(pattern, f.read(), re.S | re.M)
            if not found:
                fail("no %s rows found in %s: has their layout changed?" % (table, source))
            self._rows[table] = dict(make(r) for r in found)
        if key not in self._rows[table]:
            fail("%s %s has no row in %s" % (table, key, source))
        return self._rows[table][key]

    def sound_files(self, key):
        """The files of a sound key, from audio/SoundTemplate.cpp."""
        return self._row("sound", key)

    def model(self, key):
        """A row of config/ModelConfig.cpp as a dict."""
        return self._row("model", key)

    def dress(self, key):
        """A row of config/DressConfig.cpp: skin prefix and slot names."""
        return self._row("dress", key)

    def item_count(self, category):
        """How many items a picker category has, from config/ScrollItemsConfig.cpp."""
        return self._row("item category", category)

    def categories(self):
        """The picker categories of config/ScrollCategoryConfig.cpp in table
        order, each a dict with key, count, zero (a "+1" count: item 0 is the
        remove item), icon and folder; the first row of a key wins, as in the
        game."""
        if "categories" not in self._rows:
            source = "config/ScrollCategoryConfig.cpp"
            with open(os.path.join(self.root, source), encoding="utf-8") as f:
                found = re.findall(r'\{"(\w+)", "[^"]*", "(\d+)(\+1)?", (?:true|false), (?:true|false), '
                                   r'(?:true|false), "([^"]*)",\s*"([^"]*)", [-\d.]+f\}', f.read())
            if not found:
                fail("no category rows found in %s: has their layout changed?" % source)
            rows, seen = [], set()
            for key, count, plus, icon, folder in found:
                if key in seen:
                    continue
                seen.add(key)
                rows.append({"key": key, "count": int(count), "zero": bool(plus), "icon": icon, "folder": folder})
            self._rows["categories"] = rows
        return self._rows["categories"]


# ---------------------------------------------------------------- layouts

KINDS = {
    "layer": "LayerObjectData",
    "node": "SingleNodeObjectData",
    "panel": "PanelObjectData",
    "sprite": "SpriteObjectData",
    "image": "ImageViewObjectData",
    "button": "ButtonObjectData",
    "label": "TextObjectData",
    "skeleton": "QBSpineObjectData",
    "particle": "ParticleObjectData",
    "nested": "ProjectNodeObjectData",
    "scroll": "ScrollViewObjectData",
    "list": "ListViewObjectData",
    "page": "PageViewObjectData",
}
CENTRED = ("sprite", "image", "button", "label", "particle", "skeleton")
SIZED = ("layer", "panel", "image", "scroll", "list", "page")
COMMON_OPTIONS = ("pos", "anchor", "scale", "rotation", "skew", "visible", "alpha", "color", "tag", "user_data",
                  "callback", "z", "flip_x", "flip_y", "blend", "size")
KIND_OPTIONS = {
    "layer": (),
    "node": (),
    "panel": ("clip", "background", "background_alpha", "picture"),
    "sprite": (),
    "image": ("scale9",),
    "button": ("pressed", "disabled", "title", "font_size", "title_color", "enabled"),
    "label": ("text", "font_size", "align", "outline", "shadow", "font"),
    "skeleton": ("skin", "animation", "loop", "autoplay"),
    "particle": (),
    "nested": (),
    "scroll": ("direction", "clip", "background", "background_alpha"),
    "list": ("direction", "clip", "background", "background_alpha"),
    "page": ("direction", "clip", "background", "background_alpha"),
}
TRACKS = {
    "position": "Position", "scale": "Scale", "rotation": "RotationSkew", "alpha": "Alpha",
    "visible": "VisibleForFrame", "event": "FrameEvent", "color": "CColor", "zorder": "ZOrder",
    "anchor": "AnchorPoint", "picture": "FileData",
}


def _file_data(path):
    return {"Type": "Normal", "Path": path, "Plist": ""}


def _colour_object(value, what):
    r, g, b = rgb(value, what)
    return {"R": r, "G": g, "B": b}


class Node:
    """One node of a layout; children are added through the kind methods."""

    def __init__(self, layout, kind, name, parent, file=None, **options):
        if kind not in KINDS:
            fail("layout %s: unknown node kind %r" % (layout.path, kind))
        allowed = set(COMMON_OPTIONS) | set(KIND_OPTIONS[kind])
        unknown = set(options) - allowed
        if unknown:
            fail("layout %s: node %s (%s): unknown option(s) %s" % (layout.path, name, kind, ", ".join(sorted(unknown))))
        if not isinstance(name, str) or not name:
            fail("layout %s: a %s node needs a name" % (layout.path, kind))
        self.layout, self.kind, self.name, self.parent = layout, kind, name, parent
        self.file, self.options, self.children = file, options, []
        self.action_tag = layout.next_action_tag()
        self.order = 0

    # ---- children
    def _add(self, kind, name, file=None, **options):
        if self.kind in ("sprite", "label", "particle", "nested", "skeleton") and kind in ("scroll", "list", "page"):
            fail("layout %s: a scroll view cannot sit in %s %s" % (self.layout.path, self.kind, self.name))
        child = Node(self.layout, kind, name, self, file, **options)
        child.order = len(self.children)
        self.children.append(child)
        return child

    def node(self, name, **o):
        return self._add("node", name, **o)

    def panel(self, name, **o):
        return self._add("panel", name, **o)

    def sprite(self, name, picture, **o):
        return self._add("sprite", name, self.layout.pack.use_picture(picture, self.layout.path), **o)

    def image(self, name, picture, **o):
        return self._add("image", name, self.layout.pack.use_picture(picture, self.layout.path), **o)

    def button(self, name, picture, **o):
        for key in ("pressed", "disabled"):
            if key in o:
                o[key] = self.layout.pack.use_picture(o[key], self.layout.path)
        return self._add("button", name, self.layout.pack.use_picture(picture, self.layout.path), **o)

    def label(self, name, text, **o):
        return self._add("label", name, text=text, **o)

    def skeleton(self, name, base, **o):
        self.layout.pack.use_skeleton(base, self.layout.path)
        return self._add("skeleton", name, base + ".json", **o)

    def particle(self, name, plist, **o):
        self.layout.pack.use_file(plist, self.layout.path)
        return self._add("particle", name, plist, **o)

    def nested(self, name, layout_file, **o):
        self.layout.pack.use_file(layout_file, self.layout.path)
        return self._add("nested", name, layout_file, **o)

    def scroll(self, name, **o):
        return self._add("scroll", name, **o)

    def list(self, name, **o):
        return self._add("list", name, **o)

    def pages(self, name, **o):
        return self._add("page", name, **o)

    # ---- writing
    def to_json(self):
        o, kind, path = self.options, self.kind, self.layout.path
        what = "layout %s: node %s" % (path, self.name)
        data = {"ctype": KINDS[kind], "Name": self.name, "ActionTag": self.action_tag}
        if "tag" in o:
            data["Tag"] = int(o["tag"])
        x, y = pair(o.get("pos", (0, 0)), what + " pos")
        data["Position"] = {"X": num(x), "Y": num(y)}
        sx, sy = pair(o.get("scale", 1), what + " scale")
        data["Scale"] = {"ScaleX": num(sx), "ScaleY": num(sy)}
        ax, ay = pair(o.get("anchor", 0.5 if kind in CENTRED else 0), what + " anchor")
        data["AnchorPoint"] = {"ScaleX": num(ax), "ScaleY": num(ay)}
        if "rotation" in o:
            data["Rotation"] = num(o["rotation"])
            data["RotationSkewX"] = num(o["rotation"])
            data["RotationSkewY"] = num(o["rotation"])
        if "skew" in o:
            kx, ky = pair(o["skew"], what + " skew")
            data["RotationSkewX"], data["RotationSkewY"] = num(kx), num(ky)
        if not o.get("visible", True):
            data["VisibleForFrame"] = False
        if "alpha" in o:
            data["Alpha"] = int(o["alpha"])
        if "color" in o and kind != "label":
            data["CColor"] = _colour_object(o["color"], what)
        if "user_data" in o:
            data["UserData"] = str(o["user_data"])
        if "callback" in o:
            data["CallBackName"] = str(o["callback"])
        if o.get("flip_x"):
            data["FlipX"] = True
        if o.get("flip_y"):
            data["FlipY"] = True
        if "blend" in o:
            src, dst = o["blend"]
            data["BlendFunc"] = {"Src": int(src), "Dst": int(dst)}
        size = o.get("size")
        if size is None and kind == "image":
            spec = self.layout.pack.picture_spec(self.file)
            size = (spec.width, spec.height) if spec else None
        if size is not None:
            if kind not in SIZED and kind != "label" and kind != "button":
                fail("%s: a %s takes its size from its picture" % (what, kind))
            w, h = pair(size, what + " size")
            data["Size"] = {"X": num(w), "Y": num(h)}
        if kind in ("panel", "scroll", "list", "page"):
            if o.get("clip"):
                data["ClipAble"] = True
            if "background" in o:
                data["ComboBoxIndex"] = 1
                data["SingleColor"] = _colour_object(o["background"], what)
                data["BackColorAlpha"] = int(o.get("background_alpha", 255))
        if kind == "panel" and "picture" in o:
            data["FileData"] = _file_data(self.layout.pack.use_picture(o["picture"], path))
        if kind in ("scroll", "list", "page"):
            direction = o.get("direction", "horizontal")
            if direction not in ("horizontal", "vertical"):
                fail("%s: direction is horizontal or vertical" % what)
            data["ScrollDirectionType" if kind == "scroll" else "DirectionType"] = direction.capitalize()
        if kind in ("sprite", "image", "particle", "nested"):
            data["FileData"] = _file_data(self.file)
        if kind == "image" and "scale9" in o:
            left, top, w, h = o["scale9"]
            data.update({"Scale9Enable": True, "Scale9OriginX": num(left), "Scale9OriginY": num(top),
                         "Scale9Width": num(w), "Scale9Height": num(h)})
        if kind == "button":
            data["NormalFileData"] = _file_data(self.file)
            data["PressedFileData"] = _file_data(o.get("pressed", self.file))
            if "disabled" in o:
                data["DisabledFileData"] = _file_data(o["disabled"])
            if "title" in o:
                data["ButtonText"] = str(o["title"])
                data["FontSize"] = int(o.get("font_size", 24))
                data["TextColor"] = _colour_object(o.get("title_color", (40, 40, 40)), what)
            if not o.get("enabled", True):
                data["DisplayState"] = False
        if kind == "label":
            data["LabelText"] = str(o["text"])
            data["FontSize"] = int(o.get("font_size", 24))
            data["CColor"] = _colour_object(o.get("color", (255, 255, 255)), what)
            align = o.get("align", "center")
            if align not in ("left", "center", "right"):
                fail("%s: align is left, center or right" % what)
            if align != "left":
                data["HorizontalAlignmentType"] = "HT_Center" if align == "center" else "HT_Right"
            data["VerticalAlignmentType"] = "VT_Center"
            if size is not None:
                data["IsCustomSize"] = True
            if "font" in o:
                data["FontResource"] = _file_data(o["font"])
            if "outline" in o:
                colour, width = o["outline"]
                data.update({"OutlineEnabled": True, "OutlineColor": _colour_object(colour, what), "OutlineSize": int(width)})
            if "shadow" in o:
                data.update({"ShadowEnabled": True, "ShadowColor": _colour_object(o["shadow"], what)})
        if kind == "skeleton":
            data["JsonFile"] = _file_data(self.file)
            if "skin" in o:
                data["Skin"] = str(o["skin"])
            if "animation" in o:
                data["Animation"] = str(o["animation"])
            if not o.get("loop", True):
                data["Loop"] = False
            if not o.get("autoplay", True):
                data["AutoPlay"] = False
        children = sorted(self.children, key=lambda c: (c.options.get("z", 0), c.order))
        data["Children"] = [c.to_json() for c in children]
        return data

    def walk(self):
        yield self
        for child in sorted(self.children, key=lambda c: (c.options.get("z", 0), c.order)):
            yield from child.walk()


class Layout(Node):
    """A 2.x layout file: the root layer, its tree and an optional timeline."""

    def __init__(self, pack, path, size, name=None):
        self.pack, self.path = pack, path
        self._next_tag = 0
        self.tracks, self.sections = [], []
        self.duration, self.speed = 0, 1.0
        base = os.path.splitext(os.path.basename(path))[0]
        super().__init__(self, "layer", name or base, None, size=size)

    def next_action_tag(self):
        self._next_tag += 1
        return self._next_tag

    def timeline(self, duration, speed=1.0):
        """The whole timeline: `duration` frames at 60 a second."""
        self.duration, self.speed = int(duration), float(speed)

    def section(self, name, start, end):
        """A named section of frames start..end ("aniIdle")."""
        if not (0 <= start <= end):
            fail("layout %s: section %s runs from %s to %s" % (self.path, name, start, end))
        self.sections.append({"Name": name, "StartIndex": int(start), "EndIndex": int(end)})

    def track(self, node, what, frames, tween=True):
        """Keys of one property of `node`: position (x, y), scale (x, y),
        rotation (degrees), alpha, visible, event (a text), color, zorder,
        anchor (x, y) or picture (a path); each frame is (index, value...)."""
        if what not in TRACKS:
            fail("layout %s: unknown track %r (one of %s)" % (self.path, what, ", ".join(sorted(TRACKS))))
        if not isinstance(node, Node) or node.layout is not self:
            fail("layout %s: a track needs a node of this layout" % self.path)
        out = []
        for frame in frames:
            index, values = int(frame[0]), frame[1:]
            key = {"FrameIndex": index, "Tween": bool(tween)}
            if what in ("position", "scale", "rotation", "anchor"):
                if what == "rotation":
                    values = (values[0], values[0])
                key["X"], key["Y"] = num(values[0]), num(values[1])
            elif what in ("alpha", "zorder"):
                key["Value"] = int(values[0])
            elif what == "visible":
                key["Value"] = bool(values[0])
            elif what == "event":
                key["Value"] = str(values[0])
            elif what == "color":
                key["Color"] = _colour_object(values[0], self.path)
            else:
                key["TextureFile"] = _file_data(self.pack.use_picture(values[0], self.path))
            out.append(key)
            if index > self.duration:
                fail("layout %s: a %s key at frame %d lies past the timeline's %d frames" % (self.path, what, index, self.duration))
        self.tracks.append({"ActionTag": node.action_tag, "Property": TRACKS[what], "Frames": out})

    def document(self):
        content = {}
        if self.tracks or self.sections:
            if self.duration <= 0:
                fail("layout %s: tracks and sections need timeline(duration)" % self.path)
            content["Animation"] = {"Duration": self.duration, "Speed": num(self.speed), "Timelines": self.tracks}
            if self.sections:
                content["AnimationList"] = self.sections
        content["ObjectData"] = self.to_json()
        return {"ID": self.name, "Version": "3.10.0.0", "Name": self.name, "Type": "Layer",
                "Content": {"Content": content}}

    def manifest(self):
        nodes = []
        for n in self.walk():
            if n is self:
                continue
            entry = {"name": n.name, "kind": n.kind, "parent": n.parent.name}
            spec = self.pack.picture_spec(n.file) if n.kind in ("sprite", "button") else None
            if spec:
                entry["size"] = [spec.width, spec.height]
            elif n.kind == "image":
                image = self.pack.picture_spec(n.file)
                size = n.options.get("size") or ((image.width, image.height) if image else None)
                if size:
                    entry["size"] = [num(v) for v in pair(size, "size")]
            if n.kind == "skeleton" and "animation" in n.options:
                entry["animation"] = n.options["animation"]
            nodes.append(entry)
        sections = [{"name": s["Name"], "frames": s["EndIndex"] - s["StartIndex"]} for s in self.sections]
        return {"file": self.path, "name": self.name, "frames": self.duration if self.tracks or self.sections else 0,
                "nodes": nodes, "sections": sections}


# ---------------------------------------------------------------- skeletons


def _there_and_back(bone, kind, rest, out, duration, times):
    """Keys of one bone timeline going from `rest` to `out` and back `times` times."""
    keys, step = [], duration / (2.0 * times)
    for i in range(times):
        keys += [(2 * i * step,) + rest, ((2 * i + 1) * step,) + out]
    keys.append((duration,) + rest)
    return {bone: {kind: keys}}


def swing(bone, degrees, duration, times=1):
    """A bone turning out and back `times` times."""
    return _there_and_back(bone, "rotate", (0,), (degrees,), duration, times)


def bob(bone, dx, dy, duration, times=1):
    """A bone moving by (dx, dy) and back `times` times."""
    return _there_and_back(bone, "translate", (0, 0), (dx, dy), duration, times)


def pulse(bone, sx, sy, duration, times=1):
    """A bone scaling to (sx, sy) and back `times` times."""
    return _there_and_back(bone, "scale", (1, 1), (sx, sy), duration, times)


def grow(bone, start, end, duration, overshoot=None):
    """A bone scaling from `start` to `end` (through `overshoot` at two thirds)."""
    keys = [(0, start, start)]
    if overshoot is not None:
        keys.append((duration * 2 / 3.0, overshoot, overshoot))
    keys.append((duration, end, end))
    return {bone: {"scale": keys}}


def merge(*motions):
    """Motions of several bones (or several timelines of one bone) as one."""
    out = {}
    for motion in motions:
        for bone, timelines in motion.items():
            target = out.setdefault(bone, {})
            for kind, keys in timelines.items():
                if kind in target:
                    fail("two %s timelines for bone %s in one animation" % (kind, bone))
                target[kind] = keys
    return out


def _present(**members):
    """The members that are set (not empty, zero or None), in the order given."""
    return {k: v for k, v in members.items() if v}


def _placement(data, x, y, rotation, scale):
    """The members of a bone or attachment that differ from the defaults."""
    if x:
        data["x"] = num(x)
    if y:
        data["y"] = num(y)
    if rotation:
        data["rotation"] = num(rotation)
    if scale is not None:
        data["scaleX"], data["scaleY"] = (num(v) for v in pair(scale, "scale"))


class Skeleton:
    """A skeleton file with its atlas and page pictures."""

    def __init__(self, pack, base, pages, page_width=1024, size=(0, 0)):
        check_path(base, "skeleton")
        self.pack, self.base = pack, base
        self.folder = os.path.dirname(base)
        if not pages:
            fail("skeleton %s: at least one atlas page" % base)
        self.pages = list(pages)
        for page in self.pages:
            if "/" in page or not page.endswith(".png"):
                fail("skeleton %s: page %r must be a .png beside the atlas" % (base, page))
        self.page_width = page_width
        self.size = size
        self.bones = [{"name": "root"}]
        self._bone_world = {"root": (0.0, 0.0)}
        self.slots = []
        self.skins = {"default": {}}
        self.regions = {}  # name -> (page, PictureSpec)
        self.events = {}
        self.animations = {}
        self.paints = []

    # ---- structure
    def bone(self, name, parent="root", x=0, y=0, rotation=0, length=0, scale=None):
        if name in self._bone_world:
            fail("skeleton %s: bone %s twice" % (self.base, name))
        if parent not in self._bone_world:
            fail("skeleton %s: bone %s names parent %s before it exists" % (self.base, name, parent))
        data = {"name": name, "parent": parent}
        if length:
            data["length"] = num(length)
        _placement(data, x, y, rotation, scale)
        self.bones.append(data)
        px, py = self._bone_world[parent]
        self._bone_world[name] = (px + x, py + y)
        return name

    def bone_world(self, name):
        """The setup position of a bone in skeleton space (rotations and scales ignored)."""
        if name not in self._bone_world:
            fail("skeleton %s: no bone %s" % (self.base, name))
        return self._bone_world[name]

    def slot(self, name, bone, attachment=None, color=None, blend=None):
        """Slots draw in the order they are declared."""
        if any(s["name"] == name for s in self.slots):
            fail("skeleton %s: slot %s twice" % (self.base, name))
        if bone not in self._bone_world:
            fail("skeleton %s: slot %s on unknown bone %s" % (self.base, name, bone))
        data = {"name": name, "bone": bone}
        data.update(_present(color=color, attachment=attachment, blend=blend))
        self.slots.append(data)
        return name

    def region(self, name, width, height, page=None, **style):
        """An atlas region with its labelled picture; the label defaults to
        the region name's last part."""
        page = page or self.pages[0]
        if page not in self.pages:
            fail("skeleton %s: region %s on unknown page %s" % (self.base, name, page))
        style.setdefault("label", name.split("/")[-1])
        spec = PictureSpec("%s/%s" % (self.base, name), width, height, **style)
        old = self.regions.get(name)
        if old and (old[0] != page or old[1].key != spec.key):
            fail("skeleton %s: region %s declared twice differently" % (self.base, name))
        self.regions[name] = (page, spec)
        return name

    def _slot(self, name):
        for s in self.slots:
            if s["name"] == name:
                return s
        fail("skeleton %s: no slot %s" % (self.base, name))

    def _skin_slot(self, skin, slot, name):
        self._slot(slot)
        attachments = self.skins.setdefault(skin, {}).setdefault(slot, {})
        if name in attachments:
            fail("skeleton %s: attachment %s of slot %s twice in skin %s" % (self.base, name, slot, skin))
        return attachments

    def attach(self, slot, name, region=None, skin="default", x=0, y=0, rotation=0, size=None, scale=None):
        """A region attachment showing `region` (default: the attachment name) at
        (x, y) from the slot's bone, at the region's size unless `size` says otherwise."""
        region = region or name
        if region not in self.regions:
            fail("skeleton %s: attachment %s shows unknown region %s" % (self.base, name, region))
        spec = self.regions[region][1]
        w, h = pair(size, "size") if size is not None else (spec.width, spec.height)
        data = {}
        if region != name:
            data["path"] = region
        _placement(data, x, y, rotation, scale)
        data["width"], data["height"] = num(w), num(h)
        self._skin_slot(skin, slot, name)[name] = data
        return name

    def box(self, slot, name, points, skin="default"):
        """A bounding-box attachment: a polygon of (x, y) points in the bone's space."""
        if len(points) < 3:
            fail("skeleton %s: bounding box %s needs three points" % (self.base, name))
        vertices = [num(v) for p in points for v in p]
        self._skin_slot(skin, slot, name)[name] = {"type": "boundingbox", "vertexCount": len(points), "vertices": vertices}
        return name

    def event(self, name, int_value=0, float_value=0.0, string=""):
        data = {}
        if int_value:
            data["int"] = int(int_value)
        if float_value:
            data["float"] = num(float_value)
        if string:
            data["string"] = string
        self.events[name] = data

    def animation(self, name, duration, bones=None, slots=None, events=()):
        """An animation `duration` seconds long. `bones` maps a bone to its
        timelines: "rotate" [(t, degrees)], "translate" / "scale" [(t, x, y)];
        `slots` maps a slot to "attachment" [(t, name)] or "color" [(t, "RRGGBBAA")];
        `events` are (t, name). The last key falls on `duration`."""
        if name in self.animations:
            fail("skeleton %s: animation %s twice" % (self.base, name))
        if duration <= 0:
            fail("skeleton %s: animation %s needs a duration above 0" % (self.base, name))
        out, last = {}, 0.0
        bone_out = {}
        for bone, timelines in (bones or {}).items():
            self.bone_world(bone)
            for kind, keys in timelines.items():
                if kind not in ("rotate", "translate", "scale"):
                    fail("skeleton %s: animation %s: unknown bone timeline %s" % (self.base, name, kind))
                frames = []
                for key in keys:
                    t = key[0]
                    if kind == "rotate":
                        frames.append({"time": num(t), "angle": num(key[1])})
                    else:
                        frames.append({"time": num(t), "x": num(key[1]), "y": num(key[2])})
                    last = max(last, t)
                bone_out.setdefault(bone, {})[kind] = frames
        slot_out = {}
        for slot, timelines in (slots or {}).items():
            self._slot(slot)
            for kind, keys in timelines.items():
                if kind == "attachment":
                    frames = [{"time": num(t), "name": v} for t, v in keys]
                elif kind == "color":
                    frames = [{"time": num(t), "color": v} for t, v in keys]
                else:
                    fail("skeleton %s: animation %s: unknown slot timeline %s" % (self.base, name, kind))
                last = max([last] + [k[0] for k in keys])
                slot_out.setdefault(slot, {})[kind] = frames
        event_out = []
        for t, event in events:
            if event not in self.events:
                fail("skeleton %s: animation %s: unknown event %s" % (self.base, name, event))
            event_out.append({"time": num(t), "name": event})
            last = max(last, t)
        if last > duration + 1e-6:
            fail("skeleton %s: animation %s has keys past its %s s" % (self.base, name, duration))
        if last < duration - 1e-6:
            # The runtime takes the duration from the last key: hold the root there.
            keys = bone_out.setdefault("root", {}).setdefault("translate", [{"time": 0, "x": 0, "y": 0}])
            keys.append(dict(max(keys, key=lambda k: k["time"]), time=num(duration)))
        out.update(_present(bones=bone_out, slots=slot_out, events=event_out))
        self.animations[name] = (duration, out)

    def paint(self, slot, attachment, picture):
        """Promises that `picture` can be painted over `attachment`'s region
        (same size), as the dress mechanism does."""
        self.paints.append({"slot": slot, "attachment": attachment, "picture": picture})

    # ---- writing
    def _region_of(self, slot, attachment):
        for skin in self.skins.values():
            data = skin.get(slot, {}).get(attachment)
            if data is not None and data.get("type") != "boundingbox":
                return data.get("path", attachment)
        return None

    def write(self):
        for p in self.paints:
            region = self._region_of(p["slot"], p["attachment"])
            if region is None:
                fail("skeleton %s: paint over unknown attachment %s of slot %s" % (self.base, p["attachment"], p["slot"]))
            spec = self.regions[region][1]
            picture = self.pack.picture_spec(p["picture"])
            if not picture:
                fail("skeleton %s: painted picture %s is not declared" % (self.base, p["picture"]))
            if (picture.width, picture.height) != (spec.width, spec.height):
                fail("skeleton %s: %s is %dx%d but region %s is %dx%d" % (
                    self.base, p["picture"], picture.width, picture.height, region, spec.width, spec.height))
        # Atlas pages: regions in declaration order on shelves.
        placed, atlas = {}, []
        for page in self.pages:
            names = [n for n, (pg, _) in self.regions.items() if pg == page]
            widest = max([self.regions[n][1].width for n in names] + [16])
            limit = max(self.page_width, widest + 4)
            x = y = shelf = 0
            right = 0
            for n in names:
                spec = self.regions[n][1]
                if x + spec.width + 2 > limit:
                    x, y, shelf = 0, y + shelf + 2, 0
                placed[n] = (x + 2, y + 2)
                x += spec.width + 2
                shelf = max(shelf, spec.height)
                right = max(right, x + 2)
            width, height = max(right, 4), max(y + shelf + 4, 4)
            canvas = Canvas(width, height)
            for n in names:
                canvas.blit(self.regions[n][1].render(), *placed[n])
            self.pack.add_file("%s/%s" % (self.folder, page), canvas.png(), "page")
            lines = ["", page, "size: %d,%d" % (width, height), "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
            for n in names:
                spec = self.regions[n][1]
                lines += [n, "  rotate: false", "  xy: %d, %d" % placed[n], "  size: %d, %d" % (spec.width, spec.height),
                          "  orig: %d, %d" % (spec.width, spec.height), "  offset: 0, 0", "  index: -1"]
            atlas.append("\n".join(lines))
        self.pack.add_file(self.base + ".atlas", ("\n".join(atlas) + "\n").encode("utf-8"), "atlas")
        doc = {"skeleton": {"hash": os.path.basename(self.base), "spine": "3.6.53",
                            "width": num(self.size[0]), "height": num(self.size[1])},
               "bones": self.bones, "slots": self.slots, "skins": self.skins}
        if self.events:
            doc["events"] = self.events
        doc["animations"] = {n: a for n, (_, a) in self.animations.items()}
        self.pack.add_file(self.base + ".json", json_bytes(doc), "skeleton")

    def manifest(self):
        attachments = []
        for skin, slots in self.skins.items():
            for slot, items in slots.items():
                for name, data in items.items():
                    entry = {"skin": skin, "slot": slot, "name": name,
                             "type": "boundingbox" if data.get("type") == "boundingbox" else "region"}
                    if entry["type"] == "region":
                        entry["size"] = [self.regions[data.get("path", name)][1].width,
                                         self.regions[data.get("path", name)][1].height]
                    attachments.append(entry)
        return {"base": self.base, "pages": ["%s/%s" % (self.folder, p) for p in self.pages],
                "bones": [b["name"] for b in self.bones], "slots": [s["name"] for s in self.slots],
                "skins": list(self.skins), "events": list(self.events),
                "animations": [{"name": n, "duration": num(d)} for n, (d, _) in self.animations.items()],
                "attachments": attachments, "paints": self.paints}


# ---------------------------------------------------------------- the pack


class Pack:
    """What the descriptions declare, collected before anything is written."""

    def __init__(self, root):
        self.root = root
        self.tables = Tables(root)
        self.files = {}  # resource path -> (bytes, kind, owner)
        self.pictures = {}  # path -> PictureSpec
        self.layouts, self.skeletons = [], []
        self.particles, self.sounds, self.plists = [], {}, []
        self.notes = {}
        self.uses = []  # (path, who): files that must exist once everything is declared
        self.owner = ""
        # The motion helpers, for descriptions.
        self.swing, self.bob, self.pulse, self.grow, self.merge = swing, bob, pulse, grow, merge
        self.colour_for, self.shade, self.fail = colour_for, shade, fail

    def add_file(self, path, data, kind):
        check_path(path, "output")
        old = self.files.get(path)
        if old and old[0] != data:
            fail("%s is written twice with different content (%s and %s)" % (path, old[2], self.owner))
        self.files[path] = (data, kind, self.owner)

    def use_file(self, path, who):
        check_path(path, who)
        self.uses.append((path, who))
        return path

    def use_skeleton(self, base, who):
        self.uses.append((base + ".json", who))
        self.uses.append((base + ".atlas", who))

    def use_picture(self, picture, who):
        if not isinstance(picture, str):
            fail("%s: a picture is a path (declare it with pack.picture)" % who)
        return self.use_file(picture, who)

    def picture_spec(self, path):
        return self.pictures.get(path)

    # ---- declarations
    def picture(self, path, width, height, **style):
        """A placeholder picture: its own colour and name unless told otherwise.
        Returns the path, to hand to a layout node."""
        check_path(path, "picture")
        if not path.endswith((".png", ".jpg")):
            fail("picture %s: placeholder pictures are PNG files, or JPEG where the app ships JPEG" % path)
        spec = PictureSpec(path, width, height, **style)
        old = self.pictures.get(path)
        if old and old.key != spec.key:
            fail("picture %s declared twice differently" % path)
        if not old:
            self.pictures[path] = spec
            canvas = spec.render()
            data = canvas.png() if path.endswith(".png") else jpeg.encode(canvas.width, canvas.height, canvas.pixels)
            self.add_file(path, data, "picture")
        return path

    def layout(self, path, size=(1363, 768), name=None):
        check_path(path, "layout")
        layout = Layout(self, path, size, name)
        layout.owner = self.owner
        self.layouts.append(layout)
        return layout

    def skeleton(self, base, pages, page_width=1024, size=(0, 0)):
        sk = Skeleton(self, base, pages, page_width, size)
        self.skeletons.append(sk)
        return sk

    def particle(self, path, duration=-1, color=(255, 220, 90), count=30, life=0.8, speed=80, size=20,
                 spread=360, gravity=(0, 0), area=(10, 10), end_color=None, texture=None, additive=True):
        """A particle list the engine's particle system reads: `duration` in
        seconds, -1 endless; colours as three bytes; the texture a soft dot
        beside it unless named (a picture in the same folder or below)."""
        check_path(path, "particle")
        if not path.endswith(".plist"):
            fail("particle %s: particle lists end in .plist" % path)
        folder = os.path.dirname(path)
        if texture is None:
            texture = (folder + "/" if folder else "") + "particle_dot.png"
            self._dot(texture)
        elif not texture.startswith(folder + "/" if folder else ""):
            fail("particle %s: its texture must lie in its own folder" % path)
        else:
            self.use_picture(texture, path)
        r, g, b = rgb(color, path)
        er, eg, eb = rgb(end_color, path) if end_color else (r, g, b)
        d = {
            "maxParticles": int(count), "duration": float(duration), "emitterType": 0,
            "particleLifespan": float(life), "particleLifespanVariance": float(life) * 0.25,
            "angle": 90.0, "angleVariance": float(spread) / 2, "speed": float(speed), "speedVariance": float(speed) * 0.25,
            "gravityx": float(gravity[0]), "gravityy": float(gravity[1]),
            "radialAcceleration": 0.0, "tangentialAcceleration": 0.0,
            "startParticleSize": float(size), "startParticleSizeVariance": float(size) * 0.25,
            "finishParticleSize": float(size) * 0.3, "finishParticleSizeVariance": 0.0,
            "startColorRed": r / 255.0, "startColorGreen": g / 255.0, "startColorBlue": b / 255.0, "startColorAlpha": 1.0,
            "finishColorRed": er / 255.0, "finishColorGreen": eg / 255.0, "finishColorBlue": eb / 255.0,
            "finishColorAlpha": 0.0, "rotationStart": 0.0, "rotationEnd": 0.0,
            "sourcePositionx": 0.0, "sourcePositiony": 0.0,
            "sourcePositionVariancex": float(area[0]), "sourcePositionVariancey": float(area[1]),
            "blendFuncSource": 770, "blendFuncDestination": 1 if additive else 771,
            "textureFileName": texture[len(folder) + 1:] if folder else texture,
        }
        self.add_file(path, plist_bytes(d), "particle")
        self.particles.append({"file": path, "duration": num(duration), "texture": texture})
        return path

    def _dot(self, path):
        """A soft white dot for particles."""
        if path in self.pictures:
            return
        c = Canvas(32, 32)
        for y in range(32):
            for x in range(32):
                d = math.hypot(x + 0.5 - 16, y + 0.5 - 16) / 16
                if d < 1:
                    c.dot(x, y, (255, 255, 255), int(255 * (1 - d) ** 1.5))
        self.pictures[path] = PictureSpec(path, 32, 32, label="", shape="none")
        self.add_file(path, c.png(), "picture")

    def sound(self, key_or_file, seconds=0.5):
        """Silent sound data: for a sound key ("Common:032") every file its
        row names, otherwise the file itself ("sound/x.mp3")."""
        if ":" in key_or_file and "/" not in key_or_file:
            files, key = self.tables.sound_files(key_or_file), key_or_file
        else:
            files, key = [check_path(key_or_file, "sound")], None
        for f in files:
            entry = self.sounds.setdefault(f, {"file": f, "seconds": num(seconds), "keys": []})
            if entry["seconds"] != num(seconds):
                fail("sound %s asked for as %s s and as %s s" % (f, entry["seconds"], seconds))
            if key and key not in entry["keys"]:
                entry["keys"].append(key)
            self.add_file(f, wav_bytes(seconds), "sound")
        return files

    def shared_sound(self, key, seconds=0.5):
        """A sound key whose files other descriptions may write too: a
        length they asked for first wins."""
        for f in self.tables.sound_files(key):
            if f in self.sounds:
                seconds = self.sounds[f]["seconds"]
        return self.sound(key, seconds=seconds)

    def plist(self, path, value):
        """A property list (dict, list, text, int, float, bool) in the engine's XML form."""
        check_path(path, "plist")
        self.add_file(path, plist_bytes(value), "plist")
        self.plists.append({"file": path, "keys": sorted(value) if isinstance(value, dict) else []})
        return path

    def note(self, section, entry):
        """An entry of a manifest section that a resource test reads (for
        example the models checked against the game's tables)."""
        self.notes.setdefault(section, []).append(entry)

    # ---- the end
    def finish(self):
        for layout in self.layouts:
            self.owner = layout.owner
            self.add_file(layout.path, json_bytes(layout.document()), "layout")
        for sk in self.skeletons:
            sk.write()
        for path, who in self.uses:
            if path not in self.files and not os.path.isfile(os.path.join(self.root, RESOURCES, path)):
                fail("%s names %s, which no description writes and resources/ lacks" % (who, path))
        manifest = {
            "layouts": [l.manifest() for l in self.layouts],
            "skeletons": [s.manifest() for s in self.skeletons],
            "pictures": [{"file": p, "size": [s.width, s.height]} for p, s in sorted(self.pictures.items())],
            "particles": sorted(self.particles, key=lambda p: p["file"]),
            "sounds": [self.sounds[f] for f in sorted(self.sounds)],
            "plists": self.plists,
            "files": sorted(self.files),
        }
        for section in sorted(self.notes):
            if section in manifest:
                fail("manifest section %s is the generator's own" % section)
            manifest[section] = self.notes[section]
        return json_bytes(manifest)


# ---------------------------------------------------------------- running


def load_descriptions(root, pack):
    folder = os.path.join(root, DESCRIPTIONS)
    sys.path.insert(0, folder)
    names = sorted(f for f in os.listdir(folder) if f.endswith(".py") and not f.startswith("_")) \
        if os.path.isdir(folder) else []
    for name in names:
        path = os.path.join(folder, name)
        spec = importlib.util.spec_from_file_location("placeholder_" + name[:-3], path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        if not hasattr(module, "build"):
            fail("%s has no build(pack)" % name)
        pack.owner = name
        module.build(pack)
    return names


def same(path, data):
    """Whether the file at `path` already holds `data` (pictures by content)."""
    try:
        with open(path, "rb") as f:
            old = f.read()
    except OSError:
        return False
    if old == data:
        return True
    a, b = png_content(old), png_content(data)
    return a is not None and a == b


def write_atomic(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temp = path + ".tmp"
    with open(temp, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temp, path)


def previous_files(root):
    try:
        with open(os.path.join(root, MANIFEST), encoding="utf-8") as f:
            return set(json.load(f).get("files", []))
    except (OSError, ValueError):
        return set()


def main(argv=None):
    parser = argparse.ArgumentParser(description="Write the placeholder resource pack from tools/placeholders/.")
    parser.add_argument("--check", action="store_true", help="report files that differ; write nothing")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the repository (default: the one holding this tool)")
    args = parser.parse_args(argv)
    root = args.root
    pack = Pack(root)
    try:
        names = load_descriptions(root, pack)
        manifest = pack.finish()
    except DescriptionError as e:
        print("placeholders: %s (while building %s)" % (e, pack.owner or "the pack"), file=sys.stderr)
        return 2
    outputs = {os.path.join(RESOURCES, p): data for p, (data, _, _) in pack.files.items()}
    outputs[MANIFEST] = manifest
    stale = sorted(os.path.join(RESOURCES, p) for p in previous_files(root) - set(pack.files)
                   if os.path.exists(os.path.join(root, RESOURCES, p)))
    differing = sorted(rel for rel, data in outputs.items() if not same(os.path.join(root, rel), data))
    if args.check:
        for rel in differing:
            print(("missing: " if not os.path.exists(os.path.join(root, rel)) else "differs: ") + rel)
        for rel in stale:
            print("stale:   " + rel)
        if differing or stale:
            print("placeholders: %d of %d files differ from the descriptions, %d no longer described" %
                  (len(differing), len(outputs), len(stale)), file=sys.stderr)
            return 1
        print("placeholders: %d files up to date (%d descriptions)" % (len(outputs), len(names)))
        return 0
    for rel in differing:
        write_atomic(os.path.join(root, rel), outputs[rel])
    for rel in stale:
        os.remove(os.path.join(root, rel))
        folder = os.path.dirname(rel)
        while folder != RESOURCES and not os.listdir(os.path.join(root, folder)):
            os.rmdir(os.path.join(root, folder))
            folder = os.path.dirname(folder)
    print("placeholders: %d written, %d removed, %d unchanged" % (len(differing), len(stale), len(outputs) - len(differing)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
