"""The panini kitchen's four steps.

game/json/p010_panini.json (oil, bacon and egg): two pots "guo001" and
"guo002" on a stove, each holding its oil area "oil00N" (the bottle's drop
zone), its oil "oil_N" and boiling oil "oilboiling_N" (skeletons), and the
hidden foods "baconlayer_N" (two bacon slices with "_cooked" pictures) and
"egg_N" (the foods' drop zone). Under each pot its knob "off00N" with the
arrow "arrow00N" beside it. The oil bottle "bottle" with its pouring
skeleton "bottle_skeleten" waits at the right; the hand "hand" holds the
bacon dish "bacondish", the bacon "baconlayer" and the egg "eggskeleton".

game/json/p010_panini_002.json (fillings and sauce): the lower bread "down"
holding the fillings' places "dishlayer001_json", "egg_json" and
"dishlayer003_json"; the sauce "jam" and the upper bread "up" over it; the
dishes "dish001" ... "dish003" at the right, each with its filling
("dishlayer001", "egg", "dishlayer003"); the sauce bottle "bottle" and the
hint sign "tips".

game/json/p010_panini_003.json (the press): the press "machine" (a
skeleton with the slot "open", "aniClose" 1 s and "aniWork" 2 s), its
switch "machine_off" with a particle system as its first child, and the bar
frame "cookiebar" with its fill picture "bar".

game/json/p010_panini_004.json (decorating): the pressed panini
"cookedlayer" (600 x 400, rounded, so its corners take no decoration) with
its picture "cooked".

Also (the sparkles "particles/magic.plist" are checked in by hand): the decorations 001 ... 012 (their icons come from pickers.py), the
switch's pressed picture "machine002.png", the particles and the sounds of
the four steps.
"""

FOLDER = "game/03_minigame/p010/"
SKELETONS = "game/skeleton/p010/"
POTS = [(450, 220), (910, 220)]  # pot centres; the knobs stand below them
POT = (320, 210)


def sound(pack, key, seconds):
    """A sound key other descriptions may write too: their length wins."""
    for f in pack.tables.sound_files(key):
        if f in pack.sounds:
            seconds = pack.sounds[f]["seconds"]
    pack.sound(key, seconds=seconds)


def simple_skeleton(pack, base, w, h, color, label, animations):
    """A skeleton of one bone showing one picture, with animations given as
    (name, seconds, bone motion)."""
    sk = pack.skeleton(base, pages=[base.rsplit("/", 1)[-1] + ".png"], page_width=512, size=(w, h))
    sk.bone("body", y=h / 2)
    sk.region("body", w, h, shape="rounded", color=color, label=label)
    sk.slot("body", "body", attachment="body")
    sk.attach("body", "body")
    for name, seconds, bones in animations:
        sk.animation(name, seconds, bones=bones)
    return sk


