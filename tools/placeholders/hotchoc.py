"""The hot-chocolate stall: three layouts, the milk, bowl and cream
skeletons, and the pictures, particles and sounds of its three steps.

"game/json/p011_chocolate.json" (step 1, cutting): the board "caiban"; the
sugar bar "sugar" with its four segments "sugar001" ... "sugar004"; the knife
"knife", the arrows "arrow" and "bigarrow"; the sugar plate
"sugar_cut_plate" with the cut sugar on it; the layer "chocoall" holding, in
this order, the chocolate plate "choco_cut_plate", the chocolate board
"choco_caiban" with the eight pieces "choco001" ... "choco008" (piece n on
the top row, n + 4 below it), "choco_REF" with the eight places the pieces
take after the cross cut, the cut block "choco_caiban_finish" and three
plates "choco_plate001" ... "choco_plate003", each with its bar layer as its
first child. The shadows stand at the root under "<key>_shadow".

"game/json/p011_chocolate_002.json" (step 2, milk and stirring): the milk
carton skeleton "milk" ("aniMilk01" ... "aniMilk03"), the two plates
"choco_cut_plate" and "sugar_cut_plate" whose children land on the
"<child key>_0" sprites of "foodlayer" inside "bigbowl" (with "mixBowl" and
"mixmask"), the stirring bowl "bowlskeleton", the stirring area
"sticklayer", the hands "handlayer" and the progress bar "bar" in
"cookiebar".

"game/json/p011_chocolate_003.json" (step 3, pouring and decorating): the
bowl skeleton "bowl", the pour area "touchlayer", and "chocolayer" holding
"shadow", "cup", "chocolate", "front" and the cream skeleton "cream".

Skeleton durations are round so the timings can be checked: aniMilk01 and
aniMilk02 1 s, aniMilk03 0.5 s; aniInsert 1 s, aniWork 1 s, aniPull1 1 s,
aniPull2 1 s, aniPull3 0.5 s; the creams' aniClick 0.5 s.
"""

FOLDER = "game/03_minigame/p011/"
KINDS = ["A", "B", "C"]
KIND_COLOURS = {"A": "8d5a3b", "B": "f2a6c4", "C": "f2b36b"}
SKINS = [("fense", "f2a6c4"), ("lanse", "8fb8f2"), ("chengse", "f2b36b")]
BOWL_BASE = "game/skeleton/p011/bowl/bowl"
MILK_BASE = "game/skeleton/p011/milk/milk"
CREAM_BASE = "game/skeleton/p011/cream/cream%02d"
CUPS = 6
CREAMS = 6
STICKERS = 11
SUGAR_PIECE = (80, 120)
CHOCO_PIECE = (80, 80)


def sound(pack, key, seconds):
    """A sound key other descriptions may write too: their length wins."""
    for f in pack.tables.sound_files(key):
        if f in pack.sounds:
            seconds = pack.sounds[f]["seconds"]
    pack.sound(key, seconds=seconds)


def shadow(pack, lay, key, pos, width):
    pic = pack.picture(FOLDER + "shadow_%d.png" % width, width, 30, shape="circle", color="5d4037", label="")
    lay.sprite(key + "_shadow", pic, pos=pos, z=1, alpha=120)


