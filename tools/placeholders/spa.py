"""game/json/p003_dudu_spa.json: the spa makeover, and the tall Dudu it
makes over ("bigDudu", game/skeleton/p003/dudu/dudu).

The customer's place "dudu" stands in the middle; her face fills most of the
screen's height. The tools wait at their homes on the right: the tweezers
"tweezers", the pimple tool "doudou", the plate "plate" with the two eye-mask
pieces "facemask_1" and "facemask_2", the remover "clean" (with its
sparkles "idle" and "cleanwalk"). "drawLayer" is the colouring layer's
place, "decoLayer" the sticker layer's size (its bottom centre follows the
head bone "tou"). The photo: "snapshot_layer" is the captured area,
"snapshot_bg" the frame holding "snap_content" and the particles
"snapshot_particle_1" and "snapshot_particle_2".

The skeleton has the blemish bones "guadian01" to "guadian13" (hairs 1 to 6,
hairs 1 and 2 only 30 apart; dark circles 7 and 8 under the eyes; pimples 9
to 13), the eye bones "lyz" and "ryz", the mouth "zui", the head "tou", the
make-up slots and bones "meimaol", "meimaor", "yanyingl", "yanyingr",
"saihong", the sticker outline "box" (a bounding box round the face), the
lip skins "skin001" to "skin011" (011 the bare lips) and the animations the
scene plays.
"""

FOLDER = "game/03_minigame/p003/"
SKELETON = "game/skeleton/p003/dudu/dudu"
DUDU_AT = (560, 20)

# name: (x, y) in skeleton space, y up from the shoulders' foot.
BONES = {
    "tou": (0, 170), "zui": (0, 270), "lyz": (-110, 430), "ryz": (110, 430),
    "meimaol": (-110, 515), "meimaor": (110, 515), "yanyingl": (-110, 470), "yanyingr": (110, 470),
    "saihong": (0, 330),
}
BLEMISHES = [(-60, 610), (-30, 610), (70, 630), (-200, 480), (200, 480), (0, 190),  # hairs
             (-110, 390), (110, 390),  # dark circles
             (-175, 300), (175, 300), (0, 575), (-90, 215), (90, 215)]  # pimples
# Make-up slots: bone, size, colour of the picture painted in by item.
MAKEUP = [("saihong", (380, 70)), ("yanyingl", (90, 30)), ("yanyingr", (90, 30)), ("meimaol", (100, 28)),
          ("meimaor", (100, 28))]
MAKEUP_FOLDERS = {"meimaol": "eyebrow/meimaol/", "meimaor": "eyebrow/meimaor/", "yanyingl": "eyeshadow/yanyingl/",
                  "yanyingr": "eyeshadow/yanyingr/", "saihong": "saihong/"}
ITEM_COLOURS = {1: "6d4c41", 2: "8e24aa"}
LIP_COLOURS = ["e53935", "d81b60", "8e24aa", "5e35b1", "f4511e", "c62828", "ad1457", "ff7043", "ec407a",
               "b71c1c", "e8a890"]
FACE = "f6d2b4"


def customer(pack):
    sk = pack.skeleton(SKELETON, pages=["dudu.png"], page_width=1024, size=(560, 740))
    for name, (x, y) in BONES.items():
        sk.bone(name, x=x, y=y)
    for n, (x, y) in enumerate(BLEMISHES, start=1):
        sk.bone("guadian%02d" % n, x=x, y=y)
    sk.region("body", 420, 170, shape="rounded", color="7e57c2", label="dudu")
    sk.region("face", 520, 560, shape="circle", color=FACE, label="")
    sk.slot("body", "root", attachment="body")
    sk.attach("body", "body", y=85)
    sk.slot("face", "tou", attachment="face")
    sk.attach("face", "face", y=260)
    for slot, (w, h) in MAKEUP:
        sk.region(slot, w, h, shape="none")
        sk.slot(slot, slot, attachment=slot)
        sk.attach(slot, slot)
    sk.slot("mouth", "zui", attachment="mouth")
    for n, colour in enumerate(LIP_COLOURS, start=1):
        region = "lips%03d" % n
        sk.region(region, 110, 44, shape="rounded", color=colour, label="bare" if n == 11 else "lips %d" % n)
        sk.attach("mouth", "mouth", region=region, skin="skin%03d" % n)
    sk.slot("box", "tou")
    sk.box("box", "box", [(-230, 80), (230, 80), (230, 500), (-230, 500)])
    tired = pack.merge(pack.swing("tou", -4, 2.0), pack.bob("tou", 0, -6, 2.0))
    sk.animation("aniTired", 2.0, bones=tired)
    sk.animation("aniNormal", 2.0, bones=pack.bob("tou", 0, 4, 2.0))
    sk.animation("aniKiss", 1.0, bones=pack.pulse("zui", 1.3, 1.3, 1.0))
    sk.animation("aniMake001", 0.8, bones=pack.swing("tou", 5, 0.8, times=2))
    sk.animation("aniHappy", 1.2, bones=pack.bob("tou", 0, 12, 1.2, times=2))
    return sk


