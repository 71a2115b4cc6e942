"""game/json/p004_dolls.json: the claw machine; game/json/p004_dolls_show.json:
the doll room; game/json/crowd_npc.json: the room's "too many dolls" dialog.

The glass case "machine_area" (880 x 560) stands on the left with the prize
chute "box" (200 x 180, centre at case x 120) in its bottom left corner. The
carriage "point" rides at the top of the case at case x 300, where each try
starts and ends; under it hang the claw "claw", the claw head "main2" and the
hooks "hook1" (left) and "hook2" (right), each hook's picture anchored at its
pivot on the head's bottom corners (the physics shapes of
tools/shape_placeholders.py hang from there). The six toy places "toy_001" ...
"toy_006" stand on the case floor right of the chute. The coins "coin_1" ...
"coin_5", the slot "coin_s", the direction controls and the grab button "ok"
are on the right; the target icons "icon_001" ... "icon_003" sit in
"iconframe" at the top right. The prize row "toy_001_0" ... "toy_006_0" lies
on the strip "back" under the case. "bg001" covers everything until the
opening zooms it away. The result dialogs "show_layer_1" ... "show_layer_6"
hold their doll places "show_%i" and a "light" under them.

The doll room: the dolls' layer "toys_layer" (the whole frame), the bin
"trash_layer" with its front "trash_front", the icon column "icon" with the
frames "f001" ... "f009" and icons "icon_001" ... "icon_009", and the six
landing places "Sprite_1" ... "Sprite_6".
"""

FOLDER = "game/03_minigame/p004/"
SKELETONS = "game/skeleton/p004/"
DOLLS = ["%03d" % i for i in range(1, 10)]
# The doll pictures' sizes follow the dolls' physics shapes.
DOLL_SIZES = [(80, 104), (76, 96), (88, 108), (84, 100), (92, 112), (78, 98), (86, 106), (82, 102), (90, 110)]
DOLL_COLOURS = ["f29bb8", "f5b971", "8fd3c7", "f7d774", "a5c8f2", "c9a3f0", "f28f6b", "9bd87a", "f7a8d8"]
CASE = (40, 140, 880, 560)  # x, y, width, height in the frame
CARRIAGE = (300, 525)  # in the case
TOY_Y = 60
TOY_XS = [320, 420, 520, 620, 720, 820]


def pictures(pack):
    for key, (w, h), colour in zip(DOLLS, DOLL_SIZES, DOLL_COLOURS):
        pack.picture(FOLDER + "items/%s.png" % key, w, h, shape="rounded", color=colour, label=key)
        pack.picture(FOLDER + "icon/%s.png" % key, 90, 90, shape="rounded", color=colour, label=key)
        pack.picture(FOLDER + "icon/%s_s.png" % key, 90, 90, shape="rounded", color=colour, label=key + " s")
        pack.picture(FOLDER + "icon/%s_a.png" % key, 90, 90, shape="rounded", color="b0b0b0", label=key + " ?")
    # A prop's toy sprite is transparent: only its skeleton shows.
    for key, size in (("boom", (88, 100)), ("light", (88, 100)), ("magnet", (88, 80))):
        pack.picture(FOLDER + "items/%s.png" % key, size[0], size[1], shape="none")


# Per prop: the skeleton's size, the bone's height, its one picture (name,
# size, style) and its animations with their motions.
PROPS = [
    ("boom", (100, 110), 0, ("boom", 84, 90, dict(shape="circle", color="404040")),
     [("aniIdle", 1.0, lambda p: p.pulse("body", 1.05, 0.95, 1.0)), ("aniBoom", 0.8, lambda p: p.grow("body", 1.0, 1.8, 0.8))]),
    ("light", (110, 110), 45, ("lamp", 96, 90, dict(shape="rounded", color="f5d442")),
     [("aniLight", 1.2, lambda p: p.pulse("body", 1.06, 1.06, 1.2)), ("aniDark", 0.6, lambda p: p.swing("body", 8, 0.6))]),
    ("magnet", (110, 110), 0, ("magnet", 100, 90, dict(
        shape="polygon", color="e53935", points=[(0, 1), (0.3, 1), (0.3, 0.3), (0.7, 0.3), (0.7, 1), (1, 1), (1, 0), (0, 0)])),
     [("aniIdle", 1.0, lambda p: p.swing("body", 4, 1.0)), ("aniMagnet", 0.8, lambda p: p.pulse("body", 1.15, 1.15, 0.8))]),
]


