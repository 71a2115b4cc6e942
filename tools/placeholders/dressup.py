"""The two dress-up games: "game/json/p001_pirra_dress.json" (Pirra) and
"game/json/p002_guest_dress.json" (the guests).

Both layouts hold the character's placeholder "model" left of the middle
(the item picker takes the right edge), the ending's beam "light" over it,
the spotlight's shape "light_mask" (an opaque ellipse around the character,
transparent elsewhere), "particleend" with the ending's two particle
systems and the idle sparkle "particleidle". The guest layout adds
"mode_layer", a dimmed full-screen panel holding the mode buttons
"princess" and "prince"; they fly in to 10 right of and 160 above their
layout places, so they are laid out that much lower.

Also: the guest pictures "game/03_minigame/p002/<model>.png" of the
guest column, the two curves of "game/03_minigame/p001/dress.plist" that
the dress change's sparkles fly along (around the character's body), the
change and ending particles and the games' sounds.
"""

GAME = "game/03_minigame/"
MODEL = (520, 40)
MODEL_SCALE = 0.85
GUESTS = ["fguest_a", "fguest_b", "fguest_c", "dudu", "mguest_a", "mguest_b"]
GUEST_COLOURS = ["f7a8d8", "f5b971", "a5c8f2", "9bd87a", "8fd3c7", "c9a3f0"]
PICTURE = 120


def ending_nodes(pack, lay, background):
    lay.sprite("bg", background, pos=(681.5, 384))
    lay.node("model", pos=MODEL, scale=MODEL_SCALE, z=2)
    beam = pack.picture(GAME + "p001/light.png", 460, 768, shape="polygon",
                        points=[(0.3, 1), (0.7, 1), (1, 0), (0, 0)], color="fff6b0", label="light")
    lay.sprite("light", beam, pos=(MODEL[0], 384), z=3, alpha=0)
    mask = pack.picture(GAME + "p001/light_mask.png", 420, 700, shape="circle", color="ffffff", label="light_mask")
    lay.sprite("light_mask", mask, pos=(MODEL[0], 390), z=4, visible=False)
    end = lay.node("particleend", pos=(0, 0), z=5)
    end.particle("particleend_1", "particles/dress_end01.plist", pos=(MODEL[0] - 150, 700))
    end.particle("particleend_2", "particles/dress_end02.plist", pos=(MODEL[0] + 150, 700))
    lay.particle("particleidle", "particles/dress_idle.plist", pos=(MODEL[0], 420), z=6)


def pirra(pack):
    bg = pack.picture(GAME + "p001/bg.png", 1363, 768, color="f3d9e8", label="p001 dress-up", label_at="top")
    lay = pack.layout("game/json/p001_pirra_dress.json")
    ending_nodes(pack, lay, bg)


def guests(pack):
    bg = pack.picture(GAME + "p002/bg.png", 1363, 768, color="dbe7f7", label="p002 guest dress-up", label_at="top")
    lay = pack.layout("game/json/p002_guest_dress.json")
    ending_nodes(pack, lay, bg)
    dim = pack.picture(GAME + "p002/mode_bg.png", 1363, 768, color="303040", alpha=120, label="choose")
    layer = lay.panel("mode_layer", size=(1363, 768), pos=(0, 0), z=10)
    layer.sprite("mode_bg", dim, pos=(681.5, 384))
    princess = pack.picture(GAME + "p002/princess.png", 260, 260, shape="circle", color="f7a8d8", label="princess")
    prince = pack.picture(GAME + "p002/prince.png", 260, 260, shape="circle", color="8fb8f2", label="prince")
    layer.sprite("princess", princess, pos=(450, 254), z=1)
    layer.sprite("prince", prince, pos=(900, 254), z=1)
    for guest, colour in zip(GUESTS, GUEST_COLOURS):
        pack.picture(GAME + "p002/%s.png" % guest, PICTURE, PICTURE, shape="rounded", color=colour, label=guest)


def curves(pack):
    # Two loops around the body, in the layout's space (the model stands at
    # x 520 from y 40, 620 high): one up the left side, one up the right.
    x, y = MODEL
    left = ["{%d,%d}|{%d,%d}|{%d,%d}" % p for p in [
        (x - 40, y + 60, x - 40, y + 60, x - 160, y + 150),
        (x - 150, y + 320, x - 180, y + 250, x - 120, y + 420),
        (x, y + 560, x - 90, y + 560, x + 40, y + 560),
    ]]
    right = ["{%d,%d}|{%d,%d}|{%d,%d}" % p for p in [
        (x + 40, y + 60, x + 40, y + 60, x + 160, y + 150),
        (x + 150, y + 320, x + 180, y + 250, x + 120, y + 420),
        (x, y + 560, x + 90, y + 560, x - 40, y + 560),
    ]]
    pack.plist(GAME + "p001/dress.plist", {"points": left + right, "curves": ["0,1,2", "3,4,5"]})


def build(pack):
    pirra(pack)
    guests(pack)
    curves(pack)

    pack.particle("particles/character.plist", duration=0.8, color=(255, 240, 160), count=40, speed=140, size=24)
    # "change01" (the sparkle flown along the curves) is the photo dialog's.
    pack.particle("particles/change02.plist", duration=0.8, color=(255, 180, 220), count=50, speed=160, size=26)
    # "change03" (the burst at the anchor) is the claw machine's.
    # "head" and "head02" (the character's reaction) are the ice-cream shop's.
    pack.particle("particles/dress_end01.plist", duration=-1, color=(255, 235, 150), count=40, speed=120,
                  gravity=(0, -120), size=18)
    pack.particle("particles/dress_end02.plist", duration=-1, color=(255, 190, 230), count=40, speed=120,
                  gravity=(0, -120), size=18)
    pack.particle("particles/dress_idle.plist", duration=-1, color=(255, 255, 220), count=20, life=1.2, speed=30,
                  size=14, area=(220, 320))

    for key in ("Common:003", "Common:018", "Common:019", "P002:007", "P002:008", "P002:009"):
        pack.sound(key, seconds=0.5)
    # The guests' voices share files with the feeding scene's, at its length.
    for key in ("P002:001", "P002:003"):
        pack.sound(key, seconds=1.0)
    # Dudu's voice shares files with the photo dialog's sounds.
    pack.sound("P002:002", seconds=0.6)
    # The other files of Pirra's voice are the hub's and the welcome's.
    pack.sound("sound/Pirra_001.mp3", seconds=1.0)
