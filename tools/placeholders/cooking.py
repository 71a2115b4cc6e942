"""The cooking games' layouts.

game/json/common_eat.json: the feeding scene that ends the cooking games.

A kitchen wall and a table; the eaters' places "pirra" (left), "pet",
"guest" and "dudu" (right, one of them is used), and the two plates
"food_1" and "food_2" (tags 124 and 125) on the table between them, within
reach of both mouths. One looping timeline sways the lamp over the table.

game/json/p007_bbq.json: the barbecue's skewering. The board "frame" at the
top holds the three slot pictures "icon001" ... "icon003" where full skewers
land; the skewers "stick001" ... "stick003" (tall and thin, their tip near
the top) stand in the middle of the lower half; the tip "tips001" with its
close button "cancle" plays a looping sway of a small skewer. The food
pieces "game/03_minigame/p007/food/001.png" ... "016.png" and their grilled
looks "..._s.png".

game/json/p007_bbq_002.json: the barbecue's grilling (fire, glow, shelf,
three skewer places with their seasoning marks, the shaker and the fan).

game/json/p007_bbq_003.json: the barbecue's plating. The plate "plate"
(700 x 500, left of the picker) holds the skewer places "stick001" ...
"stick003" lying across it, so the saved dish shows them, and the hidden
jam spot "jam" to their right. The plates "plate/001.png" ... "006.png"
are all 700 x 500 (the drop mask keeps the layer's size), of other shapes
and colours; jam and sticker pictures for the picker's items.

Also: the eating animation "aniEat" of the pets (pets.py) and the guests
(models.py), the particles and the eating sounds.
"""

FOLDER = "game/03_minigame/common_eat/"


EATING_SECONDS = {54: 0.6}


def sound(pack, key, seconds):
    """A sound key other descriptions may write too: their length wins."""
    for f in pack.tables.sound_files(key):
        if f in pack.sounds:
            seconds = pack.sounds[f]["seconds"]
    pack.sound(key, seconds=seconds)


BBQ = "game/03_minigame/p007/"
FOOD_COLOURS = ["e53935", "fb8c00", "fdd835", "7cb342", "43a047", "8d6e63", "d81b60", "f4511e",
                "c0ca33", "6d4c41", "ef6c00", "9ccc65", "ad1457", "ffb300", "558b2f", "bf360c"]
STICK = (36, 380)


def food(pack):
    for n, colour in enumerate(FOOD_COLOURS, start=1):
        pack.picture(BBQ + "food/%03d.png" % n, 90, 66, shape="rounded", color=colour, label="%d" % n)
        pack.picture(BBQ + "food/%03d_s.png" % n, 90, 66, shape="rounded", color="5d4037", alpha=150, label="")


def skewering(pack):
    lay = pack.layout("game/json/p007_bbq.json")
    lay.sprite("bg", pack.picture(BBQ + "bg.png", 1363, 768, color="ffe0b2", label_at="bottom"), pos=(681.5, 384))
    frame = lay.sprite("frame", pack.picture(BBQ + "frame.png", 700, 170, shape="rounded", color="8d6e63",
                                             label=""), pos=(681.5, 660), z=2)
    slot = pack.picture(BBQ + "icon.png", 150, 40, shape="rounded", color="d7ccc8", label="")
    for n, x in enumerate((150, 350, 550), start=1):
        frame.sprite("icon%03d" % n, slot, pos=(x, 85), rotation=-50)
    stick = pack.picture(BBQ + "stick.png", STICK[0], STICK[1], shape="polygon", color="c49a6c",
                         points=[(0.5, 1), (1, 0.94), (1, 0), (0, 0), (0, 0.94)])  # y up: the tip on top
    for n in range(1, 4):
        lay.sprite("stick%03d" % n, stick, pos=(681.5, 260), z=3)
    tips = lay.sprite("tips001", pack.picture(BBQ + "tips001.png", 640, 420, shape="rounded", color="fff8e1",
                                              label_at="top"), pos=(681.5, 384), z=5)
    tips.sprite("cancle", pack.picture(BBQ + "cancle.png", 70, 70, shape="circle", color="9e9e9e", label="x"),
                pos=(610, 390), z=1)
    small = tips.sprite("tip_stick", pack.picture(BBQ + "tip_stick.png", 24, 220, shape="rounded", color="c49a6c",
                                                  label=""), pos=(320, 180))
    tips.sprite("tip_food", BBQ + "food/001.png", pos=(320, 300))
    lay.timeline(60)
    lay.section("aniTip", 0, 60)
    lay.track(small, "rotation", [(0, 0), (15, 12), (45, -12), (60, 0)])
    pack.particle("particles/icon.plist", duration=0.6, color=(255, 240, 150), count=25, speed=100)  # same bytes as p004.py
    for key, seconds in (("P007:005", 1.0), ("P007:006", 0.5), ("P007:007", 0.3), ("P007:012", 0.5),
                         ("Common:012", 0.5), ("Common:popup", 0.3), ("Common:close", 0.3)):
        sound(pack, key, seconds)


