"""The parade float: "game/json/p005_parade.json" with the background "bg",
the float base "basic" standing on the street with its shadow
"basic_shadow" under it, and "bigdeco_addlayer", the area where a tapped
large sticker lands (around the float, clear of the item bar); the photo
dialog "game/json/p005_frame.json" with "cancel", "taketogether" (camera)
and "load" (album).

Also: the game backgrounds "game/03_minigame/p005/bg/001.jpg" to "004.jpg"
(JPEG, as the app ships them), the seven float bases with their "_s"
shadows (a base is a wagon: opaque body, transparent corners, so a small
sticker off the body is refused), the sixteen sticker skeletons
"game/skeleton/p005/deco001" to "deco016" (11 small, 5 large) with
"aniIdle" and "aniClick", the particles and the game's sounds.
"""

GAME = "game/03_minigame/p005/"
BG_COLOURS = ["bfe3f5", "f6d7b0", "d5f0c2", "e6d3f3"]
BASIC_COLOURS = ["f48fb1", "ffcc80", "90caf9", "a5d6a7", "ce93d8", "fff59d", "80cbc4"]
BASIC_SIZE = (520, 240)
# The wagon: a body over wheels, in 0..1 with y up.
WAGON = [(0.02, 0.25), (0.98, 0.25), (1.0, 0.85), (0.8, 1.0), (0.2, 1.0), (0.0, 0.85)]
SMALL, LARGE = 11, 5
STICKER_COLOURS = ["ef5350", "ab47bc", "5c6bc0", "29b6f6", "26a69a", "9ccc65", "ffee58", "ffa726", "8d6e63",
                   "ec407a", "7e57c2"]


def backgrounds(pack):
    for n, colour in enumerate(BG_COLOURS, start=1):
        pack.picture(GAME + "bg/%03d.jpg" % n, 1363, 768, color=colour, label="p005 bg %03d" % n, label_at="top")


def bases(pack):
    w, h = BASIC_SIZE
    for n, colour in enumerate(BASIC_COLOURS, start=1):
        pack.picture(GAME + "basic/%03d.png" % n, w, h, shape="polygon", points=WAGON, color=colour,
                     label="float %03d" % n)
        pack.picture(GAME + "basic/%03d_s.png" % n, w + 40, 60, shape="circle", color="404040", alpha=110, label="")


def stickers(pack):
    for n in range(1, SMALL + LARGE + 1):
        large = n > SMALL
        size = 150 if large else 80
        base = "game/skeleton/p005/deco%03d" % n
        sk = pack.skeleton(base, pages=["deco%03d.png" % n], page_width=256, size=(size, size))
        sk.bone("body", y=size / 2)
        colour = STICKER_COLOURS[(n - 1) % len(STICKER_COLOURS)]
        sk.region("body", size, size, shape="circle" if large else "rounded", color=colour,
                  label=("big %d" % (n - SMALL)) if large else ("deco %d" % n))
        sk.slot("body", "body", attachment="body")
        sk.attach("body", "body")
        sk.animation("aniIdle", 1.2, bones=pack.swing("body", 6, 1.2))
        sk.animation("aniClick", 0.5, bones=pack.pulse("body", 1.2, 1.2, 0.5))


def parade_layout(pack):
    lay = pack.layout("game/json/p005_parade.json")
    lay.sprite("bg", GAME + "bg/001.jpg", pos=(681.5, 384))
    w, h = BASIC_SIZE
    # The street's banner strip is at the bottom: the float stands above it.
    lay.sprite("basic_shadow", GAME + "basic/001_s.png", pos=(560, 135), z=1)
    lay.sprite("basic", GAME + "basic/001.png", pos=(560, 150 + h / 2), z=2)
    lay.panel("bigdeco_addlayer", size=(1000, 520), pos=(60, 110), z=0)


def frame_layout(pack):
    lay = pack.layout("game/json/p005_frame.json", size=(620, 400))
    board = pack.picture(GAME + "frame/frame_bg.png", 620, 400, shape="rounded", color="fff2d8", label="photo")
    lay.sprite("frame_bg", board, pos=(310, 200))
    lay.sprite("cancel", "game/01_common/dialog/cancel.png", pos=(570, 350), z=2)
    camera = pack.picture(GAME + "frame/taketogether.png", 200, 200, shape="rounded", color="81d4fa",
                          label="camera")
    album = pack.picture(GAME + "frame/load.png", 200, 200, shape="rounded", color="ffcc80", label="album")
    lay.sprite("taketogether", camera, pos=(180, 180), z=1)
    lay.sprite("load", album, pos=(440, 180), z=1)


def build(pack):
    backgrounds(pack)
    bases(pack)
    stickers(pack)
    parade_layout(pack)
    frame_layout(pack)

    pack.particle("particles/bigdecoA.plist", duration=0.8, color=(255, 214, 90), count=50, speed=160, size=24,
                  area=(400, 120))
    pack.particle("particles/bigdecoB.plist", duration=0.8, color=(140, 220, 255), count=50, speed=160, size=24,
                  area=(400, 120))
    pack.particle("particles/pets.plist", duration=0.8, color=(255, 200, 140), count=40, speed=140, size=22)
    # "particles/deco001.plist" to "deco006.plist" (a new sticker's burst) are
    # the hot-chocolate stall's too: declared there.

    for key in ("P005:007", "Common:011"):
        sound(pack, key, 0.5)
    for key in ("P005:006", "P005:008", "Common:033", "Common:035", "Common:036", "Common:038"):
        sound(pack, key, 1.0)


def sound(pack, key, seconds):
    """A sound key whose files other descriptions may write too: their
    lengths win; a key whose files have different lengths gets only its
    missing files."""
    files = pack.tables.sound_files(key)
    known = {pack.sounds[f]["seconds"] for f in files if f in pack.sounds}
    if len(known) > 1:
        for f in files:
            if f not in pack.sounds:
                pack.sound(f, seconds=seconds)
        return
    pack.sound(key, seconds=known.pop() if known else seconds)
