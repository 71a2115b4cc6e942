"""game/json/p013_welcome.json and game/json/anime.json: the welcome scene.

The title screen: a backdrop, the logo skeleton "logo" ("aniAction", the
logo growing in, then "aniIdle"), the play button "play" below it, Pirra's
place "pirra" on the left, the sparkles "Particle_1" and "Particle_2" beside
the logo and the optional sign "songshenCN", which the scene hides.

The story (2.x, so its "ji" section plays on its own): the three page
pictures "bg_001" ... "bg_003", the layer "002" (shown on page 2 only, with a
balloon that rises), the node "ji" that crosses page 1 in the section "ji",
and the sparkles "partical001" ... "partical005" of page 3.

Also: the toolbar's buttons (info, privacy page, the music toggle's two
looks), the more, age and settings sprites, the for-parents button, the
particles of play and the hand-over, and the voices the story
adds to the bundled sounds.
"""

FOLDER = "game/p013/"
STORY_COLOURS = ["ffd7a8", "c7e6ff", "d9f2c2"]
STORY_LABELS = ["story page 1: Pirra gets a letter", "story page 2: off to the carnival",
                "story page 3: the carnival opens"]


def title_screen(pack):
    back = pack.picture(FOLDER + "welcome_bg.png", 1363, 768, color="fbe3ef", label="p013 welcome", label_at="top")
    play = pack.picture(FOLDER + "play.png", 220, 120, shape="rounded", color="4caf50", label="play")
    sign = pack.picture(FOLDER + "songshenCN.png", 260, 40, color="b0bec5", label="songshenCN")

    base = "game/skeleton/p013/logo/logo"
    sk = pack.skeleton(base, pages=["logo.png"], page_width=512, size=(460, 170))
    sk.bone("logo")
    sk.region("logo", 460, 170, shape="rounded", color="ff7043", label="Pirra Carnival")
    sk.slot("logo", "logo", attachment="logo")
    sk.attach("logo", "logo")
    sk.animation("aniAction", 1.0, bones=pack.grow("logo", 0.2, 1.0, 1.0, overshoot=1.15))
    sk.animation("aniIdle", 2.0, bones=pack.pulse("logo", 1.04, 1.04, 2.0))

    sparkle = pack.particle("particles/p013_logo_sparkle.plist", duration=1.5, color=(255, 240, 150), count=30,
                            speed=60, area=(200, 60))
    lay = pack.layout("game/json/p013_welcome.json")
    lay.sprite("welcome_bg", back, pos=(681.5, 384))
    lay.node("pirra", pos=(330, 40), scale=0.6, z=1)
    lay.skeleton("logo", base, pos=(900, 560), z=2)
    lay.particle("Particle_1", sparkle, pos=(700, 600), z=3)
    lay.particle("Particle_2", sparkle, pos=(1100, 600), z=3)
    lay.sprite("play", play, pos=(900, 300), z=4)
    lay.sprite("songshenCN", sign, pos=(681.5, 120), z=5)


def story(pack):
    lay = pack.layout("game/json/anime.json")
    for i, (colour, label) in enumerate(zip(STORY_COLOURS, STORY_LABELS), start=1):
        picture = pack.picture(FOLDER + "story_%03d.png" % i, 1363, 768, color=colour, label=label, label_at="top")
        lay.sprite("bg_%03d" % i, picture, pos=(681.5, 384))
    balloon = pack.picture(FOLDER + "balloon.png", 120, 160, shape="circle", color="ef5350", label="002")
    layer = lay.panel("002", size=(1363, 768), z=1)
    rising = layer.sprite("002_balloon", balloon, pos=(1000, 200))
    letter = pack.picture(FOLDER + "ji.png", 180, 120, shape="rounded", color="fff59d", label="ji")
    ji = lay.sprite("ji", letter, pos=(200, 500), z=2)
    for i in range(1, 6):
        plist = pack.particle("particles/p013_story_%d.plist" % i, duration=2.0, color=(255, 200 + 10 * i, 120),
                              count=30, speed=90)
        lay.particle("partical%03d" % i, plist, pos=(180 + 250 * i, 600), z=3)
    # The letter flies across page 1; the balloon of page 2 rises.
    lay.timeline(180)
    lay.section("ji", 0, 150)
    lay.track(ji, "position", [(0, 200, 500), (150, 1100, 420)])
    lay.track(ji, "rotation", [(0, -10), (75, 10), (150, -10)])
    lay.track(rising, "position", [(0, 1000, 200), (180, 1000, 560)])


def buttons(pack):
    for name, w, h, shape, colour, label in (
            ("uiButton014", 90, 90, "circle", "42a5f5", "info"),
            ("privacypolicy", 150, 70, "rounded", "78909c", "privacy"),
            ("uiButton015", 90, 90, "circle", "26a69a", "music"),
            ("uiButton016", 90, 90, "circle", "90a4ae", "muted"),
            ("more", 110, 110, "circle", "ab47bc", "more"),
            ("uiButton_age008", 160, 160, "rounded", "ffca28", "age 8+"),
            ("setting_bar02", 150, 60, "rounded", "8d6e63", "settings"),
            ("forParents", 150, 70, "rounded", "5c6bc0", "for parents")):
        pack.picture("button/%s.png" % name, w, h, shape=shape, color=colour, label=label)


def build(pack):
    title_screen(pack)
    story(pack)
    buttons(pack)
    pack.particle("particles/play.plist", duration=1.0, color=(255, 255, 160), count=60, speed=200)
    pack.particle("particles/begin.plist", duration=1.5, color=(255, 190, 230), count=80, speed=220)
    pack.particle("particles/wingchange002.plist", duration=1.5, color=(200, 230, 255), count=60, speed=160,
                  area=(1363, 100))
    for key in ("Title:001", "Title:003", "Common:057"):
        pack.sound(key, seconds=1.0)
