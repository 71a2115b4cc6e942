"""The dressable characters: Pirra, the three princess guests and the two
prince guests (one shared skeleton per sex) and Dudu.

Each skeleton follows its rows in config/ModelConfig.cpp (path, skins, idle,
start and list animations) and the dress categories in
config/DressConfig.cpp (one slot per category slot), with the attachment and
item-picture names the dress mechanism builds: attachment
"<model prefix><part>/<slot>/clothes000" (the part only for multi-slot
categories that are no crown), item pictures
"<folder><part>/<slot>/cloth<nnn>_<slot>.png" for every item of the picker
category (config/ScrollItemsConfig.cpp) and an empty "clothes000.png" per
slot, all of the size of the slot's atlas region so they can be painted
into it. Skin categories ("pirra_hair") give one skin per item
("pirra01" ...). A human's skeleton has the mouth bone "zui".
"""

import os
import re

FAMILIES = [
    # name, models, atlas pages, categories, attachment prefix, picture folder
    ("pirra", ["pirra"], ["pirra.png"],
     ["pirra_hair", "pirra_crown", "pirra_dress", "pirra_shoes", "pirra_socks"],
     "pirra/", "game/03_minigame/p001/clothes/"),
    ("fguest", ["fguest_a", "fguest_b", "fguest_c"], ["fguest.png", "fguest2.png", "fguest3.png", "fguest4.png"],
     ["fguest_dress", "fguest_crown", "fguest_socks", "fguest_shoes"],
     "guest/", "game/03_minigame/p002/clothes/"),
    ("mguest", ["mguest_a", "mguest_b"], ["mguest.png", "mguest2.png"],
     ["mguest_dress", "mguest_crown", "mguest_socks", "mguest_shoes"],
     "", "game/03_minigame/p002/m_clothes/"),
    ("dudu", ["dudu"], ["dudu.png"],
     ["fguest_dress", "fguest_crown", "fguest_socks", "fguest_shoes"],
     "guest/", "game/03_minigame/p002/clothes/"),
]

# Bones: name, parent, x, y (from the parent).
BONES = [
    ("hip", "root", 0, 330), ("body", "hip", 0, 60), ("neck", "body", 0, 160), ("head", "neck", 0, 40),
    ("zui", "head", 0, 22), ("mask", "head", 0, 60), ("arml", "body", -62, 150), ("armr", "body", 62, 150),
    ("legl", "hip", -28, 0), ("legr", "hip", 28, 0), ("footl", "legl", 0, -300), ("footr", "legr", 0, -300),
]

# Where a slot sits: a pattern of its name, its bone, the middle and size of
# its box in skeleton space (y up from the feet) and its depth (low first).
# "{s}" stands for the side letter and "{x}" in a box for that side's sign.
PLAN = [
    (r"crownh", "head", 0, 735, 130, 50, 5),
    (r"crown", "head", 0, 752, 110, 56, 95),
    (r"shoes(l|r)h", "foot", "-10", 30, 30, 30, 45),
    (r"shoes(l|r)", "foot", 0, 28, 60, 40, 50),
    (r"socks(l|r)", "leg", 0, 95, 46, 110, 40),
    (r"arm(l|r)s", "arm", "-8", 490, 42, 100, 80),
    (r"arm(l|r)x", "arm", "-8", 390, 38, 100, 81),
    (r"arm(l|r)q", "arm", "-8", 360, 48, 50, 82),
    (r"arm(l|r)", "arm", "-8", 440, 40, 200, 80),
    (r"legs(l|r)", "leg", 0, 200, 48, 260, 30),
    (r"leg(l|r)s", "leg", 0, 250, 50, 160, 31),
    (r"leg(l|r)x", "leg", 0, 110, 46, 150, 30),
    (r"jian(l|r)", "arm", 4, 545, 56, 40, 85),
    (r"pf(l|r)h", "arm", 2, 430, 40, 160, 8),
    (r"pf(l|r)", "arm", 2, 430, 40, 160, 84),
    (r"pfdi", "body", 0, 420, 140, 200, 9),
    (r"pfd", "body", 0, 420, 120, 160, 83),
    (r"pifengs", "body", 0, 470, 170, 120, 7),
    (r"pifengx", "body", 0, 330, 180, 160, 6),
    (r"shawldi", "body", 0, 500, 160, 90, 10),
    (r"shawl", "body", 0, 520, 150, 70, 86),
    (r"skirtdi", "hip", 0, 300, 180, 160, 11),
    (r"skirtq", "hip", 0, 290, 150, 120, 62),
    (r"skirtx", "hip", 0, 210, 190, 90, 61),
    (r"skirt", "hip", 0, 300, 170, 150, 60),
    (r"bodydiqq([a-d])", "body", 0, 0, 36, 36, 87),
    (r"bodydi(l|r)", "body", 0, 455, 54, 170, 12),
    (r"bodylingdi", "body", 0, 535, 90, 44, 13),
    (r"bodyling", "body", 0, 535, 80, 36, 88),
    (r"bodydi", "body", 0, 455, 124, 184, 14),
    (r"body", "body", 0, 455, 110, 170, 70),
    (r"bozi", "neck", 0, 560, 40, 40, 72),
    (r"hip", "hip", 0, 345, 116, 60, 65),
]
SIDE_X = {"arm": 70, "leg": 28, "foot": 28}
DECORATIONS = {"a": (-30, 500), "b": (30, 500), "c": (-30, 420), "d": (30, 420)}

