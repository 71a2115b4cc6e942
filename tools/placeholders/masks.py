"""The mask game: "game/json/p006_mask_menu.json" (the choice menu),
"game/json/p006_mask.json" (mask making) and "game/json/p006_mask_show.json"
(the show).

The menu holds the six masks "001" ... "006" in two rows of three over a
background; each mask picture is an ellipse with its number on it.

Mask making: the mask picture "tipline" (a 500 x 360 ellipse, the outlined
mask line002) left of the middle with the guide line "line" (line001, a
frame) over it and the area "touchlayer" on it; the four paper pieces
"paper001" ... "paper004" on its left, right, top and bottom edges; the pen
"pen", the scissors "cut" (skeleton with "aniCut") and the clean tool
"clean" at their resting places between the mask and the picker. Every mask
n has line001 ... line003 (line003 is the dark frame the pen reveals), the
three colour styles and five patterns of the mask's size; the five pattern
pens and nine stickers are shared.

The show: the place "pirra" of the title character (its scale is every
character's) over a stage background.
"""

GAME = "game/03_minigame/p006/"
MENU_SLOTS = [(330, 530), (681.5, 530), (1033, 530), (330, 240), (681.5, 240), (1033, 240)]
MASK_COLOURS = ["f29bb8", "f5b971", "8fd3c7", "f7d774", "a5c8f2", "c9a3f0"]


def menu(pack):
    bg = pack.picture(GAME + "menu_bg.png", 1363, 768, color="f6e7d0", label="p006 masks", label_at="top")
    lay = pack.layout("game/json/p006_mask_menu.json")
    lay.sprite("bg", bg, pos=(681.5, 384))
    for n, (pos, colour) in enumerate(zip(MENU_SLOTS, MASK_COLOURS), start=1):
        picture = pack.picture(GAME + "menu/%03d.png" % n, 280, 200, shape="circle", color=colour,
                               label="mask %d" % n)
        lay.sprite("%03d" % n, picture, pos=pos, z=1)


MASK = (470, 400)
MASK_SIZE = (500, 360)
STYLE_COLOURS = ["f48fb1", "81d4fa", "c5e1a5"]
PATTERN_COLOURS = ["ff7043", "ab47bc", "26a69a", "ffca28", "5c6bc0"]


def mask_pictures(pack, n, colour):
    w, h = MASK_SIZE
    folder = GAME + "%03d/" % n
    pack.picture(folder + "line001.png", w, h, shape="outline", color="bdbdbd", label="trace %d" % n, border=14)
    pack.picture(folder + "line002.png", w, h, shape="circle", color=colour, label="mask %d" % n)
    pack.picture(folder + "line003.png", w, h, shape="outline", color="424242", label="", border=14)
    for k, style in enumerate(STYLE_COLOURS, start=1):
        pack.picture(folder + "style%03d.png" % k, w, h, shape="circle", color=style, label="style %d" % k)
    for k, pattern in enumerate(PATTERN_COLOURS, start=1):
        pack.picture(GAME + "pattern/%03d/%03d.png" % (n, k), w, h, color=pattern, label="pattern %d" % k,
                     sectors=0)


def scissors(pack):
    base = "game/skeleton/p006/cut/cut"
    sk = pack.skeleton(base, pages=["cut.png"], page_width=256, size=(150, 110))
    sk.bone("blade", y=55)
    sk.region("blade", 140, 100, shape="polygon", color="90a4ae", label="cut",
              points=[(0, 0.2), (1, 0.5), (0, 0.8), (0.3, 0.5)])
    sk.slot("blade", "blade", attachment="blade")
    sk.attach("blade", "blade")
    sk.animation("aniCut", 0.4, bones=pack.swing("blade", 15, 0.4))


def making(pack):
    bg = pack.picture(GAME + "bg.png", 1363, 768, color="fbe9e7", label="p006 mask making", label_at="top")
    lay = pack.layout("game/json/p006_mask.json")
    lay.sprite("bg", bg, pos=(681.5, 384))
    x, y = MASK
    w, h = MASK_SIZE
    lay.sprite("tipline", GAME + "001/line002.png", pos=MASK, z=1)
    lay.sprite("line", GAME + "001/line001.png", pos=MASK, z=2)
    lay.panel("touchlayer", size=MASK_SIZE, pos=(x - w / 2, y - h / 2), z=3)
    # Just outside the frame the pen traces, over its edges.
    paper = [("paper001", (x - w / 2 - 25, y), (90, 300)), ("paper002", (x + w / 2 + 25, y), (90, 300)),
             ("paper003", (x, y + h / 2 + 25), (380, 80)), ("paper004", (x, y - h / 2 - 25), (380, 80))]
    for name, pos, size in paper:
        lay.sprite(name, pack.picture(GAME + "%s.png" % name, size[0], size[1], color="fff8e1", label=name[-1]),
                   pos=pos, z=4)
    pen = pack.picture(GAME + "pattern_pen/pen.png", 90, 180, shape="polygon", color="7e57c2", label="pen",
                       points=[(0.35, 0), (0.65, 0), (1, 1), (0, 1)])
    lay.sprite("pen", pen, pos=(960, 470), z=5)
    lay.skeleton("cut", "game/skeleton/p006/cut/cut", pos=(960, 260), z=5)
    clean = pack.picture(GAME + "clean.png", 130, 130, shape="rounded", color="b0bec5", label="clean")
    lay.sprite("clean", clean, pos=(960, 160), z=5)
    for k, colour in enumerate(PATTERN_COLOURS, start=1):
        pack.picture(GAME + "pattern_pen/%03d.png" % k, 90, 180, shape="polygon", color=colour, label="%d" % k,
                     points=[(0.35, 0), (0.65, 0), (1, 1), (0, 1)])
    for k in range(1, 10):
        pack.picture(GAME + "deco/%03d.png" % k, 60, 60, shape="circle", label="%d" % k)
    for n, colour in enumerate(MASK_COLOURS, start=1):
        mask_pictures(pack, n, colour)
    scissors(pack)


def show(pack):
    bg = pack.picture(GAME + "show_bg.png", 1363, 768, color="e1f5fe", label="p006 mask show", label_at="top")
    lay = pack.layout("game/json/p006_mask_show.json")
    lay.sprite("bg", bg, pos=(681.5, 384))
    lay.node("pirra", pos=(681.5, 60), scale=0.4, z=2)


def build(pack):
    menu(pack)
    making(pack)
    show(pack)
    # "yellowstar" and "deco001" ... "deco006" are the hot-chocolate stall's,
    # "wand" the spa's, "bigdecoB" the parade float's.
    for name, colour in (("clean", (220, 240, 255)),):
        pack.particle("particles/%s.plist" % name, duration=0.8, color=colour, count=40, speed=120, size=22)
    for key in ("P006:006", "P006:007"):
        pack.sound(key, seconds=1.0)
    # "Common:034" is the spa's, "P005:007" the parade float's.
    for key in ("P006:008", "P006:009", "P006:010"):
        pack.sound(key, seconds=0.4)
    # The characters' tap voices: files other scenes also write keep their
    # length.
    for key in ("Common:035", "Common:036", "Common:038"):
        for f in pack.tables.sound_files(key):
            known = pack.sounds.get(f)
            pack.sound(f, seconds=known["seconds"] if known else 1.0)
    # "Common:001", "Common:006" and "Common:064" are other scenes'.
    pack.sound("P006:005", seconds=1.0)
