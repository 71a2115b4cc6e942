"""game/json/common_eat.json: the feeding scene that ends the cooking games.

A kitchen wall and a table; the eaters' places "pirra" (left), "pet",
"guest" and "dudu" (right, one of them is used), and the two plates
"food_1" and "food_2" (tags 124 and 125) on the table between them, within
reach of both mouths. One looping timeline sways the lamp over the table.

Also: the eating animation "aniEat" of the pets (pets.py) and the guests
(models.py), the particles and the eating sounds.
"""

FOLDER = "game/03_minigame/common_eat/"


EATING_SECONDS = {54: 0.6}


def sound(pack, key, seconds):
    """A sound key other descriptions may write too: their length wins."""
    for f in pack.tables.sound_files(key):
        if f in pack.sounds:
            seconds = pack.sounds[f]["seconds"]
    pack.sound(key, seconds=seconds)


def build(pack):
    lay = pack.layout("game/json/common_eat.json")
    lay.sprite("bg", pack.picture(FOLDER + "bg.png", 1363, 768, color="fbe3c0", label_at="top"), pos=(681.5, 384))
    lay.sprite("table", pack.picture(FOLDER + "table.png", 700, 180, shape="rounded", color="a8743f", label=""),
               pos=(681.5, 150), z=3)
    lamp = lay.sprite("lamp", pack.picture(FOLDER + "lamp.png", 120, 90, shape="circle", color="ffe27a", label=""),
                      pos=(681.5, 690), z=1)
    plate = pack.picture(FOLDER + "plate.png", 180, 110, shape="circle", color="ffffff", label="plate")
    lay.node("pirra", pos=(330, 60), scale=0.7, z=2)
    lay.node("pet", pos=(1030, 120), z=2)
    lay.node("guest", pos=(1030, 60), scale=0.7, z=2)
    lay.node("dudu", pos=(1030, 60), scale=0.7, z=2)
    lay.sprite("food_1", plate, pos=(580, 260), tag=124, z=4)
    lay.sprite("food_2", plate, pos=(790, 260), tag=125, z=4)
    lay.timeline(120)
    lay.section("aniIdle", 0, 120)
    lay.track(lamp, "rotation", [(0, 0), (30, 6), (90, -6), (120, 0)])

    pack.particle("particles/character.plist", duration=0.8, color=(255, 240, 160), count=40, speed=140, size=24)
    for key, seconds in (("Common:040", 0.5), ("Common:014", 0.5), ("Common:058", 0.3), ("Common:015", 0.5),
                         ("Common:005", 0.3), ("P009:009", 0.5)):
        sound(pack, key, seconds)
    # The eating voices; some files are other scenes' voices too, at their lengths.
    for n in list(range(47, 56)) + [28]:
        sound(pack, "Common:%03d" % n, EATING_SECONDS.get(n, 1.0))
