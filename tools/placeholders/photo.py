"""game/json/savealbum.json: the photo dialog.

The panel "bg001" holds the three photo frames, one per window shape, with
their borders: "photo_ipad" (4:3), "photo_iphone5" (16:9), "photo_iphone4"
(3:2) and "border_ipad", "border_iphone5", "border_iphone4". A frame is the
mask the screenshot is drawn through: opaque where the photo shows, its
rounded corners transparent. The buttons "share", "show" (the contest),
"email", "toipad" (the device album) and "togame" (the in-game album) stand
in a row under the frames, "cancel" at the panel's top right; all of them
lie on the panel, so the sparkle layer around it leaves their touches alone.

Also: the album icon the photo flies into, the sparkle under the finger,
the voices the dialog plays; and the scene base's photo preview: its frame
"snapshotBg.png", its camera flash "snapshotEffect.png" and its buttons.
"""

UI = "game/01_common/ui/"
CENTRE = (681.5, 384)
PANEL = (1000, 700)
FRAME_Y = 420
FRAMES = [("ipad", (560, 420), "f2e6c9"), ("iphone5", (640, 360), "d9ecc9"), ("iphone4", (600, 400), "c9dcec")]
BUTTONS = [("share", "3b5998"), ("show", "f5a623"), ("email", "7ed321"), ("toipad", "4a90e2"), ("togame", "bd10e0")]


def dialog(pack):
    lay = pack.layout("game/json/savealbum.json")
    panel = pack.picture(UI + "savealbum_bg001.png", PANEL[0], PANEL[1], shape="rounded", color="fff8e7",
                         label="bg001", label_at="top")
    lay.sprite("bg001", panel, pos=CENTRE)
    for name, (w, h), colour in FRAMES:
        frame = pack.picture(UI + "photo_%s.png" % name, w, h, shape="rounded", color=colour)
        # No name on the border: it lies over the framed photo.
        border = pack.picture(UI + "border_%s.png" % name, w + 24, h + 24, shape="outline", color="8b5a2b", label="")
        lay.sprite("photo_" + name, frame, pos=(CENTRE[0], FRAME_Y), z=1)
        lay.sprite("border_" + name, border, pos=(CENTRE[0], FRAME_Y), z=2)
    for i, (name, colour) in enumerate(BUTTONS):
        picture = pack.picture(UI + "savealbum_%s.png" % name, 110, 110, shape="circle", color=colour, label=name)
        lay.sprite(name, picture, pos=(CENTRE[0] + (i - 2) * 150, 120), z=3)
    cancel = pack.picture(UI + "savealbum_cancel.png", 70, 70, shape="circle", color="9e9e9e", label="x")
    lay.sprite("cancel", cancel, pos=(CENTRE[0] + PANEL[0] / 2 - 50, CENTRE[1] + PANEL[1] / 2 - 50), z=3)
    pack.picture(UI + "albumicon.png", 120, 100, shape="rounded", color="ffcc66", label="album")


def preview(pack):
    pack.picture("snapshotBg.png", 1363, 768, shape="rounded", color="eeeeee", label="snapshotBg", label_at="top")
    pack.picture("snapshotEffect.png", 16, 16, color="ffffff", label="")
    for name, colour in (("close", "9e9e9e"), ("contest", "f5a623"), ("facebook", "3b5998"), ("email", "7ed321"),
                         ("photos", "4a90e2")):
        pack.picture("button/snapshot/%s.png" % name, 90, 90, shape="circle", color=colour, label=name)
        pack.picture("button/snapshot/%s_selected.png" % name, 90, 90, shape="circle", color="cccccc", label=name)


def build(pack):
    dialog(pack)
    preview(pack)
    pack.particle("particles/change01.plist", duration=-1, color=(255, 250, 200), count=40, speed=60, size=18)
    pack.sound("Common:037", seconds=0.6)  # the photo lands in the album
    pack.sound("Common:044", seconds=1.0)  # Pirra: a photo saved