def step1(pack):
    lay = pack.layout("game/json/p010_panini.json")
    lay.sprite("bg", pack.picture(FOLDER + "bg.png", 1363, 768, color="fdebd0", label_at="top"), pos=(681.5, 384))
    lay.sprite("stove", pack.picture(FOLDER + "stove.png", 1000, 150, shape="rounded", color="9e9e9e", label=""),
               pos=(680, 75), z=1)
    pot = pack.picture(FOLDER + "guo.png", POT[0], POT[1], shape="rounded", color="546e7a")
    egg = pack.picture(FOLDER + "egg.png", 140, 100, shape="circle", color="fff8e1")
    pack.picture(FOLDER + "egg_cooked.png", 140, 100, shape="circle", color="ffca28", label="egg cooked")
    bacon = [pack.picture(FOLDER + "bacon%03d.png" % n, 150, 40, shape="rounded", color="f48fb1") for n in (1, 2)]
    for n in (1, 2):
        pack.picture(FOLDER + "bacon%03d_cooked.png" % n, 150, 40, shape="rounded", color="a1532e",
                     label="bacon cooked")
    knob = pack.picture(FOLDER + "off.png", 80, 80, shape="circle", color="424242", label="off")
    arrow = pack.picture(FOLDER + "arrow.png", 60, 60, shape="polygon", color="ff7043",
                         points=[(0, 0.3), (0.6, 0.3), (0.6, 0), (1, 0.5), (0.6, 1), (0.6, 0.7), (0, 0.7)])
    oil = "%soil/oil" % SKELETONS
    simple_skeleton(pack, oil, 200, 50, "ffd54f", "oil",
                    [("aniOil", 1.1, pack.pulse("body", 1.1, 1.2, 1.1))])
    boiling = "%soil/oilboiling" % SKELETONS
    simple_skeleton(pack, boiling, 200, 50, "ffb300", "boiling",
                    [("aniIdle", 0.6, pack.pulse("body", 1.05, 1.2, 0.6))])
    for n, (x, y) in enumerate(POTS, start=1):
        guo = lay.sprite("guo%03d" % n, pot, pos=(x, y), z=2)
        guo.panel("oil%03d" % n, size=(220, 120), pos=(50, 50))
        guo.skeleton("oil_%d" % n, oil, pos=(160, 90), z=1)
        guo.skeleton("oilboiling_%d" % n, boiling, pos=(160, 90), z=2, visible=False)
        food = guo.panel("baconlayer_%d" % n, size=(160, 90), anchor=(0.5, 0.5), pos=(160, 115), z=3)
        food.sprite("bacon_%d_1" % n, bacon[0], pos=(80, 60))
        food.sprite("bacon_%d_2" % n, bacon[1], pos=(80, 30))
        guo.sprite("egg_%d" % n, egg, pos=(160, 115), z=4)
        lay.sprite("off%03d" % n, knob, pos=(x, 70), z=3)
        lay.sprite("arrow%03d" % n, arrow, pos=(x + 80, 70), z=3)
    # The bottle: its origin is its middle, the point that pours.
    bottle = lay.panel("bottle", size=(120, 260), anchor=(0.5, 0.5), pos=(1180, 450), z=4)
    pour = "%sbottle/bottle" % SKELETONS
    simple_skeleton(pack, pour, 100, 240, "fff176", "oil bottle",
                    [("aniOil", 1.1, {"body": {"rotate": [(0, 0), (0.3, 100), (0.8, 100), (1.1, 0)]}})])
    bottle.skeleton("bottle_skeleten", pour, pos=(60, 10))
    hand = lay.sprite("hand", pack.picture(FOLDER + "hand.png", 420, 240, shape="rounded", color="ffe0b2"),
                      pos=(1130, 590), z=5)
    hand.sprite("bacondish", pack.picture(FOLDER + "bacondish.png", 200, 120, shape="circle", color="ffffff",
                                          label="dish"), pos=(120, 110))
    raw = hand.panel("baconlayer", size=(160, 90), anchor=(0.5, 0.5), pos=(120, 115), z=1)
    raw.sprite("bacon_1", bacon[0], pos=(80, 60))
    raw.sprite("bacon_2", bacon[1], pos=(80, 30))
    shell = "%segg/egg" % SKELETONS
    simple_skeleton(pack, shell, 90, 110, "fffde7", "egg",
                    [("aniEgg", 1.0, {"body": {"translate": [(0, 0, 0), (0.6, 0, -300), (1.0, 0, -300)],
                                               "scale": [(0, 1, 1), (0.6, 1, 1), (1.0, 1.4, 0.6)]}})])
    hand.skeleton("eggskeleton", shell, pos=(320, 60), z=2)
    pack.particle("particles/paninismoke.plist", duration=-1, color=(230, 230, 230), count=30, speed=60,
                  size=40, gravity=(0, 40), area=(80, 10), additive=False)


def step2(pack):
    lay = pack.layout("game/json/p010_panini_002.json")
    lay.sprite("bg", pack.picture(FOLDER + "bg002.png", 1363, 768, color="fce4ec", label_at="top"), pos=(681.5, 384))
    down = lay.sprite("down", pack.picture(FOLDER + "down.png", 560, 320, shape="rounded", color="e6b877",
                                           label="bread"), pos=(560, 340), z=1)
    fillings = [
        ("dishlayer001", "ham", "f48fb1", (200, 110)),
        ("egg", "egg002", "fff59d", (150, 110)),
        ("dishlayer003", "lettuce", "9ccc65", (220, 90)),
    ]
    for key, picture, colour, (w, h) in fillings:
        down.sprite(key + "_json", pack.picture(FOLDER + picture + "_on.png", w, h, shape="rounded", color=colour,
                                                label=picture), pos=(280, 160))
    lay.sprite("jam", pack.picture(FOLDER + "jam.png", 480, 240, shape="rounded", color="c62828", label="sauce"),
               pos=(560, 350), z=2)
    lay.sprite("up", pack.picture(FOLDER + "up.png", 560, 320, shape="rounded", color="d7a35f", label="top bread"),
               pos=(560, 350), z=3)
    dish = pack.picture(FOLDER + "dish.png", 240, 170, shape="circle", color="ffffff", label="")
    for n, (key, picture, colour, (w, h)) in enumerate(fillings, start=1):
        holder = lay.sprite("dish%03d" % n, dish, pos=(1170, 830 - 210 * n), z=4)
        food = pack.picture(FOLDER + picture + ".png", w, h, shape="rounded", color=colour, label=picture)
        if key.startswith("dishlayer"):
            layer = holder.panel(key, size=(w, h), anchor=(0.5, 0.5), pos=(120, 90))
            layer.sprite(picture, food, pos=(w / 2, h / 2))
        else:
            holder.sprite(key, food, pos=(120, 90))
    lay.sprite("bottle", pack.picture(FOLDER + "sauce.png", 100, 260, shape="rounded", color="e53935",
                                      label="sauce"), pos=(170, 450), z=5)
    lay.sprite("tips", pack.picture(FOLDER + "tips.png", 300, 80, shape="rounded", color="fff176",
                                    label="Put it on!"), pos=(560, 650), z=6, visible=False)
    pack.particle("particles/jam.plist", duration=-1, color=(200, 30, 30), count=40, speed=120, size=18,
                  gravity=(0, -300), area=(4, 4), additive=False)