def cutting(pack):
    lay = pack.layout("game/json/p011_chocolate.json")
    lay.sprite("bg", pack.picture(FOLDER + "bg_001.png", 1363, 768, color="fde7c8", label_at="top"), pos=(681.5, 384))
    lay.sprite("caiban", pack.picture(FOLDER + "caiban.png", 520, 300, shape="rounded", color="c8955c"),
               pos=(560, 330), z=2)
    shadow(pack, lay, "knife", (1050, 190), 120)
    shadow(pack, lay, "sugar_cut_plate", (1000, 170), 300)
    shadow(pack, lay, "choco_cut_plate", (1000, 170), 300)
    for n in range(1, 4):
        shadow(pack, lay, "choco_plate%03d" % n, (200 + 330 * n, 555), 220)

    sugar = lay.panel("sugar", size=(320, 120), anchor=(0.5, 0.5), pos=(560, 330), z=3)
    segment = pack.picture(FOLDER + "sugar.png", SUGAR_PIECE[0], SUGAR_PIECE[1], color="ffffff", label="sugar")
    for n in range(1, 5):
        sugar.sprite("sugar%03d" % n, segment, pos=(40 + 80 * (n - 1), 60))

    plate = pack.picture(FOLDER + "plate.png", 300, 180, shape="circle", color="e0f2f1", label="plate")
    sugar_plate = lay.sprite("sugar_cut_plate", plate, pos=(1000, 250), z=3)
    small_sugar = pack.picture(FOLDER + "sugar_s.png", 50, 70, color="ffffff", label="")
    for n in range(1, 5):
        sugar_plate.sprite("sugar_on_plate_%d" % n, small_sugar, pos=(75 + 50 * (n - 1), 90))

    choco = lay.panel("chocoall", size=(1363, 768), pos=(0, 0), z=4)
    choco_plate = choco.sprite("choco_cut_plate", plate, pos=(1000, 250))
    pieces = {k: pack.picture(FOLDER + "choco%s001.png" % k, CHOCO_PIECE[0], CHOCO_PIECE[1],
                              color=KIND_COLOURS[k], label=k) for k in KINDS}
    small = pack.picture(FOLDER + "choco_s.png", 50, 50, color="8d5a3b", label="")
    for n in range(1, 5):
        choco_plate.sprite("choco_on_plate_%d" % n, small, pos=(75 + 50 * (n - 1), 90))
    board = choco.panel("choco_caiban", size=(320, 160), anchor=(0.5, 0.5), pos=(560, 330), z=1)
    for n in range(1, 9):
        column, row = (n - 1) % 4, (n - 1) // 4
        board.sprite("choco%03d" % n, pieces["A"], pos=(40 + 80 * column, 120 - 80 * row))
    ref = choco.panel("choco_REF", size=(320, 160), anchor=(0.5, 0.5), pos=(560, 330), z=2)
    for n in range(1, 9):
        column, row = (n - 1) % 4, (n - 1) // 4
        ref.node("ref%03d" % n, pos=(10 + 90 * column, 140 - 120 * row), rotation=-90 + 6 * (column - 1.5))
    finish = choco.panel("choco_caiban_finish", size=(320, 160), anchor=(0.5, 0.5), pos=(560, 330), z=3)
    for n in range(1, 9):
        column, row = (n - 1) % 4, (n - 1) // 4
        finish.sprite("finish%03d" % n, pieces["A"], pos=(40 + 84 * column, 120 - 84 * row))
    for n, kind in enumerate(KINDS, start=1):
        plate_n = choco.sprite("choco_plate%03d" % n, pack.picture(FOLDER + "choco_plate.png", 220, 140,
                                                                   shape="circle", color="fff8e1", label=""),
                               pos=(200 + 330 * n, 640), z=4)
        bar = plate_n.panel("choco_bar_%d" % n, size=(160, 70), pos=(30, 35))
        bar.sprite("choco_bar_pic_%d" % n, pack.picture(FOLDER + "bar_%s.png" % kind, 160, 70, shape="rounded",
                                                        color=KIND_COLOURS[kind], label="bar " + kind),
                   pos=(80, 35))

    knife = pack.picture(FOLDER + "knife.png", 70, 300, shape="polygon", color="b0bec5",
                         points=[(0.3, 0), (0.7, 0), (0.7, 0.3), (1, 0.35), (0.9, 1), (0.1, 1), (0, 0.35), (0.3, 0.3)])
    lay.sprite("knife", knife, pos=(1050, 360), z=6)
    lay.sprite("arrow", pack.picture(FOLDER + "arrow.png", 60, 80, shape="polygon", color="e53935",
                                     points=[(0.5, 0), (1, 0.5), (0.7, 0.5), (0.7, 1), (0.3, 1), (0.3, 0.5), (0, 0.5)]),
               pos=(680, 540), z=7)
    lay.sprite("bigarrow", pack.picture(FOLDER + "bigarrow.png", 140, 90, shape="rounded", color="e53935",
                                        label="cut across"), pos=(560, 560), z=7)


