"""The 40 garments of each character and their property lists.

Slots (bit s of "mask"), per character: head wear in the slots that tilt
with the head (0 hats and hair bands, 1 earrings / headphones / the cat's
glasses, 2 the princess's masks and glasses, 3 glasses (girl, boy), the
boy's hero mask and the cat's ear bows, 17 the boy's moustache and mask,
20 the boy's sweatband); then, in the order the stage's hit test visits
them, 18 what hangs behind the body (capes, wings), 13 the cat's tail bow,
4 bags and things held, 7 neckwear, 8 gloves, 9 coats, 10 tops, 11 bottoms
(10 and 11 together: dresses), 12 shoes (12 and 14: boots), 14 socks; 16 is
shared by long coats and wide skirts, which cannot be worn together.

Pictures. A garment picture is centred 110 points below its "pos" (the
rule by which the game places garment pictures) and cut tight around the
garment, so its touch rectangle hugs it; a garment with a touch part (one
earring of two, a bag without its strap, a cape's flaring edge) is centred
on that part and its rectangle covers only that. Head wear therefore turns
about its own anchor when the head tilts, not about the head's origin. A
paintable garment's painting pictures are 641 x 641 and show it at
1 / "scanf" times its size, centred on the same point.
"""

import numpy as np

from . import canvas as cv, gamedata, look as lk, plist
from . import garment_shapes as gs
from .characters import centred_picture
from .figures import FIGURES

# ---------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------

PINK, ROSE, RED = (255, 150, 190), (240, 96, 130), (232, 72, 76)
ORANGE, YELLOW, LIME = (255, 164, 72), (255, 216, 86), (176, 222, 96)
GREEN, MINT, TEAL = (84, 186, 116), (160, 230, 200), (56, 186, 190)
SKY, BLUE, NAVY = (130, 196, 255), (84, 132, 232), (56, 72, 140)
PURPLE, LILAC, WHITE = (160, 110, 222), (206, 176, 255), (250, 250, 250)
CREAM, BROWN, BLACK = (255, 244, 218), (156, 104, 70), (64, 62, 80)
GREY, DENIM, GOLD = (176, 178, 192), (92, 132, 204), (255, 204, 70)
SILVER, PEACH = (214, 220, 234), (255, 198, 160)

# ---------------------------------------------------------------------------
# The catalogue: (suffix, shape, arguments, slots, layerIndex, paintable, actionindex)
# ---------------------------------------------------------------------------

# Slots by what they hold. A touch picks the first worn garment in the hit
# order (5, 6, 18, 13, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 0, 14, 15, 16, 17, 19,
# 20) whose rectangle holds it, so wherever two garments worn together
# overlap, the one drawn in front must come first: things held (4) before
# neckwear (7), gloves (8), coats (9), tops (10), bottoms (11), shoes (12)
# and socks (14). What hangs behind the body (18) comes before them all, its
# rectangle on an outer part that nothing worn in front reaches (a wing tip,
# the cape's flaring edge). Slots 5 and 6 would hide the underwear but come
# before everything, so no garment takes them: every top and bottom covers
# the underwear it is worn over.
HELD, NECK, GLOVES, C, T, B = [4], [7], [8], [9], [10], [11]
D = T + B
SHOES, BOOTS, SOCKS, BACK, TAIL = [12], [12, 14], [14], [18], [13]
# A long coat cannot leave a wide skirt's flare visible beside it and still be
# found first, so the two share slot 16 and one replaces the other.
WIDE = [16]


def _g(suffix, shape, kw, slots, layer, paint=False, action=0):
    return dict(suffix=suffix, shape=shape, kw=kw, slots=slots, layer=layer, paint=paint, action=action)


