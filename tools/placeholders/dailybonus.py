"""game/json/dailybonus.json: the daily gift wheel.

The wheel "bg" holds the seven gifts "day001_gift" ... "day007_gift" in seven
equal sectors, in that order clockwise. The calendar stops the wheel at the
rotation trunc((8 - day) x 51.42857 + 158.2857) degrees (clockwise), which
brings day's gift under the pointer at the top: a gift at angle a (degrees,
counter-clockwise from +x in the wheel) is seen at a - rotation, so gift d
sits at 90 + (8 - d) x 360/7 + 158.2857. Each gift also has its received
look "day00N_s": the calendar swaps the part after the picture's last "_"
for "s", so the plain picture is "day00N_n". Around the pointer stand the
day's two particle systems "day00N_particle_1" and "day00N_particle_2".
"""

import math

FOLDER = "game/dailybonus/"
CENTRE = (681.5, 370)
WHEEL = 560
RING = 190
POINTER = 90.0  # degrees: the top of the wheel
STEP = 360.0 / 7
# Per day: the gift's colour and the colour of its sparkles.
DAYS = [("f5c542", (255, 220, 80)), ("e86fb0", (255, 120, 190)), ("f0a030", (255, 180, 60)),
        ("9a7bea", (190, 140, 255)), ("f5d442", (255, 235, 100)), ("f08a3a", (255, 150, 60)),
        ("5ec0e8", (120, 210, 255))]


def gift_angle(day):
    """Where a day's gift sits on the wheel: it shows at the pointer when the
    wheel stands at the day's stopping rotation."""
    return (POINTER + (8 - day) * STEP + 158.2857) % 360


def build(pack):
    frame = pack.picture(FOLDER + "frame.png", 780, 740, shape="rounded", label_at="bottom")
    wheel = pack.picture(FOLDER + "bg.png", WHEEL, WHEEL, shape="circle", sectors=7,
                         sector_start=gift_angle(1) - STEP / 2, label="")
    pointer = pack.picture(FOLDER + "pointer.png", 60, 56, shape="polygon",
                           points=[(0, 1), (1, 1), (0.5, 0)], label="")
    arrow = pack.picture(FOLDER + "arrow.png", 80, 150, shape="polygon",
                         points=[(0.5, 1), (1, 0.62), (0.7, 0.62), (0.7, 0), (0.3, 0), (0.3, 0.62), (0, 0.62)])

    lay = pack.layout("game/json/dailybonus.json")
    lay.sprite("frame", frame, pos=(681.5, 384))
    lay.label("title", "Daily gift", pos=(681.5, 718), font_size=34, color=(60, 40, 20))
    bg = lay.sprite("bg", wheel, pos=CENTRE)
    for day, (colour, _) in enumerate(DAYS, start=1):
        gift = FOLDER + "day%03d_n.png" % day
        pack.picture(gift, 110, 110, shape="rounded", color=colour)
        pack.picture(FOLDER + "day%03d_s.png" % day, 110, 110, shape="rounded", color="b8b8b8")
        a = math.radians(gift_angle(day))
        # Turned so that each gift stands upright under the pointer.
        bg.sprite("day%03d_gift" % day, gift, pos=(WHEEL / 2 + RING * math.cos(a), WHEEL / 2 + RING * math.sin(a)),
                  rotation=90 - gift_angle(day))
    top = CENTRE[1] + WHEEL / 2
    mark = lay.sprite("pointer", pointer, pos=(CENTRE[0], top + 6), z=1)
    lay.sprite("arrow", arrow, pos=(CENTRE[0] + WHEEL / 2 + 70, CENTRE[1]), z=1)
    for day, (_, sparkle) in enumerate(DAYS, start=1):
        for n, dx in ((1, -70), (2, 70)):
            plist = pack.particle("particles/dailybonus/day%03d_%d.plist" % (day, n), duration=1.5, color=sparkle,
                                  count=30, speed=110, size=22)
            lay.particle("day%03d_particle_%d" % (day, n), plist, pos=(CENTRE[0] + dx, top - 20), z=2)
    # The pointer breathes while the calendar is open (the calendar plays the whole timeline).
    lay.timeline(60)
    lay.track(mark, "scale", [(0, 1, 1), (30, 1.15, 1.15), (60, 1, 1)])

    pack.particle("particles/wheel.plist", duration=-1, color=(255, 235, 150), count=40, speed=30, area=(260, 260))
    pack.particle("particles/wandwalk.plist", duration=-1, color=(255, 240, 120), count=30, speed=20, size=16)
    pack.particle("particles/unlockend.plist", duration=1.0, color=(255, 215, 80), count=40, speed=140)
    pack.particle("particles/magic002.plist", duration=1.2, color=(200, 120, 255), count=50, speed=160)
    pack.particle("particles/bgchange.plist", duration=1.5, color=(255, 255, 255), count=60, speed=60,
                  area=(680, 380), size=40)

    pack.sound("Common:060", seconds=1.0)  # the calendar opens
    pack.sound("Common:062", seconds=2.0)  # the spin (looped)
    pack.sound("Common:061", seconds=1.0)  # the wheel stops; an item flies
    pack.sound("Common:022", seconds=0.5)  # stars land on the counter
    pack.sound("Home:010", seconds=1.5)  # an item gift
    pack.sound("Home:011", seconds=1.5)  # a star gift