def bowl_skeleton(pack):
    sk = pack.skeleton(BOWL_BASE, pages=["bowl.png"], page_width=512, size=(360, 300))
    sk.bone("bowl", y=110)
    sk.bone("wand", parent="bowl", x=40, y=120)
    for skin, colour in SKINS:
        sk.region("bowl_" + skin, 340, 200, shape="circle", color=colour, label=skin)
    sk.region("wand", 24, 200, shape="rounded", color="a1887f", label="")
    sk.slot("bowl", "bowl", attachment="bowl")
    sk.slot("wand", "wand", attachment="wand")
    for skin, _ in SKINS:
        sk.attach("bowl", "bowl", region="bowl_" + skin, skin=skin)
    sk.attach("wand", "wand")
    sk.animation("aniIdle", 1.0, bones=pack.bob("bowl", 0, 6, 1.0))
    sk.animation("aniInsert", 1.0, bones=pack.grow("wand", 0.2, 1.0, 1.0))
    sk.animation("aniWork", 1.0, bones=pack.swing("wand", 25, 1.0, times=2))
    sk.animation("aniPull1", 1.0, bones=pack.swing("bowl", 30, 1.0))
    sk.animation("aniPull2", 1.0, bones=pack.swing("bowl", 45, 1.0))
    sk.animation("aniPull3", 0.5, bones=pack.swing("bowl", 15, 0.5))


def milk_skeleton(pack):
    sk = pack.skeleton(MILK_BASE, pages=["milk.png"], page_width=256, size=(140, 240))
    sk.bone("carton", y=110)
    sk.region("carton", 120, 220, shape="rounded", color="e3f2fd", label="milk")
    sk.slot("carton", "carton", attachment="carton")
    sk.attach("carton", "carton")
    sk.animation("aniMilk01", 1.0, bones=pack.swing("carton", -40, 1.0))
    sk.animation("aniMilk02", 1.0, bones=pack.swing("carton", -90, 1.0))
    sk.animation("aniMilk03", 0.5, bones=pack.swing("carton", -20, 0.5))


def mixing(pack):
    lay = pack.layout("game/json/p011_chocolate_002.json")
    lay.sprite("bg", pack.picture(FOLDER + "bg_002.png", 1363, 768, color="fff0d6", label_at="top"), pos=(681.5, 384))
    lay.skeleton("milk", MILK_BASE, pos=(220, 330), z=5)
    shadow(pack, lay, "milk", (220, 320), 140)
    plate = pack.picture(FOLDER + "plate_002.png", 240, 140, shape="circle", color="e0f2f1", label="")
    small = pack.picture(FOLDER + "choco_s.png", 50, 50, color="8d5a3b", label="")
    small_sugar = pack.picture(FOLDER + "sugar_s.png", 50, 70, color="ffffff", label="")
    choco = lay.sprite("choco_cut_plate", plate, pos=(220, 150), z=5)
    for n in range(1, 5):
        choco.sprite("chococut%03d" % n, small, pos=(45 + 50 * (n - 1), 70))
    shadow(pack, lay, "choco_cut_plate", (220, 90), 240)
    sugar = lay.sprite("sugar_cut_plate", plate, pos=(1130, 200), z=5)
    for n in range(1, 4):
        sugar.sprite("sugarcut%03d" % n, small_sugar, pos=(70 + 50 * (n - 1), 70))
    shadow(pack, lay, "sugar_cut_plate", (1130, 140), 240)

    big = lay.panel("bigbowl", size=(500, 360), pos=(431.5, 100), z=2)
    big.sprite("mixBowl", pack.picture(FOLDER + "mixbowl.png", 420, 260, shape="circle", color="b0bec5"),
               pos=(250, 150))
    food = big.panel("foodlayer", size=(500, 360), pos=(0, 0), z=1)
    food.sprite("milk_0", pack.picture(FOLDER + "milk_0.png", 300, 110, shape="circle", color="fafafa", label="milk"),
                pos=(250, 170))
    for n in range(1, 5):
        food.sprite("chococut%03d_0" % n, small, pos=(160 + 55 * (n - 1), 190), rotation=10 * n, z=1)
    for n in range(1, 4):
        food.sprite("sugarcut%03d_0" % n, small_sugar, pos=(190 + 60 * (n - 1), 140), scale=0.8, z=1)
    for kind in KINDS:
        pack.picture(FOLDER + "mix/choco%smix001.png" % kind, 320, 140, shape="circle", color=KIND_COLOURS[kind],
                     label="mix " + kind)
    big.sprite("mixmask", FOLDER + "mix/chocoAmix001.png", pos=(250, 170), z=3)
    lay.skeleton("bowlskeleton", BOWL_BASE, pos=(681.5, 150), z=3)
    lay.panel("sticklayer", size=(420, 320), pos=(471.5, 120), z=6)
    hands = lay.panel("handlayer", size=(1363, 768), pos=(0, 0), z=7)
    hand = pack.picture(FOLDER + "hand.png", 80, 90, shape="rounded", color="ffccbc", label="hand")
    hands.sprite("hand_1", hand, pos=(520, 420))
    hands.sprite("hand_2", hand, pos=(840, 420))
    bar = lay.panel("cookiebar", size=(90, 420), pos=(1180, 180), z=6)
    bar.sprite("bar_bg", pack.picture(FOLDER + "bar_bg.png", 90, 420, shape="rounded", color="d7ccc8", label=""),
               pos=(45, 210))
    bar.sprite("bar", pack.picture(FOLDER + "bar.png", 60, 380, shape="rounded", color="6d4c41", label="bar"),
               pos=(45, 210), z=1)


