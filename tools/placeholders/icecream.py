"""game/json/p009_icecream.json: the ice-cream shop.

The shop "bg" with the counter in front; the customers' places "left" and
"right" at the sides, their heart skeletons "left_heart" and "right_heart"
above them. On the counter the counter cone "diy": the cone "eggcone", the
ball groups "tuo001" ("tuotuo1", "candy1"), "tuo002" ("tuotuo2_1",
"tuotuo2_2", "candy2") and "tuo003" ("tuotuo3_1" ... "tuotuo3_3", "candy3")
as its second to fourth children, the cone's rim "eggcone_s" and the topping
of a bare cone "candy_s". The five topping bottles "bottle01" ...
"bottle05" at the top left, each with its pouring skeleton as first child
and its shadow "bottleNN_shadow"; the tub tray "food" with the tubs
"food001" ... "food005" at the bottom; the cone tray "conelayer" with the
cones "cone001" and "cone002" (each with its stand as last child) on the
right; the bin "recycle" with its front "recycle_front"; the heart sign
"heart" ("number" "0", "sign") and the time sign "time" ("number" "60",
"seconds") at the top right.

Also: the heart skeleton ("aniBeat", "aniBroken"), the bottle skeletons
("aniMation01" ... "aniMation03"), the cone, ball, topping and scoop
pictures, the tutorial's "circle.png", the head particles and the sounds of
the shop. The customers' "aniSad" comes with the pets (pets.py).
"""

FOLDER = "game/03_minigame/p009/"
FLAVOURS = ["f6c8d8", "8d5a3b", "f3e6a0", "a8dba8", "c9b3f0"]
FLAVOUR_NAMES = ["strawberry", "chocolate", "vanilla", "mint", "grape"]
TOPPINGS = ["e53935", "ffb300", "43a047", "1e88e5", "8e24aa"]
DIY = (681.5, 360, 220, 420)  # middle x, y, w, h of the counter cone's layer
BOTTLE_X = [250, 340, 430, 520, 610]
BOTTLE_Y = 560


def sound(pack, key, seconds):
    """A sound key other descriptions may write too: their length wins."""
    for f in pack.tables.sound_files(key):
        if f in pack.sounds:
            seconds = pack.sounds[f]["seconds"]
    pack.sound(key, seconds=seconds)


def pictures(pack):
    for t in (1, 2):
        pack.picture(FOLDER + "eggcone%03d_s.png" % t, 110, 150, shape="polygon",
                     points=[(0, 1), (1, 1), (0.5, 0)], color=("d9a066" if t == 1 else "b07b45"),
                     label="cone %d" % t)
        pack.picture(FOLDER + "eggcone%03d.png" % t, 120, 30, shape="rounded",
                     color=("c58a4f" if t == 1 else "8f5e31"), label="")
    for f, (colour, name) in enumerate(zip(FLAVOURS, FLAVOUR_NAMES), start=1):
        pack.picture(FOLDER + "tuotuo%03d.png" % f, 120, 90, shape="circle", color=colour, label=name)
    for c, colour in enumerate(TOPPINGS, start=1):
        pack.picture(FOLDER + "candy/%03d.png" % c, 100, 40, shape="rounded", color=colour, label="top %d" % c)
        pack.picture(FOLDER + "candy/%03d_s.png" % c, 90, 30, shape="rounded", color=colour, label="top %d" % c)
    # A ball group drawn before any topping names topping 0: nothing to see.
    pack.picture(FOLDER + "candy/000.png", 100, 40, shape="none")
    pack.picture(FOLDER + "circle.png", 220, 220, shape="circle", color="ffffff", label="")


def heart(pack):
    sk = pack.skeleton(FOLDER.replace("03_minigame", "skeleton") + "heart/heart", pages=["heart.png"],
                       page_width=256, size=(120, 110))
    sk.bone("heart", y=0)
    sk.region("heart", 100, 90, shape="circle", color="f06292", label="heart")
    sk.slot("heart", "heart", attachment="heart")
    sk.attach("heart", "heart")
    sk.animation("aniBeat", 0.5, bones=pack.pulse("heart", 1.2, 1.2, 0.5))
    sk.animation("aniBroken", 1.0, bones=pack.merge(pack.swing("heart", 25, 1.0), pack.bob("heart", 0, -30, 1.0)))
    return sk


def bottle_skeleton(pack, c):
    base = FOLDER.replace("03_minigame", "skeleton") + "bottle/bottle%02d" % c
    sk = pack.skeleton(base, pages=["bottle%02d.png" % c], page_width=128, size=(70, 130))
    sk.bone("bottle", y=0)
    sk.region("bottle", 60, 120, shape="rounded", color=TOPPINGS[c - 1], label="%d" % c)
    sk.slot("bottle", "bottle", attachment="bottle")
    sk.attach("bottle", "bottle")
    sk.animation("aniMation01", 0.5, bones=pack.swing("bottle", 60, 0.5))
    sk.animation("aniMation02", 0.5, bones=pack.bob("bottle", 0, -10, 0.5))
    sk.animation("aniMation03", 0.5, bones=pack.swing("bottle", -60, 0.5))
    return base


