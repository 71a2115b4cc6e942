"""What the scene base's services show: the pre-game dialogue (its layout
with the places of Pirra and the guest and the two speech bubbles, one of
them mirrored, the skip button and every dialogue row's bubble pictures and
voices), the star dialog that ends a game (its layout with the pet's place,
the star skeleton "aniStar01" ... "aniEnd03", the background and
congratulations skeletons, the particle systems and sounds) and the crowd
notice with its cancel button."""

import os
import re

# The speech bubble: its middle at (-80, 73) from the skeleton's origin, where
# the dialogue puts the bubble picture, and its tail running down to the
# origin (lower right; the mirrored bubble's lower left).
BUBBLE = "game/skeleton/common/dia/bubble"


def dialogue_rows():
    """(key, Pirra's voice, Pirra's icon number, guest's voice, guest's icon
    number) of every row of config/AnimeTemplate.cpp."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "config", "AnimeTemplate.cpp")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    pattern = (r'\{"(P\d{3}_[12])", (?:true|false), "[a-z_]+", "(P\d{3}:\d{3})", "(\d{3})", "\w+", [\d.]+f, [\d.]+f, '
               r'"(P\d{3}:\d{3})", "(\d{3})"')
    return re.findall(pattern, text)


def sound(pack, key, seconds):
    """A sound key whose files other descriptions may write too: the length
    they chose wins."""
    for f in pack.tables.sound_files(key):
        if f in pack.sounds:
            seconds = pack.sounds[f]["seconds"]
    pack.sound(key, seconds=seconds)


def build_bubble(pack):
    sk = pack.skeleton(BUBBLE, pages=["bubble.png"], page_width=256, size=(220, 170))
    sk.bone("pop")
    sk.bone("bubble", parent="pop", x=-80, y=73)
    sk.bone("tail", parent="pop")
    sk.region("speech", 190, 150, shape="circle", color="fdfdf4", label="")
    sk.region("tail1", 34, 28, shape="circle", color="ededdf", label="")
    sk.region("tail2", 20, 16, shape="circle", color="e0e0d0", label="")
    # Empty in the setup pose, which the dialogue resets the bubbles to: a
    # bubble shows only from its opening on.
    sk.slot("tail2", "tail")
    sk.slot("tail1", "tail")
    sk.slot("speech", "bubble")
    sk.attach("tail2", "tail2", x=-6, y=6)
    sk.attach("tail1", "tail1", x=-22, y=20)
    sk.attach("speech", "speech")
    shown = {slot: {"attachment": [(0, slot)]} for slot in ("tail2", "tail1", "speech")}
    sk.animation("aniStart", 0.4, bones=pack.grow("pop", 0.0, 1.0, 0.4, overshoot=1.1), slots=shown)
    sk.animation("aniIdle", 1.6, bones=pack.pulse("bubble", 1.03, 1.03, 1.6), slots=shown)
    sk.animation("aniEnd", 0.3, bones=pack.grow("pop", 1.0, 0.0, 0.3), slots=shown)


def build_dialogue(pack):
    build_bubble(pack)
    lay = pack.layout("game/json/dia.json")
    lay.node("pirra", pos=(300, 20), scale=0.85)
    lay.node("guest", pos=(1060, 20), scale=0.85)
    lay.skeleton("leftair", BUBBLE, pos=(440, 520), scale=(-1, 1), z=5)
    lay.skeleton("rightair", BUBBLE, pos=(920, 520), z=5)
    pack.picture("game/01_common/ui/skip.png", 130, 64, shape="rounded", color="ffd070", label="skip")
    for key, pirra_voice, pirra_icon, guest_voice, guest_icon in dialogue_rows():
        code = key.split("_")[0].lower()
        for number in (pirra_icon, guest_icon):
            pack.picture("game/01_common/animeicon/%s_%s.png" % (code, number), 110, 84, shape="rounded")
        sound(pack, pirra_voice, 1)
        sound(pack, guest_voice, 1)
    sound(pack, "Common:button", 0.3)


def build_stars(pack):
    star = pack.skeleton("game/skeleton/common/stars/star", pages=["star.png"], page_width=512, size=(420, 160))
    points = [(0.5, 1), (0.62, 0.62), (1, 0.62), (0.69, 0.38), (0.8, 0), (0.5, 0.24), (0.2, 0), (0.31, 0.38),
              (0, 0.62), (0.38, 0.62)]
    # Three unlit star places under the gold stars; the animations of n stars
    # hold the gold stars past n at scale 0, so only the awarded ones are lit.
    for i in (1, 2, 3):
        star.bone("place%d" % i, x=(i - 2) * 130, y=80)
        star.region("place%d" % i, 110, 110, shape="polygon", color="5a3a9a", label="", points=points)
        star.slot("place%d" % i, "place%d" % i, attachment="place%d" % i)
        star.attach("place%d" % i, "place%d" % i)
    for i in (1, 2, 3):
        star.bone("star%d" % i, x=(i - 2) * 130, y=80)
        star.region("star%d" % i, 110, 110, shape="polygon", color="ffd23c", label="", points=points)
        star.slot("star%d" % i, "star%d" % i, attachment="star%d" % i)
        star.attach("star%d" % i, "star%d" % i)
    def unlit(n, duration):
        return [pack.grow("star%d" % i, 0.0, 0.0, duration) for i in range(n + 1, 4)]

    for n in (1, 2, 3):
        duration = 1.3 + 0.3 * n
        grow = [pack.grow("star%d" % i, 0.0, 1.0, duration, overshoot=1.2) for i in range(1, n + 1)]
        star.animation("aniStar%02d" % n, duration, bones=pack.merge(*(grow + unlit(n, duration))))
        idle = [pack.pulse("star%d" % i, 1.08, 1.08, 1.0) for i in range(1, n + 1)]
        star.animation("aniIdle%02d" % n, 1.0, bones=pack.merge(*(idle + unlit(n, 1.0))))
        end = [pack.pulse("star%d" % i, 1.15, 1.15, 0.6) for i in range(1, n + 1)]
        star.animation("aniEnd%02d" % n, 0.6, bones=pack.merge(*(end + unlit(n, 0.6))))

    bg = pack.skeleton("game/skeleton/common/stars/bg", pages=["bg.png"], page_width=1024, size=(760, 520))
    bg.bone("panel", y=260)
    bg.region("panel", 760, 520, shape="rounded", color="7a4bd0", label="")
    bg.slot("panel", "panel", attachment="panel")
    bg.attach("panel", "panel")
    bg.animation("aniStar", 0.5, bones=pack.grow("panel", 0.2, 1.0, 0.5, overshoot=1.05))
    bg.animation("aniIdle", 2.0, bones=pack.pulse("panel", 1.01, 1.01, 2.0))

    banner = pack.skeleton("game/skeleton/common/stars/congratulations", pages=["congratulations.png"],
                           page_width=512, size=(460, 110))
    banner.bone("banner", y=55)
    banner.region("banner", 460, 110, shape="rounded", color="ff6f91", label="congratulations")
    banner.slot("banner", "banner", attachment="banner")
    banner.attach("banner", "banner")
    banner.animation("aniStar", 0.6, bones=pack.grow("banner", 0.0, 1.0, 0.6, overshoot=1.15))
    banner.animation("aniIdle", 1.6, bones=pack.swing("banner", 3, 1.6))

    pack.particle("particles/opennning.plist", duration=0.8, color=(255, 240, 160), count=60, speed=260, size=24)
    pack.particle("particles/commonFirework.plist", duration=2.0, color=(255, 120, 200), count=80, speed=200,
                  size=18, gravity=(0, -120))
    pack.particle("particles/starThird.plist", duration=1.0, color=(255, 220, 90), count=30, speed=140, size=20)
    pack.particle("particles/starFirst.plist", duration=-1, color=(160, 220, 255), count=24, speed=60, size=16)

    lay = pack.layout("game/json/stars.json", size=(800, 600))
    lay.skeleton("bg", "game/skeleton/common/stars/bg", pos=(400, 40), z=0)
    lay.node("pets", pos=(400, 60), scale=0.9, z=2)
    lay.skeleton("star", "game/skeleton/common/stars/star", pos=(400, 330), z=3)
    lay.skeleton("congratulations", "game/skeleton/common/stars/congratulations", pos=(400, 470), z=4)
    for i in (1, 2, 3):
        lay.particle("third%03d" % i, "particles/starThird.plist", pos=(400 + (i - 2) * 130, 410), z=5)
    lay.particle("first_right", "particles/starFirst.plist", pos=(700, 300), z=5)
    lay.particle("first_left", "particles/starFirst.plist", pos=(100, 300), z=5)
    for key, seconds in (("P012:015", 1), ("Common:015", 0.5), ("Common:009", 0.5), ("Common:008", 0.3)):
        sound(pack, key, seconds)


def build_crowd(pack):
    lay = pack.layout("game/json/crowd.json", size=(640, 420))
    board = pack.picture("game/01_common/dialog/crowd_bg.png", 640, 420, shape="rounded", color="fff2d8",
                         label="crowd")
    lay.sprite("bg", board, pos=(320, 210))
    lay.sprite("cancel", "game/01_common/dialog/cancel.png", pos=(590, 370), z=2)
    for key, seconds in (("Common:popup", 0.3), ("Common:047", 1), ("Common:close", 0.3)):
        sound(pack, key, seconds)


def build(pack):
    build_dialogue(pack)
    build_stars(pack)
    build_crowd(pack)
