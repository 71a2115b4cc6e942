"""The mask game: "game/json/p006_mask_menu.json" (the choice menu),
"game/json/p006_mask.json" (mask making) and "game/json/p006_mask_show.json"
(the show).

The menu holds the six masks "001" ... "006" in two rows of three over a
background; each mask picture is an ellipse with its number on it.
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


def build(pack):
    menu(pack)
    pack.particle("particles/deco001.plist", duration=0.8, color=(255, 220, 120), count=50, speed=160, size=24)
    # "Common:001", "Common:006" and "Common:064" are other scenes'.
    pack.sound("P006:005", seconds=1.0)