def prop_skeletons(pack):
    for key, size, bone_y, (region, w, h, style), animations in PROPS:
        sk = pack.skeleton(SKELETONS + "%s/%s" % (key, key), pages=[key + ".png"], page_width=256, size=size)
        sk.bone("body", y=bone_y)
        sk.region(region, w, h, label=region, **style)
        sk.slot(region, "body", attachment=region)
        sk.attach(region, region)
        for name, seconds, motion in animations:
            sk.animation(name, seconds, bones=motion(pack))


def doll_skeletons(pack):
    for key, (w, h), colour in zip(DOLLS, DOLL_SIZES, DOLL_COLOURS):
        sk = pack.skeleton(SKELETONS + "dolls/dolls" + key, pages=["dolls%s.png" % key], page_width=256,
                           size=(w + 20, h * 2 + 20))
        sk.bone("body", y=h * 0.6)
        sk.bone("head", parent="body", y=h * 0.8)
        sk.region("body", w, int(h * 1.2), shape="rounded", color=colour, label="")
        sk.region("head", int(w * 0.8), int(w * 0.8), shape="circle", color=colour, label=key)
        sk.slot("body", "body", attachment="body")
        sk.slot("head", "head", attachment="head")
        sk.attach("body", "body")
        sk.attach("head", "head")
        sk.animation("aniClick", 0.6, bones=pack.pulse("body", 1.1, 0.9, 0.6))


def machine(pack):
    case_bg = pack.picture(FOLDER + "case.png", CASE[2], CASE[3], color="dcecf5", label_at="top")
    box = pack.picture(FOLDER + "box.png", 150, 180, shape="outline", color="8d6e63", label="chute")
    point = pack.picture(FOLDER + "point.png", 96, 32, shape="rounded", color="607d8b", label="point")
    claw = pack.picture(FOLDER + "claw.png", 16, 128, color="90a4ae", label="")
    head = pack.picture(FOLDER + "main2.png", 80, 40, shape="polygon", color="78909c", label="head",
                        points=[(0, 1), (1, 1), (0.85, 0), (0.15, 0)])
    hook1 = pack.picture(FOLDER + "hook001.png", 30, 96, shape="polygon", color="546e7a", label="",
                         points=[(0.53, 1), (0.93, 1), (0.4, 0.31), (0.93, 0.06), (0.6, 0), (0, 0.31)])
    hook2 = pack.picture(FOLDER + "hook002.png", 30, 96, shape="polygon", color="546e7a", label="",
                         points=[(0.47, 1), (0.07, 1), (0.6, 0.31), (0.07, 0.06), (0.4, 0), (1, 0.31)])
    return case_bg, box, point, claw, head, hook1, hook2