def pictures(pack):
    for n in range(1, 7):
        pack.picture(FOLDER + "zamao%d.png" % n, 8, 40, color="3e2723", label="")
    for n in (1, 2):
        pack.picture(FOLDER + "heiyanquan%d.png" % n, 100, 36, shape="rounded", color="7b6a80", label="")
    pack.picture(FOLDER + "dd1.png", 26, 26, shape="circle", color="e57373", label="")
    pack.picture(FOLDER + "eyemask.png", 130, 60, shape="rounded", color="a5d6a7", label="mask")
    for category, slots in (("eyebrow", ("meimaol", "meimaor")), ("eyeshadow", ("yanyingl", "yanyingr")),
                            ("cheek", ("saihong",))):
        for n, colour in ITEM_COLOURS.items():
            pack.picture(FOLDER + "icon/%s/%03d_b.png" % (category, n), 60, 180, shape="rounded", color=colour,
                         label="brush")
            for slot in slots:
                w, h = dict(MAKEUP)[slot]
                pack.picture(FOLDER + "%s%03d_%s.png" % (MAKEUP_FOLDERS[slot], n, slot), w, h, shape="rounded",
                             color=colour, label="")
    for n in (1, 2):
        pack.picture(FOLDER + "icon/mouth/%03d_b.png" % n, 60, 180, shape="rounded", color=LIP_COLOURS[n - 1],
                     label="lips")
    for n in range(1, 19):
        pack.picture(FOLDER + "paster/%03d.png" % n, 70, 70, shape="circle", label="deco %d" % n)


def build(pack):
    customer(pack)
    pictures(pack)
    lay = pack.layout("game/json/p003_dudu_spa.json")
    lay.sprite("bg", pack.picture(FOLDER + "bg.png", 1363, 768, color="e1f5fe", label_at="top"), pos=(681.5, 384))
    lay.node("dudu", pos=DUDU_AT, z=2)
    lay.panel("drawLayer", size=(1363, 768), pos=(0, 0), z=3)
    head_x, head_y = DUDU_AT[0] + BONES["tou"][0], DUDU_AT[1] + BONES["tou"][1]
    lay.panel("decoLayer", size=(520, 560), pos=(head_x - 260, head_y), z=4)
    lay.sprite("tweezers", pack.picture(FOLDER + "tweezers_open.png", 40, 170, shape="rounded", color="90a4ae",
                                        label="open"), pos=(1060, 560), z=6)
    pack.picture(FOLDER + "tweezers_close.png", 24, 170, shape="rounded", color="607d8b", label="shut")
    lay.sprite("doudou", pack.picture(FOLDER + "doudou.png", 50, 170, shape="rounded", color="ffb74d",
                                      label="pop"), pos=(1060, 520), z=6)
    plate = lay.sprite("plate", pack.picture(FOLDER + "plate.png", 300, 160, shape="circle", color="eceff1",
                                             label_at="bottom"), pos=(1020, 440), z=6)
    piece = pack.picture(FOLDER + "facemask.png", 120, 56, shape="rounded", color="a5d6a7", label="mask")
    plate.sprite("facemask_1", piece, pos=(80, 95), z=1)
    plate.sprite("facemask_2", piece, pos=(220, 95), z=1)
    clean = lay.sprite("clean", pack.picture(FOLDER + "clean.png", 110, 150, shape="rounded", color="fff59d",
                                             label="clean"), pos=(1040, 170), z=6)
    clean.particle("idle", pack.particle("particles/p003_idle.plist", duration=-1, color=(255, 255, 210), count=12,
                                         speed=20, size=14, area=(60, 80)), pos=(55, 75))
    clean.particle("cleanwalk", pack.particle("particles/p003_cleanwalk.plist", duration=-1, color=(210, 240, 255),
                                              count=30, speed=60, size=18), pos=(55, 10))
    lay.panel("snapshot_layer", size=(700, 740), pos=(DUDU_AT[0] - 350, 14), z=1)
    frame = lay.sprite("snapshot_bg", pack.picture(FOLDER + "spa_frame.png", 620, 660, shape="rounded",
                                                   color="fff8e1", label=""), pos=(681.5, 384), z=20)
    frame.sprite("snap_content", pack.picture(FOLDER + "spa_photo.png", 560, 560, color="cfd8dc",
                                              label="snap_content"), pos=(310, 340))
    for n in (1, 2):
        frame.particle("snapshot_particle_%d" % n,
                       pack.particle("particles/p003_snapshot%d.plist" % n, duration=1.0, color=(255, 236, 150),
                                     count=40, speed=160, size=22), pos=(310 + (n * 2 - 3) * 240, 600))

    pack.particle("particles/zamao.plist", duration=0.6, color=(255, 240, 200), count=20, speed=90, size=16)
    pack.particle("particles/wand.plist", duration=-1, color=(255, 250, 190), count=20, speed=40, size=16)
    pack.particle("particles/mouth.plist", duration=0.7, color=(255, 140, 170), count=24, speed=80, size=20)
    # The sticker sparkles "particles/deco001.plist" to "deco005.plist" are the
    # hot-chocolate stall's (hotchoc.py).

    for key in ["P003:%03d" % n for n in range(5, 17) if n != 14] + \
               ["Common:040", "Common:014", "Common:003", "Common:005", "Common:064", "Common:034", "Common:015",
                "Common:button"]:
        pack.shared_sound(key, 0.5)
