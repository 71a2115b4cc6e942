"""What the item picker bars show besides their panels (sroll_double.py):
the item icons of every picker category, "<folder><nnn>.png" for items 1 to
the count of config/ScrollCategoryConfig.cpp (item 0 of a "+1" category is
the shared "cancel.png"); the category icons of the two-level bar; the
daily-gift looks "bonus_<category>.png"; the bars' dialogs; the unlock
bursts and the bars' sounds.

Dialogs are laid out at their own size, so that a tap beside them closes
them: "usestar.json" (buy with stars: "cancel" and "sure"), "nostar.json"
(too few stars: "cancel" only, so the purchase cannot be confirmed),
"dailytips.json" (an item of the daily gift: "cancel") and "getpet.json"
(which game awards an item: "games_icon" holding "p001_icon" ...
"p012_icon", the bar showing only the one of the game, "cancel" and "sure",
which opens that game)."""

UI = "game/01_common/ui/"
DIALOGS = "game/01_common/dialog/"
ICON = 90
CATEGORY_ICON = 80
# The categories that hold items of the daily gift (obtain kind 4).
GIFT_CATEGORIES = ("pirra_dress", "pirra_hair", "pirra_shoes")
DIALOG = (560, 360)


def icons(pack):
    for row in pack.tables.categories():
        if row["icon"]:
            name = row["icon"].rsplit("/", 1)[-1][:-4]
            pack.picture(row["icon"], CATEGORY_ICON, CATEGORY_ICON, shape="rounded", label=name)
        folder = row["folder"]
        if not folder.endswith("/"):
            continue  # a category without items
        part = folder.rstrip("/").rsplit("/", 1)[-1]
        for n in range(1, row["count"] + 1):
            # Shared folders give the same pictures, whichever row declares them.
            pack.picture("%s%03d.png" % (folder, n), ICON, ICON, shape="rounded", label="%s %d" % (part, n))
    for category in GIFT_CATEGORIES:
        pack.picture("game/03_minigame/p001/icon/bonus_%s.png" % category, ICON, ICON, shape="rounded",
                     color="f5d442", label="gift")


def dialog(pack, path, title, sure):
    bg = pack.picture(DIALOGS + "dialog_bg.png", DIALOG[0], DIALOG[1], shape="rounded", color="fff4dc",
                      label_at="top")
    cancel = pack.picture(DIALOGS + "cancel.png", 70, 70, shape="circle", color="e86f6f", label="x")
    lay = pack.layout(path, size=DIALOG)
    lay.sprite("bg", bg, pos=(DIALOG[0] / 2, DIALOG[1] / 2))
    lay.label("title", title, pos=(DIALOG[0] / 2, 250), font_size=30, color=(90, 60, 20))
    lay.sprite("cancel", cancel, pos=(DIALOG[0] - 30, DIALOG[1] - 30))
    if sure:
        ok = pack.picture(DIALOGS + "sure.png", 160, 64, shape="rounded", color="6fc46f", label="sure")
        lay.sprite("sure", ok, pos=(DIALOG[0] / 2, 70))
    return lay


def build(pack):
    icons(pack)

    use = dialog(pack, "game/json/usestar.json", "Use stars?", sure=True)
    use.sprite("star", UI + "starSmall.png", pos=(DIALOG[0] / 2, 170))
    nostar = dialog(pack, "game/json/nostar.json", "Not enough stars", sure=False)
    nostar.sprite("star", UI + "starSmall.png", pos=(DIALOG[0] / 2, 170))
    dialog(pack, "game/json/dailytips.json", "From the daily gift", sure=False)
    pet = dialog(pack, "game/json/getpet.json", "Won in this game", sure=True)
    games = pet.panel("games_icon", size=(120, 120), pos=(DIALOG[0] / 2 - 60, 110))
    for game in range(1, 13):
        picture = pack.picture(DIALOGS + "p%03d_icon.png" % game, 110, 110, shape="rounded",
                               label="game %d" % game)
        games.sprite("p%03d_icon" % game, picture, pos=(60, 60))

    pack.particle("particles/unlock.plist", duration=0.8, color=(255, 240, 150), count=50, speed=160)
    # The same burst the daily gift writes: the two must not differ.
    pack.particle("particles/unlockend.plist", duration=1.0, color=(255, 215, 80), count=40, speed=140)
    for key in ("Common:001", "Common:005", "Common:016", "Common:058"):
        pack.sound(key, seconds=0.3)