def claw_layout(pack):
    case_bg, box, point, claw, head, hook1, hook2 = machine(pack)
    backdrop = pack.picture(FOLDER + "bg.png", 1363, 768, color="fbe9e7", label_at="top")
    cover = pack.picture(FOLDER + "bg001.png", 1363, 768, color="f48fb1", label="claw machine")
    back = pack.picture(FOLDER + "back.png", 880, 120, shape="rounded", color="ffe0b2", label_at="bottom")
    place = pack.picture(FOLDER + "place.png", 80, 80, shape="outline", color="bcaaa4", label="")
    coin = pack.picture(FOLDER + "coin.png", 70, 70, shape="circle", color="ffc107", label="coin")
    slot = pack.picture(FOLDER + "coin_s.png", 90, 110, shape="rounded", color="5d4037", label="slot")
    left = pack.picture(FOLDER + "leftbutton.png", 90, 90, shape="circle", color="42a5f5", label="<")
    right = pack.picture(FOLDER + "rightbutton.png", 90, 90, shape="circle", color="42a5f5", label=">")
    stick = pack.picture(FOLDER + "stick.png", 40, 130, shape="rounded", color="ef5350", label="stick")
    ok = pack.picture(FOLDER + "ok.png", 130, 130, shape="circle", color="66bb6a", label="grab")
    pack.picture(FOLDER + "ok_s.png", 130, 130, shape="circle", color="2e7d32", label="grab")
    frame = pack.picture(FOLDER + "iconframe.png", 280, 110, shape="rounded", color="fff3e0", label="")
    target = pack.picture(FOLDER + "icon_place.png", 90, 90, shape="outline", color="a1887f", label="")
    light = pack.picture(FOLDER + "light.png", 300, 300, shape="circle", color="fff59d", label="")
    show = pack.picture(FOLDER + "show_bg.png", 760, 360, shape="rounded", color="fff8e1", label_at="top")
    lose = pack.picture("game/03_minigame/p012/lose.png", 300, 200, shape="rounded", color="9e9e9e", label="lose")

    lay = pack.layout("game/json/p004_dolls.json")
    lay.sprite("bg", backdrop, pos=(681.5, 384))
    # The root "light" comes first: the dialogs' own "light"s are found inside them.
    lay.sprite("light", light, pos=(681.5, 384), z=1)
    lay.panel("gray_layer", size=(1363, 768), pos=(0, 0), z=1)
    area = lay.panel("machine_area", size=(CASE[2], CASE[3]), pos=(CASE[0], CASE[1]), z=2)
    area.sprite("case", case_bg, pos=(CASE[2] / 2, CASE[3] / 2))
    # Narrow enough that the open hooks clear its right wall at case x 300.
    chute = area.panel("box", size=(150, 180), pos=(20, 0), z=1)
    chute.sprite("box_picture", box, pos=(75, 90))
    cx, cy = CARRIAGE
    area.sprite("point", point, pos=(cx, cy), z=5)
    area.sprite("claw", claw, pos=(cx, cy - 16 - 64), z=4)
    head_y = cy - 16 - 128 - 20
    area.sprite("main2", head, pos=(cx, head_y), z=5)
    # Pivots on the head's bottom corners; the pictures hang from them.
    area.sprite("hook1", hook1, pos=(cx - 28, head_y - 20), anchor=(22 / 30, 90 / 96), z=4)
    area.sprite("hook2", hook2, pos=(cx + 28, head_y - 20), anchor=(8 / 30, 90 / 96), z=4)
    for k, x in enumerate(TOY_XS, start=1):
        area.sprite("toy_%03d" % k, place, pos=(x, TOY_Y), z=3)

    lay.sprite("back", back, pos=(CASE[0] + CASE[2] / 2, 70), z=3)
    for k in range(1, 7):
        lay.sprite("toy_%03d_0" % k, place, pos=(CASE[0] + 90 + 140 * (k - 1), 70), rotation=(-8, 6, -4, 8, -6, 4)[k - 1],
                   z=4)

    # Left of the camera button's slot at the top right.
    icons = lay.panel("iconframe", size=(280, 110), pos=(945, 640), z=4)
    icons.sprite("iconframe_bg", frame, pos=(140, 55))
    for k in range(1, 4):
        icons.sprite("icon_%03d" % k, target, pos=(50 + 90 * (k - 1), 55), scale=0.85, z=1)

    lay.sprite("coin_s", slot, pos=(1160, 520), z=4)
    for k in range(1, 6):
        lay.sprite("coin_%d" % k, coin, pos=(1000 + 80 * (k - 1), 400), z=5)
    lay.sprite("leftbutton", left, pos=(1030, 250), z=4)
    lay.sprite("stick", stick, pos=(1140, 260), z=4)
    lay.sprite("rightbutton", right, pos=(1250, 250), z=4)
    lay.sprite("ok", ok, pos=(1140, 100), z=4)

    for n in range(1, 7):
        dialog = lay.panel("show_layer_%d" % n, size=(760, 360), pos=(301.5, 204), z=8, visible=False)
        dialog.sprite("light", light, pos=(380, 200))
        dialog.sprite("show_bg", show, pos=(380, 180), z=1)
        for i in range(1, n + 1):
            dialog.sprite("show_%d" % i, place, pos=(380 + 115 * (i - (n + 1) / 2), 170), z=2)
    lay.sprite("bg001", cover, pos=(681.5, 384), z=9)
    return lose