def counter_cone(pack, lay):
    x, y, w, h = DIY
    diy = lay.panel("diy", size=(w, h), anchor=(0.5, 0.5), pos=(x, y), z=6)
    cx = w / 2
    diy.sprite("eggcone", FOLDER + "eggcone001_s.png", pos=(cx, 75))
    groups = [("tuo001", ["tuotuo1"]), ("tuo002", ["tuotuo2_1", "tuotuo2_2"]),
              ("tuo003", ["tuotuo3_1", "tuotuo3_2", "tuotuo3_3"])]
    for n, (group, balls) in enumerate(groups, start=1):
        layer = diy.panel(group, size=(w, h), pos=(0, 0))
        for k, ball in enumerate(balls):
            layer.sprite(ball, FOLDER + "tuotuo001.png", pos=(cx, 180 + 65 * k))
        layer.sprite("candy%d" % n, FOLDER + "candy/001.png", pos=(cx, 180 + 65 * (len(balls) - 1) + 45))
    diy.sprite("eggcone_s", FOLDER + "eggcone001.png", pos=(cx, 150))
    diy.sprite("candy_s", FOLDER + "candy/001_s.png", pos=(cx, 160))


def trays(pack, lay):
    tray = pack.picture(FOLDER + "food_tray.png", 580, 120, shape="rounded", color="b0bec5", label="")
    food = lay.sprite("food", tray, pos=(681.5, 70), z=7)
    for f in range(1, 6):
        tub = pack.picture(FOLDER + "tub%03d.png" % f, 96, 96, shape="rounded", color=FLAVOURS[f - 1],
                           label=FLAVOUR_NAMES[f - 1])
        layer = food.panel("food%03d" % f, size=(96, 96), anchor=(0.5, 0.5), pos=(68 + 112 * (f - 1), 60))
        layer.sprite("tub%03d" % f, tub, pos=(48, 48))
    cones = lay.panel("conelayer", size=(240, 190), pos=(840, 420), z=7)
    stand = pack.picture(FOLDER + "cone_stand.png", 100, 30, shape="rounded", color="795548", label="")
    for t in (1, 2):
        cone = cones.panel("cone%03d" % t, size=(110, 180), anchor=(0.5, 0.5), pos=(65 + 120 * (t - 1), 95))
        cone.sprite("cone%03d_pic" % t, FOLDER + "eggcone%03d_s.png" % t, pos=(55, 100))
        cone.sprite("cone%03d_stand" % t, stand, pos=(55, 15))


def bottles(pack, lay):
    shadow = pack.picture(FOLDER + "bottle_shadow.png", 70, 20, shape="circle", color="5d4037", label="")
    for c in range(1, 6):
        base = bottle_skeleton(pack, c)
        x = BOTTLE_X[c - 1]
        lay.sprite("bottle%02d_shadow" % c, shadow, pos=(x + 35, BOTTLE_Y), z=4)
        layer = lay.panel("bottle%02d" % c, size=(70, 130), anchor=(0.5, 0.5), pos=(x + 35, BOTTLE_Y + 65), z=5)
        layer.skeleton("bottle%02d_ske" % c, base, pos=(35, 65))


def bin_and_signs(pack, lay):
    bin_back = pack.picture(FOLDER + "recycle.png", 150, 170, shape="rounded", color="607d8b", label="")
    bin_front = pack.picture(FOLDER + "recycle_front.png", 150, 110, shape="rounded", color="78909c", label="bin")
    recycle = lay.panel("recycle", size=(150, 170), pos=(880, 150), z=5)
    recycle.sprite("recycle_back", bin_back, pos=(75, 85))
    recycle.sprite("recycle_front", bin_front, pos=(75, 55))
    sign = pack.picture(FOLDER + "sign.png", 190, 80, shape="rounded", color="fff3c4", label="")
    icon = pack.picture(FOLDER + "heart_icon.png", 56, 50, shape="circle", color="f06292", label="")
    heart_sign = lay.sprite("heart", sign, pos=(930, 715), z=8)
    heart_sign.label("number", "0", pos=(125, 40), font_size=40, color=(120, 40, 60))
    heart_sign.sprite("sign", icon, pos=(45, 40))
    time_sign = lay.sprite("time", sign, pos=(1160, 715), z=8)
    time_sign.label("number", "60", pos=(80, 40), font_size=40, color=(60, 40, 20))
    time_sign.label("seconds", "s", pos=(150, 40), font_size=32, color=(60, 40, 20))


def build(pack):
    lay = pack.layout("game/json/p009_icecream.json")
    pictures(pack)
    # Anchored at its corner: the tutorial's shade takes its place and size.
    lay.sprite("bg", pack.picture(FOLDER + "bg.png", 1363, 768, color="fde7f0", label_at="top"), anchor=(0, 0),
               pos=(0, 0))
    lay.sprite("counter", pack.picture(FOLDER + "counter.png", 1363, 150, color="c48b9f", label=""),
               pos=(681.5, 75), z=1)
    lay.node("left", pos=(170, 40), z=3)
    lay.node("right", pos=(1190, 40), z=3)
    heart_base = heart(pack).base
    lay.skeleton("left_heart", heart_base, pos=(170, 430), z=9)
    lay.skeleton("right_heart", heart_base, pos=(1190, 430), z=9)
    counter_cone(pack, lay)
    trays(pack, lay)
    bottles(pack, lay)
    bin_and_signs(pack, lay)

    pack.particle("particles/head.plist", duration=0.6, color=(255, 240, 160), count=24, speed=100, size=20)
    pack.particle("particles/head02.plist", duration=0.6, color=(255, 180, 220), count=24, speed=100, size=20)
    # "love", "heartfly", "icon" and "magic" come with other descriptions.
    for n in (5, 6, 7, 14):
        sound(pack, "P009:%03d" % n, 1.0)
    for n in (8, 9, 10, 11, 12, 15, 16, 17, 19, 20):
        sound(pack, "P009:%03d" % n, 0.5)
    # Lengths as the other games that share these files have them.
    for key, seconds in (("Common:064", 0.5), ("Common:065", 0.5), ("Common:028", 1.0), ("Common:025", 1.0),
                         ("Common:024", 0.5), ("Common:006", 0.3), ("Common:005", 0.3)):
        sound(pack, key, seconds)