def decorating(pack):
    lay = pack.layout("game/json/p011_chocolate_003.json")
    lay.sprite("bg", pack.picture(FOLDER + "bg_003.png", 1363, 768, color="fce4ec", label_at="top"), pos=(681.5, 384))
    for n in range(1, CUPS + 1):
        colour = ["ef9a9a", "90caf9", "a5d6a7", "fff59d", "ce93d8", "ffcc80"][n - 1]
        pack.picture(FOLDER + "cup/%03d.png" % n, 300, 260, shape="rounded", color=colour, label="cup %d" % n)
        pack.picture(FOLDER + "cup/%03d_s.png" % n, 300, 110, shape="rounded", color=colour, label="front %d" % n)
        pack.picture(FOLDER + "cup/%03d_y.png" % n, 320, 60, shape="circle", color="795548", label="")
    for kind in KINDS:
        pack.picture(FOLDER + "choco%sbowl.png" % kind, 260, 80, shape="circle", color=KIND_COLOURS[kind],
                     label="drink " + kind)
    for n in range(1, STICKERS + 1):
        pack.picture(FOLDER + "deco/%03d.png" % n, 60, 60, shape="circle", label="%d" % n)
    layer = lay.panel("chocolayer", size=(500, 560), pos=(181.5, 60), z=2)
    layer.sprite("shadow", FOLDER + "cup/001_y.png", pos=(250, 40))
    layer.sprite("cup", FOLDER + "cup/001.png", pos=(250, 170), z=1)
    layer.sprite("chocolate", FOLDER + "chocoAbowl.png", pos=(250, 270), z=2)
    layer.sprite("front", FOLDER + "cup/001_s.png", pos=(250, 95), z=3)
    layer.skeleton("cream", CREAM_BASE % 1, pos=(250, 300), z=4)
    lay.panel("touchlayer", size=(380, 320), pos=(241.5, 140), z=3)
    lay.skeleton("bowl", BOWL_BASE, pos=(1000, 400), z=5)
    for n in range(1, CREAMS + 1):
        sk = pack.skeleton(CREAM_BASE % n, pages=["cream%02d.png" % n], page_width=256, size=(220, 140))
        sk.bone("top", y=60)
        sk.region("cream", 220, 120, shape="circle", color=["fff8e1", "f8bbd0", "dcedc8", "ffe0b2", "e1bee7",
                                                             "b3e5fc"][n - 1], label="cream %d" % n)
        sk.slot("cream", "top", attachment="cream")
        sk.attach("cream", "cream")
        sk.animation("aniClick", 0.5, bones=pack.grow("top", 0.3, 1.0, 0.5, overshoot=1.1))


def build(pack):
    cutting(pack)
    bowl_skeleton(pack)
    milk_skeleton(pack)
    mixing(pack)
    decorating(pack)
    pack.particle("particles/yellowstar.plist", duration=1.5, color=(255, 230, 60), count=60, speed=220)
    for n in range(1, 7):
        pack.particle("particles/deco%03d.plist" % n, duration=0.8, color=(120 + 20 * n, 200, 255 - 20 * n),
                      count=30, speed=120)
    # The spoken prompts last 1 s, the effects half a second.
    for n in list(range(5, 15)) + [16, 18, 19, 20]:
        sound(pack, "P011:%03d" % n, 1.0 if n in (5, 6, 7, 8, 18) else 0.5)
    sound(pack, "Common:064", 0.5)