def room_layout(pack):
    backdrop = pack.picture(FOLDER + "show/bg.png", 1363, 768, color="f3e5f5", label_at="top")
    trash = pack.picture(FOLDER + "show/trash.png", 160, 170, shape="rounded", color="8d6e63", label="bin")
    front = pack.picture(FOLDER + "show/trash_front.png", 160, 90, shape="rounded", color="6d4c41", label="")
    column = pack.picture(FOLDER + "show/icon_bg.png", 130, 720, shape="rounded", color="ffe0b2", label="")
    frame = pack.picture(FOLDER + "show/frame.png", 78, 78, shape="outline", color="a1887f", label="")
    mark = pack.picture(FOLDER + "show/mark.png", 40, 40, shape="circle", color="ce93d8", label="")

    lay = pack.layout("game/json/p004_dolls_show.json")
    lay.sprite("bg", backdrop, pos=(681.5, 384))
    lay.panel("toys_layer", size=(1363, 768), pos=(0, 0), z=1)
    bin_layer = lay.panel("trash_layer", size=(160, 170), pos=(60, 90), z=2)
    bin_layer.sprite("trash", trash, pos=(80, 85))
    lay.sprite("trash_front", front, pos=(140, 135), z=3)
    icons = lay.panel("icon", size=(130, 720), pos=(1213, 24), z=4)
    icons.sprite("icon_bg", column, pos=(65, 360))
    for i in range(1, 10):
        f = icons.sprite("f%03d" % i, frame, pos=(65, 720 - 40 - 80 * (i - 1)), z=1)
        f.sprite("icon_%03d" % i, FOLDER + "icon/%03d.png" % i, pos=(39, 39), scale=0.8)
    for i in range(1, 7):
        lay.sprite("Sprite_%d" % i, mark, pos=(360 + 130 * (i - 1), 200 + 40 * (i % 2)), z=1)

    ok = pack.picture("game/json/crowd/crowd_bg.png", 560, 320, shape="rounded", color="fff8e1", label="too many dolls")
    cancel = pack.picture("game/json/crowd/cancel.png", 70, 70, shape="circle", color="e57373", label="x")
    crowd = pack.layout("game/json/crowd_npc.json")
    crowd.sprite("crowd_bg", ok, pos=(681.5, 384))
    crowd.sprite("cancel", cancel, pos=(930, 520), z=1)


def build(pack):
    pictures(pack)
    prop_skeletons(pack)
    doll_skeletons(pack)
    claw_layout(pack)
    room_layout(pack)

    pack.particle("particles/icon.plist", duration=0.6, color=(255, 240, 150), count=25, speed=100)
    pack.particle("particles/light.plist", duration=1.0, color=(255, 250, 180), count=40, speed=90, size=30)
    pack.particle("particles/change03.plist", duration=-1, color=(255, 200, 230), count=30, speed=50)
    pack.particle("particles/fangshe.plist", duration=-1, color=(255, 255, 200), count=30, speed=120, spread=360)

    for n in (5, 6, 7, 8):
        pack.sound("P004:%03d" % n, seconds=1.5)
    for key in ("P004:009", "P004:010", "P004:014", "P004:016", "P004:017", "P004:018", "P004:019", "P004:021",
                "P004:022", "P009:016", "Common:003", "Common:012", "Common:027", "Common:040", "Common:046"):
        pack.sound(key, seconds=0.5)
    pack.sound("P004:012", seconds=1.0)  # the motor, looped
