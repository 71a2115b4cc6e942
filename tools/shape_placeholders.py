#!/usr/bin/env python3
"""Writes the claw machine's placeholder physics-shape files.

Run from the repository root: python3 tools/shape_placeholders.py
The files are checked in; the game and CI never run this script.

Lengths are in points of the 1363 x 768 design screen around each body's
origin (its sprite's centre), y up; the files say 32 points per metre.
The toys are 76 to 92 points wide, about a seventh of the glass case.
"""
import os

OUT = "resources/game/03_minigame/p004"
RATIO = 32


def polygon(*points):
    return ("POLYGON", [list(points)])


def polygons(*lists):
    return ("POLYGON", [list(p) for p in lists])


def circle(radius, x, y):
    return ("CIRCLE", (radius, x, y))


def fixture(kind, density=1.0, friction=0.6, restitution=0.1):
    return {"kind": kind, "density": density, "friction": friction, "restitution": restitution}


def number(v):
    return ("%.4f" % v).rstrip("0").rstrip(".")


def point(x, y):
    return "{%s,%s}" % (number(x), number(y))


def fixture_xml(f, indent):
    t = "\t" * indent
    kind, data = f["kind"]
    out = [t + "<dict>"]
    for key, value in (("density", f["density"]), ("friction", f["friction"]), ("restitution", f["restitution"])):
        out.append(t + "\t<key>%s</key>\n%s\t<real>%s</real>" % (key, t, number(value)))
    out.append(t + "\t<key>filter_categoryBits</key>\n%s\t<integer>1</integer>" % t)
    out.append(t + "\t<key>filter_groupIndex</key>\n%s\t<integer>0</integer>" % t)
    out.append(t + "\t<key>filter_maskBits</key>\n%s\t<integer>65535</integer>" % t)
    out.append(t + "\t<key>isSensor</key>\n%s\t<false/>" % t)
    out.append(t + "\t<key>userdataCbValue</key>\n%s\t<integer>0</integer>" % t)
    out.append(t + "\t<key>fixture_type</key>\n%s\t<string>%s</string>" % (t, kind))
    if kind == "POLYGON":
        out.append(t + "\t<key>polygons</key>")
        out.append(t + "\t<array>")
        for poly in data:
            out.append(t + "\t\t<array>")
            for x, y in poly:
                out.append(t + "\t\t\t<string>%s</string>" % point(x, y))
            out.append(t + "\t\t</array>")
        out.append(t + "\t</array>")
    else:
        radius, x, y = data
        out.append(t + "\t<key>circle</key>")
        out.append(t + "\t<dict>")
        out.append(t + "\t\t<key>radius</key>\n%s\t\t<real>%s</real>" % (t, number(radius)))
        out.append(t + "\t\t<key>position</key>\n%s\t\t<string>%s</string>" % (t, point(x, y)))
        out.append(t + "\t</dict>")
    out.append(t + "</dict>")
    return "\n".join(out)


def write(name, comment, bodies):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        "<!-- %s Written by tools/shape_placeholders.py. -->" % comment,
        '<plist version="1.0">',
        "<dict>",
        "\t<key>bodies</key>",
        "\t<dict>",
    ]
    for body, fixtures in bodies:
        lines.append("\t\t<key>%s</key>" % body)
        lines.append("\t\t<dict>")
        lines.append("\t\t\t<key>anchorpoint</key>\n\t\t\t<string>{0.5,0.5}</string>")
        lines.append("\t\t\t<key>fixtures</key>")
        lines.append("\t\t\t<array>")
        for f in fixtures:
            lines.append(fixture_xml(f, 4))
        lines.append("\t\t\t</array>")
        lines.append("\t\t</dict>")
    lines += [
        "\t</dict>",
        "\t<key>metadata</key>",
        "\t<dict>",
        "\t\t<key>format</key>\n\t\t<integer>1</integer>",
        "\t\t<key>ptm_ratio</key>\n\t\t<real>%d</real>" % RATIO,
        "\t</dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w") as f:
        f.write("\n".join(lines))


def doll(width, height):
    """A rounded torso of eight points and a round head on top of it."""
    w, h = width / 2, height / 2
    torso = polygon((-w, -h + 10), (-w + 10, -h), (w - 10, -h), (w, -h + 10),
                    (w, 0.1 * height), (w - 10, 0.2 * height), (-w + 10, 0.2 * height), (-w, 0.1 * height))
    r = round(width * 0.32)
    return [fixture(torso), fixture(circle(r, 0, h - r))]


def mirrored(points):
    return [(-x, y) for x, y in points]


# The left hook hangs from its pivot at the origin: an arm slanting outwards,
# then a tip turning back in under the claw head.
HOOK_ARM = [(-6, 4), (6, 4), (-10, -60), (-22, -60)]
HOOK_TIP = [(-22, -60), (-10, -60), (6, -84), (-4, -90)]

DOLL_SIZES = [(80, 104), (76, 96), (88, 108), (84, 100), (92, 112), (78, 98), (86, 106), (82, 102), (90, 110)]

write("toys_shape.plist", "The nine dolls: a torso and a head each.",
      [("%03d" % (i + 1), doll(w, h)) for i, (w, h) in enumerate(DOLL_SIZES)])

write("props_shape.plist", "The three props: the bomb, the lamp and the magnet.", [
    ("boom", [fixture(circle(40, 0, -6)), fixture(polygon((-6, 30), (6, 30), (10, 48), (-2, 50)))]),
    ("light", [fixture(polygons([(-44, -8), (44, -8), (24, 40), (-24, 40)], [(-20, -50), (20, -50), (20, -8), (-20, -8)]))]),
    ("magnet", [fixture(polygons([(-44, -40), (-20, -40), (-20, 40), (-44, 40)],
                                 [(20, -40), (44, -40), (44, 40), (20, 40)],
                                 [(-20, -40), (20, -40), (20, -16), (-20, -16)]), density=2.0)]),
])

write("machine_shape.plist", "The claw rig: carriage, claw, claw head and the two hooks.", [
    ("point", [fixture(polygon((-48, -16), (48, -16), (48, 16), (-48, 16)), friction=0.5, restitution=0)]),
    ("claw", [fixture(polygon((-8, -64), (8, -64), (8, 64), (-8, 64)), friction=0.5, restitution=0)]),
    ("main2", [fixture(polygon((-28, -20), (28, -20), (40, 20), (-40, 20)), friction=0.5, restitution=0)]),
    ("hook001", [fixture(polygons(HOOK_ARM, HOOK_TIP), friction=0.8, restitution=0)]),
    ("hook002", [fixture(polygons(mirrored(HOOK_ARM), mirrored(HOOK_TIP)), friction=0.8, restitution=0)]),
])
