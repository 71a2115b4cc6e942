"""game/json/p014_main.json: the hub map.

A street of four pages "page_layer_1" ... "page_layer_4" (768 high, widths
summing to four times the play frame, so the strip scrolls) with three booths
each, "001" ... "012" in game order, of different sizes; "001" at the very
start and "012" at the very end lie beyond what the strip can bring to the
middle, so the car drives the rest. Pirra ("model_pirra"), the two guest
places ("model_0", "model_1") and the two pet places ("pet001", "pet002")
stand on the street, the idea bubble "air" (the characters' bubble skeleton)
with its icon "icon" above Pirra. The car "car_layer" is as wide as the play
frame with its body and wheels "lun001", "lun002" in the middle, so its
position is the car's middle and its drive to the centre ends mid-screen.
The rating gift "rategift" has the bone "close" and the gift box "box" as
its child.

Also: "game/json/p003_dudu_shot.json", the spa photo dialog ("snap_content",
"share", "off"); the idea icons of the twelve games; the popup menu's
buttons; the sounds and particles the hub plays.
"""

MAIN = "game/02_main/"
ICONS = MAIN + "miniganmeicon/"
PAGE_WIDTHS = [1400, 1300, 1480, 1272]  # 5452 = 4 x 1363
STREET_COLOURS = ["bfe3f5", "c8ecd2", "f5e0bf", "e8d0f0"]
# Booth: page, x on the page, width, height (the booth's middle stands at y 490).
BOOTHS = [
    (1, 150, 260, 300), (1, 700, 300, 320), (1, 1150, 280, 300),
    (2, 250, 320, 330), (2, 700, 260, 290), (2, 1100, 300, 310),
    (3, 240, 280, 300), (3, 760, 340, 340), (3, 1240, 270, 300),
    (4, 300, 300, 310), (4, 760, 280, 300), (4, 1122, 260, 300),
]
GAMES = ["Pirra dress", "Guest dress", "Spa", "Claw", "Float", "Masks", "BBQ", "Hammer", "Ice cream",
         "Panini", "Chocolate", "Link-link"]
BOOTH_COLOURS = ["f29bb8", "f5b971", "8fd3c7", "f7d774", "a5c8f2", "c9a3f0", "f28f6b", "9bd87a",
                 "f7a8d8", "e3c27a", "b58a6a", "7ac4e8"]
GROUND = 230  # the figures' feet
CAR_WIDTH = 1363


def street(pack, lay):
    pages = []
    for i, (width, colour) in enumerate(zip(PAGE_WIDTHS, STREET_COLOURS), start=1):
        picture = pack.picture(MAIN + "street_%d.png" % i, width, 768, color=colour, label_at="top")
        page = lay.panel("page_layer_%d" % i, size=(width, 768), pos=(sum(PAGE_WIDTHS[:i - 1]), 0))
        page.sprite("street_%d" % i, picture, pos=(width / 2, 384))
        pages.append(page)
    for game, (page, x, w, h) in enumerate(BOOTHS, start=1):
        name = "%03d" % game
        picture = pack.picture(MAIN + "booth_%s.png" % name, w, h, shape="rounded", color=BOOTH_COLOURS[game - 1],
                               label="%s %s" % (name, GAMES[game - 1]))
        booth = pages[page - 1].panel(name, size=(w, h), anchor=(0.5, 0.5), pos=(x, 490), z=1)
        booth.sprite("booth_%s" % name, picture, pos=(w / 2, h / 2))
    return pages


