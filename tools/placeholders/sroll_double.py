"""game/json/sroll_double.json: the star counter, the three-star progress
bar, and the item picker bars.

Each bar is a panel "<side>_uilayer_<kind>" for both side words ("left",
"right") and both kinds (1: one category, 2: with a category column). The
bar takes the panel out of the layout and slides it: a panel's anchor is
(1, 0.5) on the right and (0, 0.5) on the left, at the play frame's edge,
so that x 0 of the right panels is its inner edge. Inside it lie the items
background "<side>_items_bg_<kind>" (the item list's view is (10, 43,
w - 20, h - 96) of it) and the shrink button "<side>_shrink_<kind>", at the
panel's inner end, inside the part a partial hide leaves on screen (0.42 or
0.18 of a kind-1 panel, 0.25 or 0.08 of a kind-2 panel, right or left). The
kind-2 panels also hold the category column "<side>_cate_bg" (its list's
view is (10, 40, w - 20, h - 90)), at the screen edge, so that it slides
with the panel."""

UI = "game/01_common/ui/"
HEIGHT = 620
MIDDLE = 384
SHRINK = (44, 110)
ITEMS = (150, HEIGHT)
COLUMN = (130, HEIGHT)
# Kind -> panel width.
WIDTH = {1: 200, 2: 340}


def bars(pack, lay):
    items_bg = pack.picture(UI + "items_bg.png", ITEMS[0], ITEMS[1], shape="rounded", color="fbe7c6",
                            label_at="bottom")
    column_bg = pack.picture(UI + "cate_bg.png", COLUMN[0], COLUMN[1], shape="rounded", color="d8ecf8",
                             label_at="bottom")
    up = pack.picture(UI + "up.png", SHRINK[0], SHRINK[1], shape="rounded", color="f0a030")
    down = pack.picture(UI + "down.png", SHRINK[0], SHRINK[1], shape="rounded", color="f08a3a")
    # The frames of the items and of the categories, with their chosen looks.
    pack.picture(UI + "frame006.png", 110, 110, shape="outline", color="b07a3a", border=4)
    pack.picture(UI + "frame006_l.png", 110, 110, shape="outline", color="e84a5f", border=8)
    pack.picture(UI + "frame005.png", 100, 100, shape="outline", color="4a7ab0", border=4)
    pack.picture(UI + "frame005_l.png", 100, 100, shape="outline", color="e84a5f", border=8)
    pack.picture(UI + "cancel.png", 90, 90, shape="circle", color="c8c8c8", label="none")
    pack.picture(UI + "starSmall.png", 50, 36, shape="rounded", color="f5c542", label="")

    for side in ("left", "right"):
        right = side == "right"
        for kind in (1, 2):
            w = WIDTH[kind]
            panel = lay.panel("%s_uilayer_%d" % (side, kind), size=(w, HEIGHT),
                              pos=(1363 if right else 0, MIDDLE), anchor=(1 if right else 0, 0.5))
            # From the inner edge out: shrink button, items, category column.
            shrink_x = SHRINK[0] / 2 if right else w - SHRINK[0] / 2
            items_x = SHRINK[0] + 6 + ITEMS[0] / 2 if right else w - SHRINK[0] - 6 - ITEMS[0] / 2
            panel.sprite("%s_shrink_%d" % (side, kind), up, pos=(shrink_x, HEIGHT / 2))
            panel.sprite("%s_items_bg_%d" % (side, kind), items_bg, pos=(items_x, HEIGHT / 2))
            if kind == 2:
                column_x = w - 5 - COLUMN[0] / 2 if right else 5 + COLUMN[0] / 2
                panel.sprite("%s_cate_bg" % side, column_bg, pos=(column_x, HEIGHT / 2))


def build(pack):
    bar_bg = pack.picture(UI + "star_bar_bg.png", 180, 70, shape="rounded", label_at="bottom")
    star = pack.picture(UI + "star.png", 60, 60, shape="circle", color="f5c542")
    progress = pack.picture(UI + "progress_bar.png", 100, 330, shape="rounded", label_at="top")
    progress_star = pack.picture(UI + "progress_star.png", 70, 70, shape="circle", color="f59e42")

    lay = pack.layout("game/json/sroll_double.json")
    counter = lay.panel("star_bar_layer", size=(180, 70), pos=(20, 678))
    counter.sprite("star_bar_bg", bar_bg, pos=(90, 35))
    counter.sprite("star", star, pos=(40, 35))
    counter.label("star_lbl", "0", pos=(120, 35), font_size=34, color=(60, 40, 0))

    stars = lay.panel("star_progress_layer", size=(100, 330), pos=(20, 219))
    stars.sprite("progress_bar", progress, pos=(50, 165))
    for i, y in enumerate((55, 150, 245), start=1):
        stars.sprite("progress_star_%d" % i, progress_star, pos=(50, y))

    bars(pack, lay)

    pack.particle("particles/starRank002.plist", duration=0.6, color=(255, 215, 80), count=40, speed=120)
    pack.sound("Common:002", seconds=0.5)  # the bar slides in
    pack.sound("Common:007", seconds=0.5)  # a star lights