def grilling(pack):
    lay = pack.layout("game/json/p007_bbq_002.json")
    lay.sprite("bg", pack.picture(BBQ + "bg_002.png", 1363, 768, color="ffe0b2", label_at="top"), pos=(681.5, 384))
    lay.sprite("fire", pack.picture(BBQ + "fire.png", 620, 150, shape="rounded", color="d84315", label=""),
               pos=(681.5, 130), z=1)
    lay.sprite("fire002", pack.picture(BBQ + "fire002.png", 620, 150, shape="rounded", color="ffca28",
                                       label="glow"), pos=(681.5, 130), z=2)
    lay.particle("smoke_particle", "particles/p007_smoke.plist", pos=(681.5, 200), z=3)
    lay.sprite("shelf", pack.picture(BBQ + "shelf.png", 700, 36, shape="rounded", color="616161", label=""),
               pos=(681.5, 225), z=4)
    for n, x in enumerate((481.5, 681.5, 881.5), start=1):
        lay.sprite("stick%03d" % n, BBQ + "stick.png", pos=(x, 440), z=5)
        lay.sprite("flavour_%d" % n, pack.picture(BBQ + "flavour.png", 100, 300, shape="rounded", color="6d4c41",
                                                   alpha=110, label=""), pos=(x, 480), z=6)
    shaker = lay.sprite("flavor", pack.picture(BBQ + "flavor.png", 80, 140, shape="rounded", color="eeeeee",
                                               label="salt"), pos=(1180, 480), z=8)
    shaker.particle("flavor_particle", "particles/p007_flavor.plist", pos=(40, 150), z=1)
    fan = lay.sprite("wind", pack.picture(BBQ + "wind.png", 180, 180, shape="circle", color="4fc3f7", label="fan"),
                     pos=(1180, 200), z=8)
    fan.particle("wind_particle", "particles/p007_wind.plist", pos=(90, 0), z=1)
    pack.particle("particles/p007_smoke.plist", duration=-1, color=(200, 200, 200), count=30, speed=40, size=40,
                  gravity=(0, 30))
    pack.particle("particles/p007_flavor.plist", duration=-1, color=(120, 90, 60), count=40, speed=60, size=8,
                  gravity=(0, -200))
    pack.particle("particles/p007_wind.plist", duration=-1, color=(220, 240, 255), count=30, speed=120, size=16)
    pack.particle("particles/stick.plist", duration=0.6, color=(255, 200, 120), count=30, speed=90)
    pack.particle("particles/magic003.plist", duration=1.0, color=(255, 230, 150), count=50, speed=150)
    for key, seconds in (("P007:008", 1.0), ("P007:010", 2.0), ("P007:011", 0.3), ("P007:013", 0.5),
                         ("Common:003", 0.5), ("Common:005", 0.3), ("Common:057", 1.0), ("Common:015", 0.5)):
        sound(pack, key, seconds)


PLATE = (700, 500)
PLATE_LOOKS = [("circle", "fafafa"), ("box", "b3e5fc"), ("circle", "ffe082"), ("rounded", "c8e6c9"),
               ("circle", "f8bbd0"), ("box", "d7ccc8")]
