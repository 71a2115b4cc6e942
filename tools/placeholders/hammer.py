"""game/json/p008_hit.json: the hammer game.

Five holes in a row; in each the pet place "pet_0N" and the bomb place
"boom_0N" (where a risen pet stands; it rises from 270 below, hidden behind
the ground "front" drawn over the lower part of the field), the touch area
"pettouch_0N" over a risen pet (the second hole's reaches into the third's,
so a tap there finds two pets), the hit mark "star_N" above the hole. The
hammer "hammer", the heart "heart" with its particle system "particle" and
the score label "number" at the top left, the clock "time_lbl" at the top.
The tip "tips" (with its close button "close") plays the animation
"hanmmertips": a small hammer knocks on a pet.

Also: the pets' hit animation (pets.py gives pet01 ... pet03 "aniHit"), the
bomb "game/skeleton/p008/boom/boom" with "aniIdle" and "aniBoom", the hit
marks, the time-up picture, the bursts and the sounds the game plays.
"""

FOLDER = "game/03_minigame/p008/"
HOLES = [230, 455, 681.5, 908, 1133]
GROUND = 270  # a risen pet's feet
TOUCH_WIDTH = 190
TOUCH_HEIGHT = 250
# The second hole's touch area reaches 60 points into the third's.
WIDE_TOUCH = 2


def bomb(pack):
    base = "game/skeleton/p008/boom/boom"
    sk = pack.skeleton(base, pages=["boom.png"], page_width=256, size=(160, 180))
    sk.bone("body", y=70)
    sk.bone("fuse", parent="body", y=75)
    sk.region("body", 140, 140, shape="circle", color="303030", label="boom")
    sk.region("fuse", 24, 50, shape="rounded", color="f0a030", label="")
    for slot in ("fuse", "body"):
        sk.slot(slot, slot, attachment=slot)
    sk.attach("body", "body")
    sk.attach("fuse", "fuse")
    sk.animation("aniIdle", 0.8, bones=pack.merge(pack.swing("fuse", 12, 0.8), pack.pulse("body", 1.04, 0.97, 0.8)))
    sk.animation("aniBoom", 0.9, bones=pack.grow("body", 1.0, 1.8, 0.9))


def field(pack, lay):
    lay.sprite("bg", pack.picture(FOLDER + "bg.png", 1363, 768, color="bfe6b8", label_at="top"), pos=(681.5, 384))
    hole = pack.picture(FOLDER + "hole.png", 200, 70, shape="circle", color="5a3d2b", label="")
    front = pack.picture(FOLDER + "front.png", 1363, GROUND, color="8fc46a", label_at="bottom")
    mark = pack.picture(FOLDER + "right.png", 90, 90, shape="circle", color="4caf50", label="right")
    pack.picture(FOLDER + "wrong.png", 90, 90, shape="circle", color="e53935", label="wrong")
    for n, x in enumerate(HOLES, start=1):
        lay.sprite("hole_%02d" % n, hole, pos=(x, GROUND + 10), z=1)
        lay.node("pet_%02d" % n, pos=(x, GROUND), z=2)
        lay.node("boom_%02d" % n, pos=(x, GROUND + 10), z=2)
        width = TOUCH_WIDTH + (100 if n == WIDE_TOUCH else 0)
        lay.panel("pettouch_%02d" % n, size=(width, TOUCH_HEIGHT), pos=(x - TOUCH_WIDTH / 2, GROUND), z=4)
        lay.sprite("star_%d" % n, mark, pos=(x, GROUND + 300), z=5)
    lay.sprite("front", front, pos=(681.5, GROUND / 2), z=3)


def top(pack, lay):
    heart = pack.picture(FOLDER + "heart.png", 70, 64, shape="circle", color="f06292", label="")
    clock = pack.picture(FOLDER + "clock.png", 230, 70, shape="rounded", color="fff3c4", label="")
    score = pack.picture(FOLDER + "score.png", 230, 70, shape="rounded", color="fff3c4", label="")
    lay.sprite("score_bg", score, pos=(260, 700), z=6)
    lay.sprite("heart", heart, pos=(185, 700), z=7)
    lay.particle("particle", pack.particle("particles/p008_heart.plist", duration=0.8, color=(255, 120, 170),
                                           count=30, speed=90), pos=(185, 700), z=8)
    lay.label("number", "0", pos=(290, 700), font_size=36, color=(120, 40, 60), z=7)
    lay.sprite("clock_bg", clock, pos=(1030, 700), z=6)
    lay.label("time_lbl", "60 s", pos=(1030, 700), font_size=36, color=(60, 60, 120), z=7)
    hammer = pack.picture(FOLDER + "hammer.png", 150, 150, shape="polygon", color="b5651d",
                          points=[(0.42, 0), (0.58, 0), (0.58, 0.6), (1, 0.6), (1, 1), (0, 1), (0, 0.6), (0.42, 0.6)])
    lay.sprite("hammer", hammer, pos=(681.5, 420), z=9)


def tip(pack, lay):
    board = pack.picture(FOLDER + "tips.png", 720, 460, shape="rounded", color="fdf6e3", label_at="top")
    close = pack.picture(FOLDER + "close.png", 70, 70, shape="circle", color="9e9e9e", label="x")
    pet = pack.picture(FOLDER + "tip_pet.png", 150, 170, shape="rounded", color="d9a066", label="pet")
    small = pack.picture(FOLDER + "tip_hammer.png", 110, 110, shape="polygon", color="b5651d",
                         points=[(0.42, 0), (0.58, 0), (0.58, 0.6), (1, 0.6), (1, 1), (0, 1), (0, 0.6), (0.42, 0.6)])
    tips = lay.sprite("tips", board, pos=(681.5, 384), z=10)
    tips.sprite("close", close, pos=(690, 430), z=2)
    tips.sprite("tip_pet", pet, pos=(330, 190))
    knock = tips.sprite("tip_hammer", small, pos=(440, 300), z=1)
    lay.timeline(90)
    lay.section("hanmmertips", 0, 90)
    lay.track(knock, "rotation", [(0, 0), (15, -35), (30, 0), (45, -35), (60, 0), (90, 0)])


def build(pack):
    lay = pack.layout("game/json/p008_hit.json")
    field(pack, lay)
    top(pack, lay)
    tip(pack, lay)
    bomb(pack)
    pack.picture("game/03_minigame/p012/timeup.png", 520, 200, shape="rounded", color="ffca28", label="Time up!")

    pack.particle("particles/hit.plist", duration=0.5, color=(255, 80, 80), count=30, speed=160)
    pack.particle("particles/bad.plist", duration=0.5, color=(255, 230, 90), count=30, speed=160)
    pack.particle("particles/heartfly.plist", duration=-1, color=(255, 110, 160), count=20, speed=20, size=26)
    pack.particle("particles/boom.plist", duration=1.0, color=(255, 150, 40), count=80, speed=260, size=30)
    pack.particle("particles/complete.plist", duration=1.5, color=(255, 240, 120), count=60, speed=200)
    for n in range(5, 14):
        pack.sound("P008:%03d" % n, seconds=0.4)
    for key, seconds in (("Common:025", 1.0), ("Common:024", 0.5), ("Common:015", 0.5), ("BGM:004", 2.0)):
        pack.sound(key, seconds=seconds)