# The body under the clothes: slot, bone, middle, size, depth, shape.
BASE = [
    ("skin_legl", "legl", -28, 180, 40, 300, 20, "rounded"),
    ("skin_legr", "legr", 28, 180, 40, 300, 20, "rounded"),
    ("skin_body", "body", 0, 450, 100, 170, 21, "rounded"),
    ("skin_arml", "arml", -70, 440, 34, 200, 22, "rounded"),
    ("skin_armr", "armr", 70, 440, 34, 200, 22, "rounded"),
    ("head", "head", 0, 640, 120, 130, 25, "circle"),
    ("hair", "head", 0, 690, 170, 70, 90, "rounded"),
]
SKIN = "f2c9a0"

# Simple motions, one per animation name; every name of a row's lists needs one.
MOTIONS = {
    "aniIdle": (2.0, lambda p: p.merge(p.bob("body", 0, 4, 2.0), p.swing("head", 2, 2.0))),
    "aniHair": (1.2, lambda p: p.swing("head", 10, 1.2, times=2)),
    "aniLookdown": (1.2, lambda p: p.merge(p.swing("head", -12, 1.2), p.bob("head", 0, -6, 1.2))),
    "aniLookup": (1.2, lambda p: p.merge(p.swing("head", 12, 1.2), p.bob("head", 0, 6, 1.2))),
    "aniNod": (1.0, lambda p: p.swing("head", -10, 1.0, times=2)),
    "aniSalute": (1.4, lambda p: p.swing("armr", 140, 1.4)),
    "aniSmile": (1.2, lambda p: p.pulse("head", 1.06, 1.06, 1.2)),
    "aniWow": (1.0, lambda p: p.bob("hip", 0, 40, 1.0)),
    "aniClick": (0.8, lambda p: p.pulse("hip", 1.05, 0.92, 0.8)),
    "aniShock": (1.0, lambda p: p.swing("body", 6, 1.0, times=3)),
    # The pre-game dialogue's mouth and the expressions its rows name.
    "aniTalk": (0.4, lambda p: p.pulse("zui", 1.0, 1.6, 0.4)),
    "aniFunnyface002": (1.2, lambda p: p.merge(p.swing("head", 8, 1.2, times=2), p.pulse("zui", 1.3, 1.3, 1.2))),
    "aniFunnyface004": (1.2, lambda p: p.merge(p.swing("head", -8, 1.2, times=2), p.bob("hip", 0, 20, 1.2))),
    "aniFunnyface005": (1.2, lambda p: p.merge(p.pulse("head", 1.08, 0.94, 1.2), p.swing("arml", -40, 1.2))),
    "aniShake": (1.0, lambda p: p.swing("head", 12, 1.0, times=4)),
    "aniEat": (1.2, lambda p: p.merge(p.pulse("zui", 1.4, 1.4, 1.2), p.swing("head", -6, 1.2, times=3))),
    "aniSad": (1.4, lambda p: p.merge(p.swing("head", -14, 1.4), p.bob("head", 0, -8, 1.4))),
}
# Every speaker of the pre-game dialogue moves its mouth and may play any of
# the dialogue rows' expressions (config/AnimeTemplate.cpp).
TALK_ANIMATIONS = ["aniTalk", "aniIdle"]
# Every character eats in the feeding scene.
EAT_ANIMATIONS = ["aniEat"]