CATALOGUE = {
    "girl": [
        _g("hat_sun", gs.hat, dict(colour=CREAM, kind="sun", band=PINK, accent=ROSE), [0], 10),
        _g("hat_beret", gs.hat, dict(colour=RED, kind="beret"), [0], 10),
        _g("hat_beanie", gs.hat, dict(colour=SKY, kind="beanie", band=WHITE), [0], 10),
        _g("band_bow", gs.hat, dict(colour=ROSE, kind="headband", band=PINK), [0], 10),
        _g("band_bunny", gs.hat, dict(colour=WHITE, kind="headband", accent="bunny"), [0], 10),
        _g("earrings_drop", gs.earrings, dict(colour=SKY, kind="drop"), [1], 12),
        _g("earrings_heart", gs.earrings, dict(colour=ROSE, kind="heart"), [1], 12),
        _g("glasses_round", gs.glasses, dict(colour=BROWN, kind="round"), [3], 11),
        _g("glasses_heart", gs.glasses, dict(colour=ROSE, kind="heart", lens=(255, 176, 206)), [3], 11),
        _g("tee_heart", gs.top, dict(colour=PINK, sleeve=0.3, motif=("heart", RED), trim=ROSE), T, 4, True),
        _g("blouse", gs.top, dict(colour=WHITE, sleeve=0.28, puff=10, collar=SKY, buttons=3), T, 4, True),
        _g("sweater", gs.top, dict(colour=YELLOW, sleeve=0.95, pattern=("stripes", ORANGE, 9, 18), cuffs=ORANGE), T, 4, True),
        _g("hoodie", gs.top, dict(colour=LILAC, sleeve=0.95, hood=PURPLE, pocket=PURPLE, cuffs=PURPLE), T, 4, True),
        _g("tank", gs.top, dict(colour=LIME, sleeve=0, straps=True, motif=("star", YELLOW)), T, 4),
        _g("skirt_pleated", gs.skirt, dict(colour=NAVY, length=0.2, flare=34, band=NAVY, pattern=("check", RED, 22), bow=RED), B, 3, True),
        _g("tutu", gs.skirt, dict(colour=PINK, length=0.12, flare=60, layers=2, pleats=False, band=ROSE, bow=ROSE), B + WIDE, 3, True),
        _g("jeans", gs.trousers, dict(colour=DENIM, cuff=cv.lighter(DENIM, 0.3)), B, 3, True),
        _g("shorts", gs.trousers, dict(colour=ORANGE, length=0.3, cuff=YELLOW, seams=False), B, 3),
        _g("skirt_long", gs.skirt, dict(colour=TEAL, length=0.8, flare=50, pattern=("flowers", WHITE, 10, 44), pleats=False, band=GREEN, ruffle=WHITE), B, 3, True),
        _g("sundress", gs.dress, dict(bodice=YELLOW, skirt_col=YELLOW, length=0.42, flare=50, sleeve=0, straps=True, skirt_pattern=("dots", WHITE, 6, 30), bow=ORANGE), D, 4, True),
        _g("party_dress", gs.dress, dict(bodice=ROSE, skirt_col=PINK, length=0.38, flare=64, sleeve=0.18, puff=10, sash=WHITE, bow=WHITE, layers=2), D + WIDE, 4, True),
        _g("overalls", gs.overalls, dict(colour=DENIM, shirt=PINK, strap=cv.darker(DENIM, 0.1)), D, 4, True),
        _g("winter_dress", gs.dress, dict(bodice=RED, skirt_col=RED, length=0.4, flare=44, sleeve=0.92, puff=0, ruffle=WHITE, sash=WHITE), D, 4),
        _g("jacket_denim", gs.coat, dict(colour=DENIM, collar=cv.darker(DENIM, 0.2), buttons=3, pockets=cv.darker(DENIM, 0.1)), C, 5, True),
        _g("cardigan", gs.coat, dict(colour=PINK, buttons=4, cuffs=ROSE), C, 5, True),
        _g("raincoat", gs.coat, dict(colour=YELLOW, length=0.75, collar=ORANGE, buttons=4, pockets=ORANGE), C + WIDE, 5, action=1),
        _g("sneakers", gs.shoes, dict(colour=SKY, style="sneaker"), SHOES, 2, True),
        _g("mary_janes", gs.shoes, dict(colour=RED, style="strap", sole=cv.darker(RED, 0.4)), SHOES, 2),
        _g("sandals", gs.shoes, dict(colour=PEACH, style="bow", trim=ROSE, sole=BROWN), SHOES, 2),
        _g("rain_boots", gs.shoes, dict(colour=GREEN, style="boot", sole=cv.darker(GREEN, 0.4), trim=LIME), BOOTS, 2),
        _g("winter_boots", gs.shoes, dict(colour=BROWN, style="boot", sole=BLACK, trim=CREAM), BOOTS, 2),
        _g("socks_striped", gs.socks, dict(colour=WHITE, height=0.5, stripe=ROSE), SOCKS, 1),
        _g("socks_knee", gs.socks, dict(colour=WHITE, height=0.95), SOCKS, 1, action=1),
        _g("bag_shoulder", gs.bag, dict(colour=RED, kind="shoulder"), HELD, 8, True),
        _g("bag_hand", gs.bag, dict(colour=PURPLE, kind="hand"), HELD, 8),
        _g("scarf", gs.neckwear, dict(colour=RED, kind="scarf"), NECK, 7),
        _g("pendant", gs.neckwear, dict(colour=GOLD, kind="pendant"), NECK, 7),
        _g("wings_butterfly", gs.wings, dict(colour=ORANGE, kind="butterfly", accent=YELLOW), BACK, -2),
        _g("wings_fairy", gs.wings, dict(colour=(104, 180, 255), kind="fairy"), BACK, -2),
        _g("cape", gs.cape, dict(colour=RED, lining=YELLOW, length=0.7, collar=RED), BACK, -1, True),
    ],
    "princess": [
        _g("crown", gs.hat, dict(colour=GOLD, kind="crown"), [0], 10),
        _g("tiara", gs.hat, dict(colour=SILVER, kind="tiara"), [0], 10),
        _g("flower_crown", gs.hat, dict(colour=PINK, kind="flowers", accent=WHITE, band=LILAC), [0], 10),
        _g("sun_hat", gs.hat, dict(colour=PINK, kind="sun", band=WHITE, accent=WHITE), [0], 10),
        _g("bow_band", gs.hat, dict(colour=SKY, kind="headband", band=BLUE), [0], 10),
        _g("earrings_drop", gs.earrings, dict(colour=PINK, kind="drop"), [1], 12),
        _g("earrings_hoop", gs.earrings, dict(colour=GOLD, kind="hoop"), [1], 12),
        _g("mask", gs.mask, dict(colour=PURPLE, kind="masquerade", accent=GOLD), [2], 11),
        _g("glasses_star", gs.glasses, dict(colour=GOLD, kind="star", lens=(255, 240, 150)), [2], 11),
        _g("gown_pink", gs.dress, dict(bodice=ROSE, skirt_col=PINK, length=0.97, flare=110, sleeve=0.2, puff=12, layers=2, neck="sweet", bow=WHITE), D, 4, True),
        _g("gown_blue", gs.dress, dict(bodice=BLUE, skirt_col=SKY, length=0.97, flare=100, sleeve=0.2, puff=12, neck="sweet", sash=WHITE, skirt_pattern=("stars", WHITE, 8, 50)), D, 4, True),
        _g("gown_gold", gs.dress, dict(bodice=GOLD, skirt_col=YELLOW, length=0.97, flare=96, sleeve=0, straps=True, ruffle=WHITE, sash=ORANGE), D, 4, True),
        _g("gown_lilac", gs.dress, dict(bodice=PURPLE, skirt_col=LILAC, length=0.97, flare=104, sleeve=0.85, puff=6, layers=2, hem_wave=True, bow=PINK), D, 4, True),
        _g("gown_mint", gs.dress, dict(bodice=MINT, skirt_col=MINT, length=0.8, flare=80, sleeve=0.2, puff=14, skirt_pattern=("flowers", WHITE, 9, 40), sash=PINK), D, 4, True),
        _g("gown_red", gs.dress, dict(bodice=RED, skirt_col=RED, length=0.97, flare=96, sleeve=0.9, puff=4, sash=GOLD, ruffle=GOLD), D, 4),
        _g("bodice_pink", gs.top, dict(colour=PINK, sleeve=0.2, puff=12, neck="sweet", hem=None, trim=WHITE), T, 4, True),
        _g("blouse", gs.top, dict(colour=WHITE, sleeve=0.9, puff=10, collar=PINK, buttons=3), T, 4, True),
        _g("bodice_blue", gs.top, dict(colour=BLUE, sleeve=0.2, puff=12, neck="square", motif=("heart", WHITE)), T, 4, True),
        _g("top_gold", gs.top, dict(colour=GOLD, sleeve=0, straps=True, motif=("star", WHITE)), T, 4),
        _g("skirt_pink", gs.skirt, dict(colour=PINK, length=0.97, flare=90, pleats=False, band=ROSE, ruffle=WHITE), B, 3, True),
        _g("tutu", gs.skirt, dict(colour=LILAC, length=0.15, flare=70, layers=2, pleats=False, band=PURPLE), B + WIDE, 3, True),
        _g("skirt_layers", gs.skirt, dict(colour=SKY, length=0.95, flare=96, layers=3, pleats=False, band=BLUE), B + WIDE, 3, True),
        _g("skirt_flowers", gs.skirt, dict(colour=CREAM, length=0.9, flare=80, pleats=False, pattern=("flowers", PINK, 10, 44), band=PINK), B, 3),
        _g("royal_cape", gs.cape, dict(colour=PURPLE, lining=GOLD, length=0.95, collar=WHITE, stars=GOLD), BACK, -1, True),
        _g("wings_fairy", gs.wings, dict(colour=PINK, kind="fairy"), BACK, -2),
        _g("wings_angel", gs.wings, dict(colour=WHITE, kind="angel"), BACK, -2),
        _g("glass_slippers", gs.shoes, dict(colour=(190, 230, 255), style="plain", sole=SKY, heel=True), SHOES, 2, True),
        _g("heels_pink", gs.shoes, dict(colour=ROSE, style="bow", trim=WHITE, sole=cv.darker(ROSE, 0.3), heel=True), SHOES, 2),
        _g("shoes_gold", gs.shoes, dict(colour=GOLD, style="strap", trim=ORANGE, sole=ORANGE), SHOES, 2),
        _g("gloves_white", gs.gloves, dict(colour=WHITE, long=True, trim=PINK), GLOVES, 6),
        _g("gloves_pink", gs.gloves, dict(colour=PINK, long=True, trim=WHITE), GLOVES, 6),
        _g("pearls", gs.neckwear, dict(colour=WHITE, kind="pearls"), NECK, 7),
        _g("pendant", gs.neckwear, dict(colour=GOLD, kind="pendant", accent=BLUE), NECK, 7),
        _g("ruff", gs.neckwear, dict(colour=WHITE, kind="ruff"), NECK, 7),
        _g("wand", gs.bag, dict(colour=GOLD, kind="wand"), HELD, 8),
        _g("fan", gs.bag, dict(colour=PINK, kind="fan"), HELD, 8),
        _g("purse", gs.bag, dict(colour=LILAC, kind="hand", accent="star"), HELD, 8, True),
        _g("bolero_pink", gs.coat, dict(colour=PINK, short=True, sleeve=0.3, cuffs=WHITE), C, 5, True),
        _g("bolero_white", gs.coat, dict(colour=WHITE, short=True, sleeve=0.3, collar=GOLD), C, 5, True),
        _g("velvet_coat", gs.coat, dict(colour=PURPLE, length=1.0, collar=WHITE, cuffs=WHITE, buttons=4), C + WIDE, 5),
    ],
    "boy": [
        _g("cap", gs.hat, dict(colour=RED, kind="cap", band=WHITE, accent=YELLOW), [0], 10),
        _g("beanie", gs.hat, dict(colour=GREEN, kind="beanie", band=LIME), [0], 10),
        _g("cowboy_hat", gs.hat, dict(colour=BROWN, kind="cowboy"), [0], 10),
        _g("top_hat", gs.hat, dict(colour=BLACK, kind="top"), [0], 10),
        _g("pirate_hat", gs.hat, dict(colour=BLACK, kind="pirate"), [0], 10),
        _g("headphones_red", gs.headphones, dict(colour=RED), [1], 12),
        _g("headphones_blue", gs.headphones, dict(colour=BLUE, cushion=BLACK), [1], 12),
        _g("glasses_square", gs.glasses, dict(colour=BLACK, kind="square"), [3], 11),
        _g("sunglasses", gs.glasses, dict(colour=BLACK, kind="round", lens=(40, 40, 60)), [3], 11),
        _g("glasses_star", gs.glasses, dict(colour=ORANGE, kind="star", lens=(255, 230, 140)), [3], 11),
        _g("moustache", gs.mask, dict(colour=BROWN, kind="moustache"), [17], 12, action=1),
        _g("hero_mask", gs.mask, dict(colour=BLUE, kind="hero"), [3, 17], 12),
        _g("sweatband", gs.sweatband, dict(colour=RED), [20], 8),
        _g("tee_star", gs.top, dict(colour=SKY, sleeve=0.3, motif=("star", YELLOW), trim=BLUE), T, 4, True),
        _g("polo", gs.top, dict(colour=GREEN, sleeve=0.3, collar=WHITE, buttons=2), T, 4, True),
        _g("hoodie", gs.top, dict(colour=ORANGE, sleeve=0.95, hood=cv.darker(ORANGE, 0.15), pocket=cv.darker(ORANGE, 0.15), cuffs=cv.darker(ORANGE, 0.15)), T, 4, True),
        _g("sweater", gs.top, dict(colour=NAVY, sleeve=0.95, pattern=("zigzag", SKY, 12, 24, 6), cuffs=BLUE), T, 4, True),
        _g("shirt_striped", gs.top, dict(colour=WHITE, sleeve=0.3, pattern=("stripes", RED, 8, 12), motif=("number", BLUE)), T, 4),
        _g("jeans", gs.trousers, dict(colour=DENIM, cuff=cv.lighter(DENIM, 0.3)), B, 3, True),
        _g("shorts", gs.trousers, dict(colour=LIME, length=0.35, cuff=GREEN, seams=False), B, 3, True),
        _g("cargo", gs.trousers, dict(colour=(170, 160, 110), loose=8, seams=False), B, 3, True),
        _g("sweatpants", gs.trousers, dict(colour=GREY, cuff=cv.darker(GREY, 0.2), seams=False, pockets=False), B, 3),
        _g("overalls", gs.overalls, dict(colour=RED, shirt=YELLOW), D, 4, True),
        _g("space_suit", gs.jumpsuit, dict(colour=WHITE, belt=GREY, trim=ORANGE, badge=BLUE), D, 4, True),
        _g("sports_kit", gs.jumpsuit, dict(colour=BLUE, belt=WHITE, trim=WHITE, sleeve=0.3), D, 4),
        _g("jacket", gs.coat, dict(colour=RED, collar=BLACK, cuffs=BLACK, buttons=0, pockets=cv.darker(RED, 0.15)), C, 5, True),
        _g("vest", gs.coat, dict(colour=BROWN, vest=True, buttons=3, pockets=cv.darker(BROWN, 0.15)), C, 5, True),
        _g("lab_coat", gs.coat, dict(colour=WHITE, length=0.7, collar=WHITE, buttons=3, pockets=WHITE), C, 5),
        _g("sneakers", gs.shoes, dict(colour=RED, style="sneaker"), SHOES, 2, True),
        _g("boots", gs.shoes, dict(colour=BLACK, style="boot", sole=BROWN, trim=GREY), BOOTS, 2),
        _g("sandals", gs.shoes, dict(colour=BROWN, style="strap", sole=cv.darker(BROWN, 0.3)), SHOES, 2),
        _g("socks", gs.socks, dict(colour=WHITE, height=0.5, stripe=BLUE), SOCKS, 1),
        _g("hero_cape", gs.cape, dict(colour=RED, lining=YELLOW, length=0.75, stars=YELLOW, collar=(200, 50, 60)), BACK, -1, True),
        _g("jetpack", gs.wings, dict(colour=SILVER, kind="jetpack", accent=ORANGE), BACK, -1),
        _g("bat_wings", gs.wings, dict(colour=BLACK, kind="bat", accent=PURPLE), BACK, -2, action=1),
        _g("bag_shoulder", gs.bag, dict(colour=GREEN, kind="shoulder"), HELD, 8, True),
        _g("ball", gs.bag, dict(colour=WHITE, kind="ball"), HELD, 8),
        _g("bow_tie", gs.neckwear, dict(colour=RED, kind="bowtie"), NECK, 7),
        _g("tie", gs.neckwear, dict(colour=BLUE, kind="tie"), NECK, 7),
        _g("scarf", gs.neckwear, dict(colour=GREEN, kind="scarf"), NECK, 7, True),
    ],
    "cat": [
        _g("party_hat", gs.hat, dict(colour=PINK, kind="party"), [0], 10),
        _g("beret", gs.hat, dict(colour=BLUE, kind="beret"), [0], 10),
        _g("witch_hat", gs.hat, dict(colour=PURPLE, kind="witch"), [0], 10, action=1),
        _g("crown", gs.hat, dict(colour=GOLD, kind="crown"), [0], 10),
        _g("chef_hat", gs.hat, dict(colour=WHITE, kind="chef"), [0], 10),
        _g("glasses_round", gs.glasses, dict(colour=BROWN, kind="round"), [1], 11),
        _g("glasses_heart", gs.glasses, dict(colour=RED, kind="heart", lens=(255, 170, 190)), [1], 11),
        _g("glasses_star", gs.glasses, dict(colour=PURPLE, kind="star", lens=(220, 200, 255)), [1], 11),
        _g("ear_bow", gs.ear_bow, dict(colour=ROSE, kind="bow"), [3], 12),
        _g("ear_flower", gs.ear_bow, dict(colour=SKY, kind="flower"), [3], 12),
        _g("tee_fish", gs.top, dict(colour=TEAL, sleeve=0.3, motif=("fish", ORANGE), trim=cv.darker(TEAL, 0.2)), T, 4, True),
        _g("sweater", gs.top, dict(colour=RED, sleeve=0.95, pattern=("stripes", WHITE, 9, 16), cuffs=WHITE), T, 4, True),
        _g("hoodie", gs.top, dict(colour=GREY, sleeve=0.95, hood=cv.darker(GREY, 0.15), pocket=PINK, cuffs=PINK), T, 4, True),
        _g("tank", gs.top, dict(colour=YELLOW, sleeve=0, straps=True, motif=("heart", RED)), T, 4),
        _g("skirt", gs.skirt, dict(colour=PINK, length=0.2, flare=40, band=ROSE, pattern=("dots", WHITE, 5, 24), bow=WHITE), B, 3, True),
        _g("trousers", gs.trousers, dict(colour=BROWN, cuff=cv.darker(BROWN, 0.2), seams=False), B, 3, True),
        _g("shorts", gs.trousers, dict(colour=SKY, length=0.3, cuff=BLUE, seams=False), B, 3, True),
        _g("tutu", gs.skirt, dict(colour=LILAC, length=0.12, flare=60, layers=2, pleats=False, band=PURPLE), B + WIDE, 3),
        _g("dress_dots", gs.dress, dict(bodice=RED, skirt_col=RED, length=0.36, flare=50, sleeve=0.18, puff=8, skirt_pattern=("dots", WHITE, 7, 30), sash=WHITE), D, 4, True),
        _g("party_dress", gs.dress, dict(bodice=PURPLE, skirt_col=LILAC, length=0.4, flare=66, sleeve=0, straps=True, layers=2, bow=PINK), D + WIDE, 4, True),
        _g("overalls", gs.overalls, dict(colour=DENIM, shirt=YELLOW), D, 4, True),
        _g("pajamas", gs.jumpsuit, dict(colour=SKY, trim=WHITE, badge=YELLOW), D, 4),
        _g("raincoat", gs.coat, dict(colour=YELLOW, length=0.6, collar=ORANGE, buttons=3), C + WIDE, 5, True),
        _g("cardigan", gs.coat, dict(colour=MINT, buttons=3, cuffs=GREEN), C, 5),
        _g("sneakers", gs.shoes, dict(colour=PINK, style="sneaker"), SHOES, 2, True),
        _g("booties", gs.shoes, dict(colour=RED, style="bow", trim=WHITE, sole=WHITE), SHOES, 2),
        _g("boots", gs.shoes, dict(colour=BLUE, style="boot", sole=NAVY, trim=WHITE), BOOTS, 2, action=2),
        _g("socks", gs.socks, dict(colour=WHITE, height=0.55), SOCKS, 1, True),
        _g("socks_striped", gs.socks, dict(colour=YELLOW, height=0.5, stripe=ORANGE), SOCKS, 1),
        _g("collar_bell", gs.neckwear, dict(colour=RED, kind="collar"), NECK, 7),
        _g("bow_tie", gs.neckwear, dict(colour=BLUE, kind="bowtie"), NECK, 7),
        _g("scarf", gs.neckwear, dict(colour=PURPLE, kind="scarf"), NECK, 7, True),
        _g("cape", gs.cape, dict(colour=BLUE, lining=SKY, length=0.6, collar=BLUE), BACK, -1, True),
        _g("bat_wings", gs.wings, dict(colour=PURPLE, kind="bat"), BACK, -2),
        _g("wings_angel", gs.wings, dict(colour=WHITE, kind="angel"), BACK, -2),
        _g("basket", gs.bag, dict(colour=(220, 170, 110), kind="basket"), HELD, 8, True),
        _g("bag_hand", gs.bag, dict(colour=ROSE, kind="hand"), HELD, 8),
        _g("mittens", gs.gloves, dict(colour=RED, long=False, trim=WHITE), GLOVES, 6),
        _g("gloves", gs.gloves, dict(colour=WHITE, long=True, trim=PINK), GLOVES, 6),
        _g("tail_bow", gs.tail_bow, dict(colour=PINK), TAIL, 9),
    ],
}