JAM_COLOURS = ["c62828", "6a1b9a", "ef6c00", "2e7d32", "f9a825", "4e342e", "ad1457"]
DECO_SHAPES = ["circle", "rounded", "box"]


def plating(pack):
    lay = pack.layout("game/json/p007_bbq_003.json")
    lay.sprite("bg", pack.picture(BBQ + "bg_003.png", 1363, 768, color="fff3e0", label_at="top"), pos=(681.5, 384))
    plates = [pack.picture(BBQ + "plate/%03d.png" % n, PLATE[0], PLATE[1], shape=s, color=c, label="")
              for n, (s, c) in enumerate(PLATE_LOOKS, start=1)]
    plate = lay.sprite("plate", plates[0], pos=(580, 370), z=1)
    for n, y in enumerate((130, 250, 370), start=1):
        plate.sprite("stick%03d" % n, BBQ + "stick.png", pos=(300, y), rotation=90, z=1)
    plate.sprite("jam", pack.picture(BBQ + "jam_spot.png", 120, 120, shape="circle", color="e57373", label=""),
                 pos=(570, 250), z=2)
    for n, colour in enumerate(JAM_COLOURS, start=1):
        pack.picture(BBQ + "jam/%03d.png" % n, 150, 110, shape="circle", color=colour, alpha=220, label="")
    for n in range(1, 14):
        pack.picture(BBQ + "deco/%03d.png" % n, 70, 70, shape=DECO_SHAPES[n % 3],
                     color=FOOD_COLOURS[(n * 5) % 16], label="%d" % n)
    # "particles/deco002.plist" ... "deco004.plist" come with the hot-chocolate stall's description.
    pack.particle("particles/bubble.plist", duration=0.8, color=(200, 240, 255), count=40, speed=120, size=24)
    for key, seconds in (("Common:040", 0.5), ("Common:014", 0.5), ("Common:button", 0.3),
                         ("Common:015", 0.5)):
        sound(pack, key, seconds)


def build(pack):
    food(pack)
    skewering(pack)
    grilling(pack)
    plating(pack)
    lay = pack.layout("game/json/common_eat.json")
    lay.sprite("bg", pack.picture(FOLDER + "bg.png", 1363, 768, color="fbe3c0", label_at="top"), pos=(681.5, 384))
    lay.sprite("table", pack.picture(FOLDER + "table.png", 700, 180, shape="rounded", color="a8743f", label=""),
               pos=(681.5, 150), z=3)
    lamp = lay.sprite("lamp", pack.picture(FOLDER + "lamp.png", 120, 90, shape="circle", color="ffe27a", label=""),
                      pos=(681.5, 690), z=1)
    plate = pack.picture(FOLDER + "plate.png", 180, 110, shape="circle", color="ffffff", label="plate")
    lay.node("pirra", pos=(330, 60), scale=0.7, z=2)
    lay.node("pet", pos=(1030, 120), z=2)
    lay.node("guest", pos=(1030, 60), scale=0.7, z=2)
    lay.node("dudu", pos=(1030, 60), scale=0.7, z=2)
    lay.sprite("food_1", plate, pos=(580, 260), tag=124, z=4)
    lay.sprite("food_2", plate, pos=(790, 260), tag=125, z=4)
    lay.timeline(120)
    lay.section("aniIdle", 0, 120)
    lay.track(lamp, "rotation", [(0, 0), (30, 6), (90, -6), (120, 0)])

    pack.particle("particles/character.plist", duration=0.8, color=(255, 240, 160), count=40, speed=140, size=24)
    for key, seconds in (("Common:040", 0.5), ("Common:014", 0.5), ("Common:058", 0.3), ("Common:015", 0.5),
                         ("Common:005", 0.3), ("P009:009", 0.5)):
        sound(pack, key, seconds)
    # The eating voices; some files are other scenes' voices too, at their lengths.
    for n in list(range(47, 56)) + [28]:
        sound(pack, "Common:%03d" % n, EATING_SECONDS.get(n, 1.0))
