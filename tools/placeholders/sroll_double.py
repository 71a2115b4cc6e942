"""game/json/sroll_double.json: the star counter and the three-star
progress bar (the item picker bars of the same file join it later)."""

UI = "game/01_common/ui/"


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

    pack.particle("particles/starRank002.plist", duration=0.6, color=(255, 215, 80), count=40, speed=120)
    pack.sound("Common:002", seconds=0.5)  # the bar slides in
    pack.sound("Common:007", seconds=0.5)  # a star lights
