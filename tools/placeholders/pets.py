"""The twelve pet skeletons "game/skeleton/p008/pet/pet01" ... "pet12": the
loading scene shows three of them idling, and as dressless models (rows
"bear_a" ... "squirrel" of config/ModelConfig.cpp) they play the animations
of their rows' lists and the four numbered funny animations; the first three
(the hammer game's pets) also "aniHit". Every pet eats ("aniEat") in the
feeding scene, which finds its mouth from the bone "root"; the ice-cream
shop's customers are sad ("aniSad") at a wrong cone."""

PETS = ["bear_a", "bear_b", "bear_c", "fox", "elephant", "deer", "dog", "pig", "lion", "cat", "pug", "squirrel"]
FUNNY = ["aniClick", "aniHappy", "aniHungry", "aniWalk"]
# The three pets of the hammer game also play a hit.
HIT = ["bear_a", "bear_b", "bear_c"]


def motions(pack):
    return {
        "aniIdle": (0.8, pack.merge(pack.bob("body", 0, 12, 0.8), pack.pulse("head", 0.96, 1.04, 0.8))),
        "aniHungry": (1.2, pack.swing("head", 14, 1.2, times=2)),
        "aniHappy": (1.0, pack.bob("body", 0, 40, 1.0, times=2)),
        "aniWalk": (1.2, pack.merge(pack.swing("body", 5, 1.2, times=2), pack.bob("root", 20, 0, 1.2))),
        "aniClick": (0.8, pack.pulse("body", 1.08, 0.9, 0.8)),
        "aniHit": (0.6, pack.merge(pack.pulse("body", 1.15, 0.7, 0.6), pack.swing("head", 20, 0.6))),
        "aniSad": (1.0, pack.merge(pack.swing("head", -12, 1.0), pack.bob("head", 0, -10, 1.0))),
        "aniEat": (1.2, pack.merge(pack.swing("head", -10, 1.2, times=3), pack.pulse("head", 1.05, 0.95, 1.2))),
    }


def build(pack):
    moves = motions(pack)
    for key in PETS:
        row = pack.tables.model(key)
        base = row["skeleton"]
        page = base.rsplit("/", 1)[1] + ".png"
        sk = pack.skeleton(base, pages=[page], page_width=256, size=(200, 240))
        sk.bone("body", y=70)
        sk.bone("head", parent="body", y=100)
        sk.region("body", 170, 120, shape="rounded", label="")
        sk.region("head", 120, 110, shape="circle", label=key)
        sk.region("tail", 50, 34, shape="rounded", label="")
        for slot, bone in (("tail", "body"), ("body", "body"), ("head", "head")):
            sk.slot(slot, bone, attachment=slot)
        sk.attach("tail", "tail", x=-95, y=20)
        sk.attach("body", "body")
        sk.attach("head", "head", y=20)
        names = []
        for name in [row["animation"]] + row["animations"] + FUNNY + ["aniEat", "aniSad"] + (["aniHit"] if key in HIT else []):
            if name not in names:
                names.append(name)
        for name in names:
            seconds, motion = moves[name]
            sk.animation(name, seconds, bones=motion)
        pack.note("models", {"key": key, "categories": []})