CELL_COLOURS = {"girl": (255, 226, 238), "princess": (240, 228, 255), "boy": (220, 238, 255),
                "cat": (255, 236, 216)}
CELL_WIDTH = 140
#: The cell picture spans the whole 150-point strip column (the drawn cell is
#: CELL_WIDTH wide in the middle), so a finger anywhere in the column is over
#: a cell: a sideways pull that leaves the column always finds its garment.
CELL_PICTURE_WIDTH = 150
ICON_WIDTH = 130
#: How much larger than worn a small garment may be drawn as its icon.
ICON_ZOOM = 2.2
BIG_CELL = 150
SMALL_CELL = 120


#: Garments made of two equal halves; their icon shows one of them.
PAIRS = (gs.earrings, gs.shoes, gs.socks, gs.gloves)


def garment_name(character, entry):
    return "c%02d_%s" % (gamedata.CHARACTERS.index(character) + 1, entry["suffix"])


def _folder(character):
    return "character%d" % (gamedata.CHARACTERS.index(character) + 1)


def cell_picture_path(character, height):
    return "gfx/DressSelect/icon/%s/cell_%d.png" % (_folder(character), height)


def garment_paths(character, name):
    f = _folder(character)
    return {
        "kind": "gfx/DressSelect/dress/%s/%s.png" % (f, name),
        "icon": "gfx/DressSelect/icon/%s/%s.png" % (f, name),
        "basemap": "gfx/PaintDress/dress/%s/%s_basemap.png" % (f, name),
        "lineart": "gfx/PaintDress/dress/%s/%s_lineart.png" % (f, name),
        "shadow": "gfx/PaintDress/dress/%s/%s_shadow.png" % (f, name),
        "texture": "gfx/PaintDress/dress/%s/%s_texture.png" % (f, name),
        "area": "gfx/PaintDress/dress/%s/%s.area" % (f, name),
    }


