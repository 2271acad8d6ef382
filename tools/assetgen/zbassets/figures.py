"""Body geometry of the four characters.

Every character is drawn in head coordinates: the origin is the head's
registration point (the character node's position), x to the
right and y DOWN (cairo's direction; the package's y-up positions are the
negated values). Garments are fitted to the same landmarks, so a garment
drawn for a figure sits on that figure's body when worn at its "pos".
"""

from dataclasses import dataclass, field


@dataclass(frozen=True)
class Figure:
    key: str
    # colours
    skin: tuple
    skin_shade: tuple
    hair: tuple
    hair_light: tuple
    brow: tuple
    iris: tuple
    blush: tuple
    # head
    face_rx: float          # half width of the face
    face_top: float         # top of the face shape
    chin: float             # bottom of the chin
    eye_x: float            # eye centres at (+-eye_x, eye_y)
    eye_y: float
    eye_rx: float
    eye_ry: float
    brow_y: float
    nose_y: float
    mouth_y: float
    mouth_w: float          # half width of the neutral mouth
    ear_x: float
    ear_y: float
    head_top: float         # top of the hair or ears
    # body
    neck_w: float
    shoulder_y: float
    shoulder_x: float
    chest_x: float
    waist_y: float
    waist_x: float
    hip_y: float
    hip_x: float
    crotch_y: float
    knee_y: float
    ankle_y: float
    sole_y: float
    leg_x: float            # centre line of each leg
    thigh_r: float
    knee_r: float
    ankle_r: float
    elbow: tuple            # (x, y) of the right elbow; left is mirrored
    hand: tuple             # (x, y) of the right hand centre
    arm_r: float
    hand_r: float
    extra: dict = field(default_factory=dict)

    @property
    def eye_l(self):
        return (-self.eye_x, self.eye_y)

    @property
    def eye_r(self):
        return (self.eye_x, self.eye_y)

    def shoulder(self, side):
        return (side * (self.shoulder_x - 6), self.shoulder_y + 10)

    def arm_points(self, side):
        """Shoulder joint, elbow and hand centre of one arm (side -1 or +1)."""
        return (self.shoulder(side), (side * self.elbow[0], self.elbow[1]),
                (side * self.hand[0], self.hand[1]))

    def foot_box(self, side):
        """(x0, y0, x1, y1) of one bare foot."""
        x = side * self.leg_x
        return (x - 22 + side * 4, self.ankle_y - 8, x + 22 + side * 4, self.sole_y)


GIRL = Figure(
    key="girl",
    skin=(255, 226, 208), skin_shade=(244, 190, 170), hair=(140, 80, 52),
    hair_light=(190, 118, 78), brow=(104, 58, 40), iris=(58, 150, 96), blush=(255, 128, 140),
    face_rx=120, face_top=-118, chin=126, eye_x=50, eye_y=18, eye_rx=30, eye_ry=35,
    brow_y=-36, nose_y=54, mouth_y=86, mouth_w=20, ear_x=116, ear_y=16, head_top=-160,
    neck_w=19, shoulder_y=165, shoulder_x=64, chest_x=58, waist_y=272, waist_x=47,
    hip_y=330, hip_x=64, crotch_y=362, knee_y=490, ankle_y=612, sole_y=650,
    leg_x=28, thigh_r=25, knee_r=19, ankle_r=14, elbow=(88, 258), hand=(104, 334),
    arm_r=16, hand_r=17,
)

PRINCESS = Figure(
    key="princess",
    skin=(255, 232, 218), skin_shade=(246, 198, 182), hair=(248, 206, 92),
    hair_light=(255, 234, 160), brow=(196, 138, 60), iris=(66, 128, 220), blush=(255, 140, 160),
    face_rx=118, face_top=-118, chin=126, eye_x=50, eye_y=18, eye_rx=30, eye_ry=36,
    brow_y=-36, nose_y=54, mouth_y=86, mouth_w=18, ear_x=114, ear_y=16, head_top=-165,
    neck_w=18, shoulder_y=166, shoulder_x=62, chest_x=56, waist_y=276, waist_x=45,
    hip_y=336, hip_x=62, crotch_y=368, knee_y=500, ankle_y=624, sole_y=662,
    leg_x=27, thigh_r=24, knee_r=18, ankle_r=13, elbow=(86, 262), hand=(100, 338),
    arm_r=15, hand_r=16,
)

BOY = Figure(
    key="boy",
    skin=(250, 214, 184), skin_shade=(232, 176, 144), hair=(60, 64, 96),
    hair_light=(104, 116, 164), brow=(48, 44, 64), iris=(132, 82, 44), blush=(255, 140, 128),
    face_rx=118, face_top=-116, chin=124, eye_x=48, eye_y=20, eye_rx=27, eye_ry=31,
    brow_y=-30, nose_y=54, mouth_y=86, mouth_w=20, ear_x=116, ear_y=18, head_top=-165,
    neck_w=21, shoulder_y=164, shoulder_x=70, chest_x=63, waist_y=270, waist_x=55,
    hip_y=322, hip_x=60, crotch_y=350, knee_y=472, ankle_y=594, sole_y=630,
    leg_x=29, thigh_r=26, knee_r=20, ankle_r=15, elbow=(94, 254), hand=(110, 326),
    arm_r=17, hand_r=18,
)

CAT = Figure(
    key="cat",
    skin=(246, 168, 84), skin_shade=(222, 128, 56), hair=(214, 118, 48),
    hair_light=(255, 248, 236), brow=(150, 80, 30), iris=(150, 200, 60), blush=(255, 140, 160),
    face_rx=130, face_top=-112, chin=120, eye_x=52, eye_y=10, eye_rx=32, eye_ry=35,
    brow_y=-40, nose_y=46, mouth_y=66, mouth_w=20, ear_x=84, ear_y=-100, head_top=-200,
    neck_w=24, shoulder_y=170, shoulder_x=66, chest_x=62, waist_y=292, waist_x=56,
    hip_y=350, hip_x=66, crotch_y=382, knee_y=520, ankle_y=648, sole_y=688,
    leg_x=30, thigh_r=27, knee_r=22, ankle_r=17, elbow=(90, 266), hand=(104, 346),
    arm_r=18, hand_r=19,
    extra={"muzzle": (255, 248, 236), "inner_ear": (255, 176, 186), "nose": (255, 118, 150)},
)

FIGURES = {"girl": GIRL, "princess": PRINCESS, "boy": BOY, "cat": CAT}