def figures(pack, pages):
    first, second, third, fourth = pages
    first.node("model_pirra", pos=(430, GROUND), scale=0.42, z=3)
    second.node("model_0", pos=(470, GROUND), scale=0.42, z=3)
    third.node("model_1", pos=(500, GROUND), scale=0.42, z=3)
    second.node("pet001", pos=(900, GROUND + 10), scale=0.6, z=3)
    fourth.node("pet002", pos=(540, GROUND + 10), scale=0.6, z=3)
    icon = pack.picture(ICONS + "icon.png", 110, 110, shape="rounded", color="ffffff", label="icon")
    air = first.skeleton("air", "game/skeleton/common/air/air", pos=(560, 640), z=4)
    air.sprite("icon", icon, pos=(0, 0))
    for game in range(1, 13):
        pack.picture(ICONS + "%03d.png" % game, 110, 110, shape="rounded", color=BOOTH_COLOURS[game - 1],
                     label=GAMES[game - 1])


def car(pack, lay):
    body = pack.picture(MAIN + "car_body.png", 300, 130, shape="rounded", color="e94f4f")
    wheel = pack.picture(MAIN + "lun.png", 76, 76, shape="circle", color="404040", label="lun")
    layer = lay.panel("car_layer", size=(CAR_WIDTH, 220), anchor=(0.5, 0), pos=(681.5, 10), z=5)
    middle = CAR_WIDTH / 2
    layer.sprite("car_body", body, pos=(middle, 125))
    layer.sprite("lun001", wheel, pos=(middle - 85, 45), z=1)
    layer.sprite("lun002", wheel, pos=(middle + 85, 45), z=1)


def rating_gift(pack, lay):
    base = "game/skeleton/p014/rategift/rategift"
    sk = pack.skeleton(base, pages=["rategift.png"], page_width=256, size=(180, 200))
    sk.bone("ribbon", y=70)
    sk.bone("close", x=80, y=90)
    sk.region("ribbon", 170, 50, shape="rounded", color="f5c542", label="rate us")
    sk.slot("ribbon", "ribbon", attachment="ribbon")
    sk.attach("ribbon", "ribbon")
    sk.animation("aniIdle", 1.2, bones=pack.swing("ribbon", 6, 1.2))
    box = pack.picture(MAIN + "rategift_box.png", 130, 110, shape="rounded", color="e86fb0", label="box")
    gift = lay.skeleton("rategift", base, pos=(140, 500), z=6)
    gift.sprite("box", box, pos=(0, 0))
    pack.picture("button/fivestar_close.png", 44, 44, shape="circle", color="707070", label="x")


def spa_dialog(pack):
    frame = pack.picture("game/03_minigame/p003/shot_frame.png", 720, 580, shape="rounded", color="f7efe0",
                         label_at="top")
    photo = pack.picture("game/03_minigame/p003/snap_content.png", 560, 420, color="cfd8dc", label="photo")
    share = pack.picture("game/03_minigame/p003/share.png", 96, 96, shape="circle", color="4caf50")
    off = pack.picture("game/03_minigame/p003/off.png", 70, 70, shape="circle", color="9e9e9e", label="x")
    lay = pack.layout("game/json/p003_dudu_shot.json")
    lay.sprite("shot_frame", frame, pos=(681.5, 384))
    lay.sprite("snap_content", photo, pos=(681.5, 394), z=1)
    lay.sprite("share", share, pos=(960, 150), z=2)
    lay.sprite("off", off, pos=(1010, 640), z=2)


def menu(pack):
    for name, colour in (("menu", "5c6bc0"), ("music_on", "26a69a"), ("music_off", "90a4ae"), ("rate", "ffb300"),
                         ("crown", "fdd835")):
        pack.picture("button/%s.png" % name, 96, 96, shape="circle", color=colour)


def build(pack):
    lay = pack.layout("game/json/p014_main.json")
    pages = street(pack, lay)
    figures(pack, pages)
    car(pack, lay)
    rating_gift(pack, lay)
    spa_dialog(pack)
    menu(pack)

    pack.particle("particles/click.plist", duration=0.6, color=(255, 255, 200), count=30, speed=120)
    for key in ("Common:045", "Common:014", "Common:004", "Common:015", "BGM:005"):
        pack.sound(key, seconds=2.0 if key in ("Common:045", "BGM:005") else 0.5)
    for n in range(1, 8):
        pack.sound("Home:%03d" % n, seconds=1.0)
