"""game/json/p012_linklink.json: the link-link puzzle.

Three plan layers "planA", "planB", "planC" over the whole frame, each with
one sprite per inner cell, "A1_1" ... "C6_10" (row 1 at the top), 100 x 100
at a pitch of 106 with centred anchors, the board's middle at (681.5, 352).
Plan A shows all 60 cells; B hides its four corners and two cells in the
middle (54); C hides a block of 2 x 4 in the middle (52). "plan_area" covers
the board and most of its ring. The tip "tips" with its close button
"cancle"; the timer layer "timer_layer" at the top with the bar "bar" and
the label "time_lbl"; the props "refresh" and "hint" on the right with their
labels "refresh_lbl", "hint_lbl" and particles "refresh_particle",
"hinit_particle"; the celebration "win_particle_1" ... "win_particle_4".

Also: the food pictures 001 ... 013 and the award pictures 101 ... 103 with
their "_c" highlights, the hint pictures "hint_0" ... "hint_3", the result
pictures ("timeup.png" shared with the hammer game), the line pen "pen/solid_8.png", the particles and sounds of the
game.
"""

GAME = "game/03_minigame/p012/"
FOOD = GAME + "food/"
ROWS, COLS = 6, 10
PITCH = 106
MIDDLE = (681.5, 352)
FOOD_NAMES = ["apple", "pear", "cake", "donut", "grape", "melon", "lolly", "cherry", "muffin", "cookie", "pie",
              "jelly", "candy"]
AWARD_NAMES = {101: "+5 s", 102: "hint", 103: "refresh"}
# Cells (row, col) each plan hides.
HOLES = {
    "A": set(),
    "B": {(1, 1), (1, 10), (6, 1), (6, 10), (3, 5), (4, 6)},
    "C": {(r, c) for r in (3, 4) for c in (4, 5, 6, 7)},
}


def cell_centre(row, col):
    x = MIDDLE[0] + (col - (COLS + 1) / 2) * PITCH
    y = MIDDLE[1] - (row - (ROWS + 1) / 2) * PITCH
    return (x, y)


def board(pack, lay):
    for plan, colour in (("A", "f3e5c8"), ("B", "d8ecd0"), ("C", "d6e2f3")):
        cell = pack.picture(GAME + "cell_%s.png" % plan.lower(), 100, 100, shape="rounded", color=colour,
                            label="cell " + plan)
        layer = lay.panel("plan" + plan, size=(1363, 768), pos=(0, 0), z=1)
        for row in range(1, ROWS + 1):
            for col in range(1, COLS + 1):
                layer.sprite("%s%d_%d" % (plan, row, col), cell, pos=cell_centre(row, col),
                             visible=(row, col) not in HOLES[plan])
    # The board and its ring, up to the screen's edges.
    lay.panel("plan_area", size=(1244, 720), pos=(59.5, 4), z=0)


def pictures(pack):
    for n, name in enumerate(FOOD_NAMES, start=1):
        pack.picture(FOOD + "%03d.png" % n, 88, 88, shape="circle", label="%02d %s" % (n, name))
        pack.picture(FOOD + "%03d_c.png" % n, 100, 100, shape="outline", color="ffd400", label="")
    for kind, name in AWARD_NAMES.items():
        pack.picture(FOOD + "%03d.png" % kind, 88, 88, shape="rounded", color="ffc94a", label=name)
        pack.picture(FOOD + "%03d_c.png" % kind, 100, 100, shape="outline", color="ffd400", label="")
    # "timeup.png" and "lose.png" come with the hammer game's and the claw
    # machine's descriptions (the games share them).
    for name, colour in (("win", "66bb6a"),):
        pack.picture(GAME + name + ".png", 520, 300, shape="rounded", color=colour)
    # The line pen: a white round brush the scene tints yellow.
    pack.picture("pen/solid_8.png", 8, 8, shape="circle", color="ffffff", label="")


def tip(pack, lay):
    frame = pack.picture(GAME + "tips.png", 700, 420, shape="rounded", color="fff3d6",
                         label="tap two equal pictures joined by a path with two turns at most")
    close = pack.picture(GAME + "cancle.png", 70, 70, shape="circle", color="9e9e9e", label="x")
    tips = lay.sprite("tips", frame, pos=(681.5, 384), z=20)
    tips.sprite("cancle", close, pos=(680, 400))


def clock_and_props(pack, lay):
    timer = lay.panel("timer_layer", size=(520, 56), pos=(421.5, 708), z=10)
    frame = pack.picture(GAME + "bar_bg.png", 420, 36, shape="rounded", color="5d4037", label="")
    bar = pack.picture(GAME + "bar.png", 410, 26, color="4caf50", label="time")
    timer.sprite("bar_bg", frame, pos=(220, 28))
    timer.sprite("bar", bar, pos=(220, 28), z=1)
    timer.label("time_lbl", "45 s", pos=(475, 28), font_size=28, color=(60, 40, 20))

    pack.picture(GAME + "refresh.png", 100, 100, shape="circle", color="42a5f5")
    for count in range(4):
        pack.picture(GAME + "hint_%d.png" % count, 100, 100, shape="circle", color="ab47bc",
                     label="hint %d" % count)
    refresh_particles = pack.particle("particles/p012_refresh.plist", duration=-1, color=(120, 200, 255),
                                      count=20, speed=30, size=14, area=(40, 40))
    hint_particles = pack.particle("particles/p012_hint.plist", duration=-1, color=(230, 160, 255),
                                   count=20, speed=30, size=14, area=(40, 40))
    for key, picture, particles, y in (("refresh", GAME + "refresh.png", refresh_particles, 430),
                                       ("hint", GAME + "hint_3.png", hint_particles, 290)):
        button = lay.sprite(key, picture, pos=(1310, y), scale=0.9, z=10)
        button.particle(key + "_particle" if key == "refresh" else "hinit_particle", particles, pos=(50, 50))
        button.label(key + "_lbl", "3", pos=(88, 14), font_size=26, color=(255, 255, 255))


def celebration(pack, lay):
    particles = pack.particle("particles/p012_win.plist", duration=-1, color=(255, 230, 90), count=60,
                              speed=160, size=22, gravity=(0, -120))
    for i, pos in enumerate(((200, 600), (1160, 600), (200, 150), (1160, 150)), start=1):
        lay.particle("win_particle_%d" % i, particles, pos=pos, z=30)


def build(pack):
    lay = pack.layout("game/json/p012_linklink.json")
    board(pack, lay)
    pictures(pack)
    tip(pack, lay)
    clock_and_props(pack, lay)
    celebration(pack, lay)

    pack.particle("particles/theme.plist", duration=0.4, color=(255, 240, 200), count=16, speed=90, size=16)
    # "icon.plist" comes with the claw machine's description.
    # "complete.plist" comes with the hammer game's description.
    for n in (1, 2, 3, 4, 5, 15):
        pack.sound("P012:%03d" % n, seconds=1.0)
    for n in (6, 7, 9, 10, 11, 12, 14, 16, 17, 18):
        pack.sound("P012:%03d" % n, seconds=0.5)