def mask_of(slots):
    m = 0
    for s in slots:
        m |= 1 << s
    return m


def is_big(entry):
    return bool(set(entry["slots"]) & set(T + B + C + BACK))


def cell_height(character, gid):
    """Cell height ("iconBottomFrameLength") of a garment.

    The strip stacks position p by the cell height of garment p but shows
    garment order[p] there, so the cells neither overlap nor leave gaps only
    when every garment has the height of the garment whose position it takes.
    Heights are therefore alike along each cycle of the strip order: a cycle
    that holds any clothing gets the big cell, one of accessories only the
    small one."""
    order = gamedata.strip_order(character)
    cycle, i = [gid], order[gid]
    while i != gid:
        cycle.append(i)
        i = order[i]
    return BIG_CELL if any(is_big(CATALOGUE[character][j]) for j in cycle) else SMALL_CELL


# ---------------------------------------------------------------------------
# Building one garment
# ---------------------------------------------------------------------------

def icon_record(character, entry):
    """The icon's own drawing for garments whose worn picture makes a poor
    icon (shoes, gloves, mittens), or None to show the worn picture."""
    kw = entry["kw"]
    if entry["shape"] is gs.shoes:
        look = lk.Look()
        gs.shoe_icon(look, kw["colour"], kw.get("sole", (255, 255, 255)), kw.get("style", "sneaker"),
                     kw.get("trim"), kw.get("heel", False))
        return look
    if entry["shape"] is gs.gloves:
        look = lk.Look()
        gs.glove_icon(look, kw["colour"], kw.get("long", True), kw.get("trim"))
        return look
    if entry["shape"] is gs.neckwear and kw.get("kind") == "ruff":
        # the ruff seen from the front and a little above: a round frilled
        # collar, not the thin line it makes under the chin
        look = record(character, entry)
        return gs.stretched(look, 1.0, 2.3, 0, FIGURES[character].shoulder_y - 4)
    if entry["shape"] is gs.sweatband:
        look = lk.Look()
        gs.sweatband_icon(look, kw["colour"], kw.get("accent"))
        return look
    if entry["shape"] is gs.cape:
        # the cape on a clothes hanger, so it reads as a garment and not a tent
        look = record(character, entry)
        sy = FIGURES[character].shoulder_y
        look.detail(lambda c: (c.move_to(-90, sy - 14), c.line_to(0, sy - 52), c.line_to(90, sy - 14)), 7, (150, 110, 80))
        look.detail(lambda c: (c.move_to(0, sy - 52), c.line_to(0, sy - 66), c.curve_to(0, sy - 96, 30, sy - 96, 30, sy - 72)), 6, (140, 140, 156))
        return look
    return None


