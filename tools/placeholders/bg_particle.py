"""game/json/bg_particle.json: the background particle picker.

Four buttons "particle_1" ... "particle_4" along the top, each with its
selected look: the picker marks the selected picture with "_s" after the
file name (cut at its first "_"), so the plain picture "bgparticleN" has no
"_" and the selected one is "bgparticleN_s". Four full-screen layers "particle_layer_1" ...
"particle_layer_4" hold the effects, two endless particle systems each.
"""

UI = "game/01_common/ui/"
EFFECTS = [("bubbles", "7ec8e3", (170, 220, 255)), ("snow", "e0e0e0", (255, 255, 255)),
           ("stars", "f5d442", (255, 230, 90)), ("hearts", "f28fb0", (255, 140, 180))]


def build(pack):
    lay = pack.layout("game/json/bg_particle.json")
    for n, (name, colour, sparkle) in enumerate(EFFECTS, start=1):
        layer = lay.panel("particle_layer_%d" % n, size=(1363, 768), pos=(0, 0), z=n)
        for i, (x, y) in enumerate(((340, 560), (1020, 300)), start=1):
            plist = pack.particle("particles/bgparticle_%d_%d.plist" % (n, i), duration=-1, color=sparkle,
                                  count=40, speed=40, size=24, area=(360, 220))
            layer.particle("particle_%d_%d" % (n, i), plist, pos=(x, y))
    for n, (name, colour, _) in enumerate(EFFECTS, start=1):
        plain = pack.picture(UI + "bgparticle%d.png" % n, 90, 90, shape="circle", color=colour, label=name)
        pack.picture(UI + "bgparticle%d_s.png" % n, 90, 90, shape="circle", color="ffffff", label=name + " on")
        lay.sprite("particle_%d" % n, plain, pos=(380 + (n - 1) * 200, 703), z=10)
    pack.sound("Common:014", seconds=0.5)  # an effect switched on
    pack.sound("Common:016", seconds=0.3)  # a button clicked
