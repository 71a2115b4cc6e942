#!/usr/bin/env python3
"""Writes the hint finger's placeholder picture and the pinch skeleton.

Run from the repository root: python3 tools/finger_placeholders.py
The files are checked in; the game and CI never run this script.

The finger picture is a pointing hand whose fingertip sits at (0.3, 1) of
the picture (the anchor the hints give it). The pinch skeleton shows two
such fingers on two bones whose tips meet at the skeleton's origin and
spread apart: "aniTips" (1.0 s) spreads them once, "aniTips2" (1.2 s) spreads
them with a little twist, as over a character.
"""
import json
import os
import struct
import zlib

W, H = 64, 88
TIP_X = 0.3 * W
SKIN = (255, 214, 170, 255)
NAIL = (255, 240, 225, 255)
EDGE = (150, 90, 50, 255)
CLEAR = (0, 0, 0, 0)


def png(path, width, height, pixels):
    """pixels: rows top to bottom of (r, g, b, a)."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def in_round_rect(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def in_hand(x, y):
    finger = in_round_rect(x, y, TIP_X - 8, 0.5, TIP_X + 8, 56, 8)
    fist = in_round_rect(x, y, 6, 38, W - 4, H - 1, 14)
    return finger or fist


def in_nail(x, y):
    return in_round_rect(x, y, TIP_X - 5, 3, TIP_X + 5, 15, 4)


def finger_pixels():
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            px, py = x + 0.5, y + 0.5
            if not in_hand(px, py):
                row.append(CLEAR)
                continue
            edge = any(not in_hand(px + dx, py + dy) for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2)))
            row.append(EDGE if edge else NAIL if in_nail(px, py) else SKIN)
        rows.append(row)
    return rows


def atlas(page, width, height):
    return (
        "\n%s\nsize: %d,%d\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
        "finger\n  rotate: false\n  xy: 0, 0\n  size: %d, %d\n  orig: %d, %d\n  offset: 0, 0\n  index: -1\n"
        % (page, width, height, width, height, width, height)
    )


def key(time, **values):
    entry = {"time": time}
    entry.update(values)
    return entry


def spread(duration, twist):
    """Both tips start together at the origin, spread 60 points apart along
    the diagonal in 60% of the time and hold."""
    out = round(duration * 0.6, 3)
    bones = {}
    for bone, sign in (("hand_a", -1), ("hand_b", 1)):
        timelines = {
            "translate": [
                key(0, x=sign * 6, y=sign * 6),
                key(out, x=sign * 60, y=sign * 60),
                key(duration, x=sign * 60, y=sign * 60),
            ]
        }
        if twist:
            timelines["rotate"] = [key(0, angle=0), key(out, angle=sign * 15), key(duration, angle=0)]
        bones[bone] = timelines
    return {"bones": bones}


def skeleton():
    # The region's centre lies below and right of the bone so that the
    # fingertip is on the bone. Bones turn counter-clockwise: hand_a, lower
    # left, points up-right and hand_b, upper right, down-left, so the tips
    # face each other across the origin.
    region = {"x": W * 0.5 - TIP_X, "y": -H * 0.5, "width": W, "height": H}
    return {
        "skeleton": {"hash": "finger", "spine": "3.6.53", "width": 2 * W + 120, "height": 2 * H + 120},
        "bones": [
            {"name": "root"},
            {"name": "hand_a", "parent": "root", "rotation": -45},
            {"name": "hand_b", "parent": "root", "rotation": 135},
        ],
        "slots": [
            {"name": "finger_a", "bone": "hand_a", "attachment": "finger"},
            {"name": "finger_b", "bone": "hand_b", "attachment": "finger"},
        ],
        "skins": {"default": {"finger_a": {"finger": region}, "finger_b": {"finger": region}}},
        "animations": {"aniTips": spread(1.0, False), "aniTips2": spread(1.2, True)},
    }


def main():
    pixels = finger_pixels()
    png("resources/game/01_common/ui/finger_001.png", W, H, pixels)
    folder = "resources/game/skeleton/common/finger"
    png(folder + "/finger.png", W, H, pixels)
    with open(folder + "/finger.atlas", "w") as f:
        f.write(atlas("finger.png", W, H))
    with open(folder + "/finger.json", "w") as f:
        json.dump(skeleton(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