def record(character, entry):
    look = lk.Look()
    entry["shape"](look, FIGURES[character], **entry["kw"])
    return look


def _texture(kind, seed):
    """A near-white fabric picture for the brush (641 x 641, opaque)."""
    n = gamedata.DRESS_SIZE
    y, x = np.mgrid[0:n, 0:n]
    if kind == "knit":
        v = 238 + 14 * ((np.abs(((x % 12) - 6)) + (y % 8)) % 8 > 3)
    elif kind == "denim":
        v = 236 + 16 * (((x + y) % 6) < 3)
    elif kind == "silk":
        v = 246 + (6 * np.sin((x + 2 * y) / 9.0)).astype(np.int64)
    else:
        v = 240 + 12 * (((x % 6) < 3) ^ ((y % 6) < 3))
    v = np.clip(v, 0, 255).astype(np.uint8)
    rgba = np.empty((n, n, 4), dtype=np.uint8)
    rgba[:, :, 0] = v
    rgba[:, :, 1] = v
    rgba[:, :, 2] = v
    rgba[:, :, 3] = 255
    return rgba


def touch_box(look, bounds):
    """The box a garment's touch rectangle covers, head coordinates: its
    touch part clipped to its drawing, or the whole drawing."""
    if look.touch is None:
        return bounds
    t = look.touch
    return (max(t[0], bounds[0]), max(t[1], bounds[1]), min(t[2], bounds[2]), min(t[3], bounds[3]))


