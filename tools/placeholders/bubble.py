"""The idea bubble every dressable character can show above its head: it
opens ("aniStart"), stays open ("aniIdle", looping) and closes ("aniEnd");
the character's scene puts the icon in as the node's first child, at the
bubble's middle (the skeleton's origin)."""


def build(pack):
    sk = pack.skeleton("game/skeleton/common/air/air", pages=["air.png"], page_width=256, size=(200, 160))
    sk.bone("bubble")
    sk.bone("tail", parent="bubble", x=-92, y=-84)
    sk.region("bubble", 200, 160, shape="circle", color="f4f6ff", label="air")
    sk.region("tail1", 40, 32, shape="circle", color="e4e8fa", label="")
    sk.region("tail2", 24, 20, shape="circle", color="d4daf5", label="")
    sk.slot("tail2", "tail", attachment="tail2")
    sk.slot("tail1", "tail", attachment="tail1")
    sk.slot("bubble", "bubble", attachment="bubble")
    sk.attach("tail2", "tail2", x=-26, y=-24)
    sk.attach("tail1", "tail1")
    sk.attach("bubble", "bubble")
    sk.animation("aniStart", 0.4, bones=pack.grow("bubble", 0.0, 1.0, 0.4, overshoot=1.1))
    sk.animation("aniIdle", 1.6, bones=pack.pulse("bubble", 1.04, 1.04, 1.6))
    sk.animation("aniEnd", 0.3, bones=pack.grow("bubble", 1.0, 0.0, 0.3))
    pack.sound("Common:032", seconds=0.6)