def step3(pack):
    lay = pack.layout("game/json/p010_panini_003.json")
    lay.sprite("bg", pack.picture(FOLDER + "bg003.png", 1363, 768, color="e3f2fd", label_at="top"), pos=(681.5, 384))
    base = "%smachine/machine" % SKELETONS
    sk = pack.skeleton(base, pages=["machine.png"], page_width=1024, size=(560, 420))
    sk.bone("base", y=100)
    sk.bone("lid", parent="base", x=-260, y=60)
    sk.region("base", 560, 200, shape="rounded", color="78909c", label="press")
    sk.region("sandwich", 360, 80, shape="rounded", color="d7a35f", label="panini")
    sk.region("lid", 560, 120, shape="rounded", color="90a4ae", label="lid")
    sk.region("open", 300, 60, shape="rounded", color="ffeb3b", label="open")
    for slot, bone in (("base", "base"), ("sandwich", "base"), ("lid", "lid"), ("open", "lid")):
        sk.slot(slot, bone, attachment=slot)
    sk.attach("base", "base")
    sk.attach("sandwich", "sandwich", y=120)
    sk.attach("lid", "lid", x=280, y=200)
    sk.attach("open", "open", x=280, y=290)
    sk.animation("aniClose", 1.0, bones={"lid": {"rotate": [(0, 40), (1.0, 0)]}})
    sk.animation("aniWork", 2.0, bones=pack.pulse("base", 1.02, 0.97, 2.0))
    lay.skeleton("machine", base, pos=(600, 200), z=1)
    switch = lay.sprite("machine_off", pack.picture(FOLDER + "machine001.png", 110, 110, shape="circle",
                                                    color="e53935", label="on"), pos=(1000, 170), z=2)
    pack.picture(FOLDER + "machine002.png", 110, 110, shape="circle", color="43a047", label="pressed")
    switch.particle("spark", pack.particle("particles/p010_switch.plist", duration=-1, color=(255, 235, 120),
                                           count=20, speed=60), pos=(55, 55))
    bar = lay.panel("cookiebar", size=(80, 340), pos=(1150, 200), z=3)
    bar.sprite("bar_bg", pack.picture(FOLDER + "cookiebar.png", 80, 340, shape="rounded", color="5d4037",
                                      label=""), pos=(40, 170))
    bar.sprite("bar", pack.picture(FOLDER + "bar.png", 50, 300, shape="rounded", color="ffb300", label=""),
               pos=(40, 170), z=1)


def step4(pack):
    lay = pack.layout("game/json/p010_panini_004.json")
    lay.sprite("bg", pack.picture(FOLDER + "bg004.png", 1363, 768, color="f1f8e9", label_at="top"), pos=(681.5, 384))
    panini = lay.panel("cookedlayer", size=(600, 400), anchor=(0.5, 0.5), pos=(600, 384), z=1)
    panini.sprite("cooked", pack.picture(FOLDER + "cooked.png", 600, 400, shape="rounded", color="c68642",
                                         label="panini"), pos=(300, 200))
    for n in range(1, 13):
        pack.picture(FOLDER + "deco/%03d.png" % n, 70, 70, shape="circle", color=pack.colour_for("deco%d" % n),
                     label="%d" % n)
    # "particles/deco001.plist" to "deco006.plist" are the hot-chocolate stall's too: declared there.


def build(pack):
    step1(pack)
    step2(pack)
    step3(pack)
    step4(pack)
    # "particles/yellowstar.plist" is declared with the hot-chocolate stall's.
    pack.particle("particles/complete.plist", duration=1.5, color=(255, 240, 120), count=60, speed=200)
    for n in list(range(5, 20)) + list(range(21, 26)):
        sound(pack, "P010:%03d" % n, 1.0 if n <= 8 else (2.0 if n in (17, 24) else 0.5))
    for key, seconds in (("Common:003", 0.5), ("Common:005", 0.3), ("Common:006", 0.3), ("Common:015", 0.5),
                         ("Common:057", 1.0), ("Common:064", 0.3), ("Common:button", 0.3), ("P009:016", 0.5),
                         ("P011:009", 0.5)):
        sound(pack, key, seconds)