def build_garment(pkg, character, gid):
    """Draws one garment's pictures; returns its property-list dictionary."""
    entry = CATALOGUE[character][gid]
    name = garment_name(character, entry)
    paths = garment_paths(character, name)
    look = record(character, entry)
    full = lambda c: lk.draw(c, look, "full")
    box = (-460, -460, 460, 1000)
    big = cv.measure(box[2] - box[0], box[3] - box[1], full, origin=(box[0], box[1]))
    bb = cv.alpha_bbox(big)
    bx0, by0, bx1, by1 = bb[0] + box[0], bb[1] + box[1], bb[2] + box[0], bb[3] + box[1]
    paint = entry["paint"]
    # every picture is cut tight around its garment, so the touch rectangle
    # (the picture's size, bottom on the picture's bottom edge) hugs it and a
    # touch beside a garment never lifts it; a garment with a touch part is
    # centred on that part instead, and its rectangle covers only that
    tb = touch_box(look, (bx0, by0, bx1, by1))
    # a worn garment's rectangle rises from the picture's bottom edge, so
    # only a paintable one (whose rectangle is centred) moves down its centre
    upright = tb if paint else (bx0, by0, bx1, by1)
    centre = (int(round((tb[0] + tb[2]) / 2.0)), int(round((upright[1] + upright[3]) / 2.0)))
    kind = centred_picture(full, centre, box)
    pkg.write_png(paths["kind"], kind)
    h, w = kind.shape[0] // cv.SCALE, kind.shape[1] // cv.SCALE
    touch_w, touch_h = w, h
    if look.touch is not None:
        touch_w = int(round(tb[2] - tb[0])) + 4
        touch_h = int(round(tb[3] - tb[1])) + 4 if paint else int(round(centre[1] + h / 2.0 - tb[1])) + 2
    cell = cell_height(character, gid)
    big_cell = cell == BIG_CELL
    d = {
        "kind": paths["kind"],
        "scanf": 1.0,
        "layerIndex": entry["layer"],
        "mask": mask_of(entry["slots"]),
        "actionindex": entry["action"],
        "canpaint": bool(paint),
        "pos": {"x": centre[0], "y": -centre[1] + 110},
        "width": touch_w,
        "height": touch_h,
        "icon": paths["icon"],
        "iconBottomFrameIndex": cell_picture_path(character, cell),
        "iconwidth": ICON_WIDTH if big_cell else 80,
        "iconheight": ICON_WIDTH if big_cell else 80,
        "iconBottomFrameLength": cell,
        "basemap": "", "area": "", "shadow": "", "texture": "", "lineart": "",
    }
    # the strip icon: the garment fitted into a cell-sized picture; of a
    # pair (socks, earrings) the icon shows one, larger; shoes and gloves
    # have pictures of their own (a shoe from the side, a glove with its
    # fingers), which a child knows better than the pair seen from the front
    gw = 2 * max(centre[0] - bx0, bx1 - centre[0])
    gh = 2 * max(centre[1] - by0, by1 - centre[1])
    icon_look = icon_record(character, entry)
    pair = entry["shape"] in PAIRS and icon_look is None
    if icon_look is not None:
        # measured over the whole figure: the cape's hanger lies in head
        # coordinates, far from the origin the small icon drawings use
        ib = cv.alpha_bbox(cv.measure(box[2] - box[0], box[3] - box[1], lambda c: lk.draw(c, icon_look, "full"),
                                     origin=(box[0], box[1])))
        ix0, iy0, ix1, iy1 = ib[0] + box[0], ib[1] + box[1], ib[2] + box[0], ib[3] + box[1]
    else:
        icon_look = look
        ix0, iy0, ix1, iy1 = bx0, by0, bx1, by1
    if pair:
        half = big[:, -box[0]:]
        hb = cv.alpha_bbox(half)
        ix0, iy0, ix1, iy1 = hb[0], hb[1] + box[1], hb[2], hb[3] + box[1]
    # small things (an earring, a bow) are drawn larger than worn, so the
    # icon fills its cell
    s = min((ICON_WIDTH - 18) / float(ix1 - ix0), (cell - 24) / float(iy1 - iy0), ICON_ZOOM)

    def icon_draw(c):
        c.translate(ICON_WIDTH / 2.0, cell / 2.0)
        c.scale(s, s)
        c.translate(-(ix0 + ix1) / 2.0, -(iy0 + iy1) / 2.0)
        if pair:
            c.rectangle(-1, -2000, 4000, 4000)
            c.clip()
        lk.draw(c, icon_look, "full", 1.0 / max(s, 0.5) * 0.75)
    pkg.write_png(paths["icon"], cv.render(ICON_WIDTH, cell, icon_draw))
    areas = 0
    # the painting pictures and the area map keep the painting screen's
    # 641-texel meaning: the density variants leave them out
    if paint and cv.SCALE == 1:
        n = gamedata.DRESS_SIZE
        k = 0.86 * n / float(max(gw, gh))
        scanf = round(1.0 / k, 4)
        k = 1.0 / scanf

        def transform(c):
            c.translate(n / 2.0, n / 2.0)
            c.scale(k, k)
            c.translate(-centre[0], -centre[1])
        for mode, key in (("base", "basemap"), ("line", "lineart"), ("shadow", "shadow")):
            def draw_mode(c, mode=mode):
                transform(c)
                lk.draw(c, look, mode)
            pkg.write_png(paths[key], cv.render(n, n, draw_mode))
        kind_tex = "knit" if entry["shape"] is gs.top and entry["kw"].get("sleeve", 0) > 0.9 else \
            "denim" if entry["kw"].get("colour") == DENIM else "silk" if character == "princess" else "weave"
        pkg.write_png(paths["texture"], _texture(kind_tex, gid))
        amap, areas = lk.area_map(look, n, transform)
        if areas < 3:
            raise AssertionError("%s: only %d areas" % (name, areas))
        pkg.write_bytes(paths["area"], amap.tobytes())
        d.update({"scanf": scanf, "basemap": paths["basemap"], "area": paths["area"],
                  "shadow": paths["shadow"], "texture": paths["texture"],
                  "lineart": paths["lineart"]})
    return name, d, areas


def build_cells(pkg, character):
    col = CELL_COLOURS[character]
    for height in (SMALL_CELL, BIG_CELL):
        def draw(c, height=height):
            c.translate((CELL_PICTURE_WIDTH - CELL_WIDTH - 6) / 2, 0)
            cv.round_rect(c, 3, 3, CELL_WIDTH, height - 6, 18)
            cv.fill(c, col)
            cv.shade(c, (0, 0, CELL_WIDTH, height), 0.12, 0.3)
            cv.stroke(c, 3.5, cv.darker(col, 0.45))
            cv.round_rect(c, 11, 11, CELL_WIDTH - 16, height - 22, 12)
            cv.stroke(c, 2.0, (255, 255, 255), 0.8)
        pkg.write_png(cell_picture_path(character, height),
                      cv.render(CELL_PICTURE_WIDTH, height, draw))


def write_property_list(pkg, character, records):
    """records: list of (name, dict) in garment id order."""
    root = {"displayIndex": [n for n, _ in records]}
    for n, d in records:
        root[n] = d
    pkg.write_text(gamedata.PROPERTY_LIST[character], plist.dumps(root))