def dialogue_expressions():
    """The expressions the dialogue rows name, in file order."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "config", "AnimeTemplate.cpp")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    names = []
    for name in re.findall(r'"(ani[A-Za-z0-9]+)"', text):
        if name not in names:
            names.append(name)
    return names


def place(slot):
    """Bone, box middle, size and depth of a dress slot."""
    for pattern, bone, x, y, w, h, depth in PLAN:
        m = re.fullmatch(pattern, slot)
        if not m:
            continue
        side = m.group(1) if m.groups() else ""
        if bone in SIDE_X:
            sign = -1 if side == "l" else 1
            bone += side
            x = sign * (SIDE_X[bone[:-1]] + int(x))
        elif side in DECORATIONS:
            x, y = DECORATIONS[side]
        return bone, x, y, w, h, depth
    return "body", 0, 450, 60, 60, 75


def item_colour(pack, category, index, depth):
    """One colour per item, a little darker on the layers behind."""
    return "%02x%02x%02x" % pack.shade(pack.colour_for("%s %d" % (category, index)), 0.8 if depth < 20 else 1.0)


def names(category, slot, multi, folder, prefix):
    """Item picture pattern, empty picture and attachment of one slot."""
    part = category.rsplit("_", 1)[1]
    front = part + "/" if multi else ""
    pictures = folder + front + slot + "/cloth%03d_" + slot + ".png"
    empty = folder + front + slot + "/clothes000.png"
    attachment = prefix + (front if not category.endswith("crown") else "") + slot + "/clothes000"
    return pictures, empty, attachment


def build_family(pack, family, models, pages, categories, prefix, folder):
    rows = [pack.tables.model(m) for m in models]
    base = rows[0]["skeleton"]
    if any(r["skeleton"] != base for r in rows):
        pack.fail("models %s do not share one skeleton" % ", ".join(models))
    sk = pack.skeleton(base, pages=pages, size=(180, 730))
    for name, parent, x, y in BONES:
        sk.bone(name, parent, x, y)

    def page_for(category, n, of):
        """Body, hair and small parts on the first page (the last of more than
        two); dresses spread over the pages between."""
        if len(pages) == 1:
            return pages[0]
        if category.endswith("dress"):
            middle = pages[1:-1] or pages[-1:]
            return middle[n * len(middle) // of]
        return pages[-1] if len(pages) > 2 else pages[0]

    slots = []  # (depth, order, slot, bone, x, y, w, h, attachment, region page, style)
    for name, bone, x, y, w, h, depth, shape in BASE:
        if name == "hair":
            continue
        slots.append((depth, len(slots), name, bone, x, y, w, h, prefix + "base/" + name, pages[0],
                      dict(shape=shape, color=SKIN, label=family if name == "head" else name)))
    painted = []  # (category, slot, attachment, pictures, empty, count, w, h, depth)
    skins = []
    for category in categories:
        row = pack.tables.dress(category)
        count = pack.tables.item_count(category)
        if len(row["skin_prefix"]) > 2:
            skins += ["%s%02d" % (row["skin_prefix"], i) for i in range(1, count + 1)]
            continue
        dress_slots = row["slots"]
        for n, slot in enumerate(dress_slots):
            bone, x, y, w, h, depth = place(slot)
            pictures, empty, attachment = names(category, slot, len(dress_slots) > 1, folder, prefix)
            page = page_for(category, n, len(dress_slots))
            slots.append((depth, len(slots), slot, bone, x, y, w, h, attachment, page,
                          dict(shape="outline", alpha=110, label=slot)))
            painted.append((category, slot, attachment, pictures, empty, count, w, h, depth))
    skins += [r["skin"] for r in rows if r["skin"]]

    # The hair: from each skin, or the skeleton's own when it has none.
    _, hair_bone, hx, hy, hw, hh, hair_depth, hair_shape = [b for b in BASE if b[0] == "hair"][0]
    slots.append((hair_depth, len(slots), "hair", hair_bone, hx, hy, hw, hh, None, pages[0], None))

    for depth, _, slot, bone, x, y, w, h, attachment, page, style in sorted(slots):
        sk.slot(slot, bone, attachment="hair" if slot == "hair" else attachment)
        if attachment is None:
            continue
        sk.region(attachment, w, h, page=page, **style)
        bx, by = sk.bone_world(bone)
        sk.attach(slot, attachment, x=x - bx, y=y - by)
    bx, by = sk.bone_world(hair_bone)
    for skin in skins or ["default"]:
        region = prefix + "hair/" + (skin if skin != "default" else family)
        sk.region(region, hw, hh, page=pages[0], shape=hair_shape)
        sk.attach("hair", "hair", region=region, skin=skin, x=hx - bx, y=hy - by)

    for category, slot, attachment, pictures, empty, count, w, h, depth in painted:
        pack.picture(empty, w, h, shape="outline", alpha=110, label=slot)
        sk.paint(slot, attachment, empty)
        for i in range(1, count + 1):
            picture = pack.picture(pictures % i, w, h, shape="rounded", color=item_colour(pack, category, i, depth))
            sk.paint(slot, attachment, picture)

    animations = []
    for r in rows:
        for name in [r["animation"]] + r["animations"]:
            if name not in animations:
                animations.append(name)
    for name in TALK_ANIMATIONS + EAT_ANIMATIONS + dialogue_expressions():
        if name not in animations:
            animations.append(name)
    for name in animations:
        if name not in MOTIONS:
            pack.fail("%s: no motion for animation %s" % (family, name))
        seconds, motion = MOTIONS[name]
        sk.animation(name, seconds, bones=motion(pack))

    for r in rows:
        pack.note("models", {"key": r["key"], "categories": [
            {"key": c, "items": pack.tables.item_count(c)} for c in categories]})


def build(pack):
    for family in FAMILIES:
        build_family(pack, *family)
    # What a slot shows when its picture cannot be painted or loaded.
    pack.picture("base/none.png", 4, 4, shape="none")
    # The tap puff scenes give the characters.
    pack.particle("particles/love.plist", duration=0.8, color=(255, 110, 160), count=24, speed=90, size=26)
