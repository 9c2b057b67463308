#!/usr/bin/env python3
"""Writes the bone curves of the humanoid clips into assets/Animation/Humanoid.json.

The poses below are the source: each clip is a few key poses at phases of the clip (0 = start, 1 = end,
so a clip's length can change without retiming its poses), each naming a handful of bones with Euler
degrees [x, y, z] as offsets from the bind pose (the avatar's T-pose), and "HipsOffset", the hips'
translation in metres. Bones a key does not name take the clip's base pose, which starts from STANCE (arms
down and a little apart from the body). Looping clips are closed by repeating their first key at the end.
Everything else in the controller (lengths, loops, events, root motion, states) is left as it is.

Axes, for a bone in the bind pose: +X right, +Y up, +Z forward; left is -X.
  legs (hang down):    x < 0 swings forward, lower leg x > 0 bends the knee, foot x > 0 points the toes
  arms (point out):    left z > 0 / right z < 0 lowers the arm, then x < 0 swings it forward;
                       left y > 0 / right y < 0 swings the straight arm to the front;
                       lower arm: left y > 0 / right y < 0 bends the elbow
  spine, chest, head:  x > 0 leans forward, y > 0 turns to the right, z > 0 leans to the left

Usage: scripts/make-humanoid-clips.py [path/to/Humanoid.json]
"""

import json
import pathlib
import sys

CONTROLLER = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Animation" / "Humanoid.json"
OFFSET = "HipsOffset"


# ---- pose helpers --------------------------------------------------------------------------------------

def mirror_value(bone, value):
    """The value reflected across the body's middle: turns about X stay, turns about Y and Z reverse."""
    x, y, z = value
    return (-x, y, z) if bone == OFFSET else (x, -y, -z)


def mirror_name(bone):
    if bone.startswith("Left"):
        return "Right" + bone[4:]
    if bone.startswith("Right"):
        return "Left" + bone[5:]
    return bone


def mirror(pose):
    return {mirror_name(b): mirror_value(b, v) for b, v in pose.items()}


def both(part, left):
    """The same pose on both sides: `left` for the left bone and its mirror for the right one."""
    return {"Left" + part: left, "Right" + part: mirror_value("Left" + part, left)}


def pose(*parts, **bones):
    merged = {}
    for p in parts:
        merged.update(p)
    merged.update({b: tuple(v) for b, v in bones.items()})
    return merged


def cycle(contact, passing):
    """A step cycle from its first half: the left foot leads at `contact`, then `passing`; the second half is
    the mirror."""
    return [(0.0, contact), (0.25, passing), (0.5, mirror(contact)), (0.75, mirror(passing))]


def blend(a, b, f):
    """A pose part way from a to b, bone by bone (bones missing from one side count as zero)."""
    out = {}
    for bone in set(a) | set(b):
        va, vb = a.get(bone, (0, 0, 0)), b.get(bone, (0, 0, 0))
        out[bone] = tuple(x + (y - x) * f for x, y in zip(va, vb))
    return out


# ---- the poses -----------------------------------------------------------------------------------------

STANCE = pose(both("UpperArm", (0, 0, 72)), both("LowerArm", (0, 12, 0)))

STAND = pose()
# What a breath adds to a pose: the chest rises, the arms float out a little.
BREATH = pose(both("UpperArm", (0, 0, -3)), Chest=(-2, 0, 0), Neck=(1, 0, 0), HipsOffset=(0, 0.004, 0))
CROUCH = pose(both("UpperLeg", (-55, 0, 0)), both("LowerLeg", (95, 0, 0)), both("Foot", (-40, 0, 0)),
              both("UpperArm", (-30, 0, 65)), both("LowerArm", (0, 40, 0)), Spine=(25, 0, 0),
              HipsOffset=(0, -0.3, 0.05))
GUARD = pose(both("UpperArm", (-45, 0, 60)), both("LowerArm", (0, 115, 0)),
             both("UpperLeg", (-14, 0, 0)), both("LowerLeg", (24, 0, 0)), both("Foot", (-10, 0, 0)),
             LeftUpperLeg=(-22, 0, 0), Chest=(6, 10, 0), Head=(-4, -10, 0), HipsOffset=(0, -0.04, 0))
SEATED = pose(both("UpperLeg", (-85, 0, 0)), both("LowerLeg", (85, 0, 0)),
              both("UpperArm", (-40, 0, 60)), both("LowerArm", (0, 40, 0)), Spine=(-5, 0, 0),
              HipsOffset=(0, -0.05, 0))
ON_BIKE = pose(both("UpperLeg", (-65, 0, 8)), both("LowerLeg", (80, 0, 0)), both("Foot", (-10, 0, 0)),
               both("UpperArm", (-60, 0, 45)), both("LowerArm", (0, 25, 0)), Spine=(15, 0, 0), Chest=(5, 0, 0))
ON_BIKE_LEANING = pose(ON_BIKE, both("UpperArm", (-75, 0, 40)), Spine=(28, 0, 0), Chest=(10, 0, 0),
                       Head=(-20, 0, 0))
ON_BOARD = pose(both("UpperLeg", (-20, 0, 0)), both("LowerLeg", (35, 0, 0)), both("Foot", (-15, 0, 0)),
                both("UpperArm", (0, 0, 50)), Spine=(10, 0, 0), HipsOffset=(0, -0.08, 0))
SKATE = pose(ON_BOARD, both("UpperLeg", (-15, 0, 10)), both("UpperArm", (-10, 0, 45)), Hips=(0, -70, 0),
             Chest=(0, 20, 0), Head=(0, 45, 0))
HANG = pose(both("UpperArm", (0, 0, -70)), both("LowerArm", (0, 20, 0)), both("UpperLeg", (-10, 0, 0)),
            both("LowerLeg", (20, 0, 0)), Head=(-20, 0, 0))
GLIDE = pose(both("UpperArm", (0, -10, 8)), both("LowerArm", (0, 5, 0)), both("UpperLeg", (12, 0, 0)),
             both("LowerLeg", (15, 0, 0)), Spine=(15, 0, 0), Head=(-25, 0, 0))
HOVER = pose(both("UpperArm", (0, 0, 45)), both("UpperLeg", (-8, 0, 0)), both("LowerLeg", (18, 0, 0)),
             both("Foot", (25, 0, 0)))
TUCK = pose(both("UpperLeg", (-80, 0, 0)), both("LowerLeg", (110, 0, 0)), both("UpperArm", (-70, 0, 55)),
            both("LowerArm", (0, 60, 0)), Spine=(35, 0, 0), Chest=(15, 0, 0), Head=(20, 0, 0))
LYING_ON_BACK = pose(both("UpperArm", (0, 0, 60)), Hips=(-90, 0, 0), HipsOffset=(0, -0.85, 0))
LYING_ON_BELLY = pose(both("UpperArm", (-20, 0, 80)), both("LowerArm", (0, 90, 0)), Hips=(90, 0, 0),
                      Head=(-30, 0, 0), HipsOffset=(0, -0.85, 0))
KNEEL = pose(LeftUpperLeg=(-90, 0, 0), LeftLowerLeg=(90, 0, 0), RightUpperLeg=(0, 0, 0),
             RightLowerLeg=(90, 0, 0), RightFoot=(40, 0, 0), Spine=(15, 0, 0), Head=(25, 0, 0),
             HipsOffset=(0, -0.42, 0))
LEG_OVER = pose(both("UpperArm", (-50, 0, 45)), RightUpperLeg=(-40, 0, 55), RightLowerLeg=(60, 0, 0))
GUN_AIM = pose(RightUpperArm=(0, -85, -5), RightLowerArm=(0, -5, 0), LeftUpperArm=(0, 55, 25),
               LeftLowerArm=(0, 60, 0), Chest=(0, 10, 0))


def walk(thigh, knee, arm, elbow, lean, bob, twist=5.0):
    """A gait by its amplitudes: walk, run and sprint differ only in how far everything swings."""
    contact = pose(LeftUpperLeg=(-thigh, 0, 0), LeftLowerLeg=(knee * 0.2, 0, 0), LeftFoot=(-8, 0, 0),
                   RightUpperLeg=(thigh * 0.6, 0, 0), RightLowerLeg=(knee * 0.5, 0, 0), RightFoot=(15, 0, 0),
                   LeftUpperArm=(arm, 0, 72), RightUpperArm=(-arm, 0, -72),
                   LeftLowerArm=(0, 12 + elbow * 0.4, 0), RightLowerArm=(0, -12 - elbow, 0),
                   Hips=(0, twist, 0), Spine=(lean, 0, 0), Chest=(0, -2 * twist, 0), HipsOffset=(0, -bob, 0))
    passing = pose(both("UpperArm", (0, 0, 72)), both("LowerArm", (0, 12 + elbow * 0.7, 0)),
                   LeftUpperLeg=(thigh * 0.1, 0, 0), LeftLowerLeg=(knee * 0.15, 0, 0),
                   RightUpperLeg=(-thigh * 0.4, 0, 0), RightLowerLeg=(knee, 0, 0), RightFoot=(-5, 0, 0),
                   Spine=(lean, 0, 0), HipsOffset=(0, bob * 0.5, 0))
    return cycle(contact, passing)


def breathe(base, depth=1.0):
    full = pose(STANCE, base)
    inhale = {b: tuple(x + y * depth for x, y in zip(full.get(b, (0, 0, 0)), v)) for b, v in BREATH.items()}
    return [(0.0, base), (0.5, pose(base, inhale))]


def strike(ready, hit, at=0.45, back=0.8):
    """An attack from the guard: wind up, the hit at its strike phase, and back to the guard."""
    return [(0.0, GUARD), (at * 0.65, ready), (at, hit), (back, blend(hit, GUARD, 0.6)), (1.0, GUARD)]


def flinch(hit, peak=0.25):
    return [(0.0, STAND), (peak, hit), (0.7, blend(hit, STAND, 0.7)), (1.0, STAND)]


def stagger(hit, step):
    """A hit that knocks the body back a few steps."""
    return [(0.0, STAND), (0.15, hit), (0.4, pose(hit, step)), (0.65, pose(blend(hit, STAND, 0.4), mirror(step))),
            (1.0, STAND)]


def transition(a, b, through=None):
    keys = [(0.0, a)]
    if through:
        keys.append((0.5, through))
    return keys + [(1.0, b)]


def stand_up(lying, push):
    return [(0.0, lying), (0.3, push), (0.6, CROUCH), (0.85, blend(CROUCH, STAND, 0.7)), (1.0, STAND)]


JAB = pose(GUARD, LeftUpperArm=(0, 85, 8), LeftLowerArm=(0, 5, 0), Chest=(4, 25, 0))
CROSS = pose(GUARD, RightUpperArm=(0, -85, -8), RightLowerArm=(0, -5, 0), Chest=(4, -30, 0), Hips=(0, -12, 0),
             RightUpperLeg=(10, 0, 0), RightFoot=(25, 0, 0))
HOOK = pose(GUARD, LeftUpperArm=(0, 75, -5), LeftLowerArm=(0, 95, 0), Chest=(0, -35, 0), Hips=(0, -10, 0))
UPPERCUT_LOW = pose(GUARD, both("LowerLeg", (45, 0, 0)), RightUpperArm=(10, 0, -75), RightLowerArm=(0, -100, 0),
                    Spine=(15, 0, 0), HipsOffset=(0, -0.1, 0))
UPPERCUT = pose(GUARD, RightUpperArm=(-95, 0, -60), RightLowerArm=(0, -110, 0), Chest=(-8, -20, 0),
                HipsOffset=(0, 0.01, 0))
KICK_CHAMBER = pose(GUARD, RightUpperLeg=(-90, 0, 0), RightLowerLeg=(100, 0, 0), LeftLowerLeg=(15, 0, 0),
                    Spine=(-8, 0, 0))
FRONT_KICK = pose(GUARD, RightUpperLeg=(-85, 0, 0), RightLowerLeg=(5, 0, 0), RightFoot=(-20, 0, 0),
                  Spine=(-12, 0, 0))
SIDE_CHAMBER = pose(GUARD, RightUpperLeg=(-40, 0, 60), RightLowerLeg=(100, 0, 0), Spine=(0, 0, 20))
SIDE_KICK = pose(GUARD, RightUpperLeg=(0, 0, 80), RightLowerLeg=(5, 0, 0), Spine=(0, 0, 35), Hips=(0, -20, 0))
ROUND_CHAMBER = pose(GUARD, RightUpperLeg=(-50, 0, 55), RightLowerLeg=(110, 0, 0), Hips=(0, -35, 0),
                     Spine=(0, 0, 15))
ROUND_KICK = pose(GUARD, RightUpperLeg=(-45, 0, 75), RightLowerLeg=(10, 0, 0), Hips=(0, -70, 0),
                  Spine=(0, 0, 30), Head=(0, 40, 0))
ARMS_UP = pose(both("UpperArm", (0, 20, -55)), both("LowerArm", (0, 10, 0)), Head=(-20, 0, 0), Chest=(-8, 0, 0))
ARMS_THRUST = pose(both("UpperArm", (0, 80, 5)), both("LowerArm", (0, 0, 0)), Spine=(10, 0, 0))
GRAB = pose(both("UpperArm", (0, 75, 15)), both("LowerArm", (0, 30, 0)), Spine=(20, 0, 0))
THROW_WIND = pose(GRAB, both("UpperArm", (-60, 0, 30)), Chest=(0, 45, 0), Hips=(0, 20, 0), Spine=(-10, 0, 0))
THROW = pose(GRAB, both("UpperArm", (-30, 0, 50)), Chest=(10, -50, 0), Hips=(0, -25, 0), Spine=(25, 0, 0))
LIFTED = pose(both("UpperArm", (-30, 0, 30)), both("LowerArm", (0, 60, 0)), both("UpperLeg", (-25, 0, 0)),
              both("LowerLeg", (50, 0, 0)), Spine=(-20, 0, 0), Head=(-25, 0, 0))


def hit(high, x=0.0, z=0.0, scale=1.0):
    """A reaction to a hit: the head (high) or the belly (mid) is pushed by x (forward) and z (sideways)."""
    arms = both("UpperArm", (-25 * scale, 0, 62))
    if high:
        return pose(arms, Head=(x * scale, 0, z * scale), Neck=(x * 0.5 * scale, 0, z * 0.5 * scale),
                    Chest=(x * 0.3 * scale, 0, z * 0.3 * scale))
    return pose(arms, both("LowerArm", (0, 50 * scale, 0)), Spine=(x * scale, 0, z * scale),
                Chest=(x * 0.6 * scale, 0, z * 0.6 * scale), Head=(-x * 0.3 * scale, 0, 0),
                HipsOffset=(0, -0.04 * scale, 0))


# Push of each direction a hit comes from: from the front the body bends back (or doubles over, mid).
HIT_FROM = {"Front": (-22, 0), "Back": (20, 0), "Left": (0, -22), "Right": (0, 22)}
MID_FROM = {"Front": (30, 0), "Back": (-18, 0), "Left": (0, -22), "Right": (0, 22)}
STEP_BACK = pose(LeftUpperLeg=(20, 0, 0), LeftLowerLeg=(30, 0, 0), RightUpperLeg=(-10, 0, 0))

CLIPS = {
    "Idle": breathe(STAND),
    "StrafeIdle": breathe(pose(GUARD, both("UpperArm", (-20, 0, 68)), both("LowerArm", (0, 40, 0)))),
    "FightStanceIdle": [(0.0, GUARD), (0.5, pose(GUARD, HipsOffset=(0, -0.06, 0), Chest=(8, 10, 0)))],
    "FightIdle": [(0.0, GUARD), (0.5, pose(GUARD, HipsOffset=(0, -0.06, 0), Chest=(8, 10, 0)))],
    "Walk": walk(thigh=25, knee=45, arm=20, elbow=10, lean=3, bob=0.02),
    "Run": walk(thigh=45, knee=95, arm=45, elbow=70, lean=10, bob=0.04, twist=8),
    "Sprint": walk(thigh=60, knee=115, arm=60, elbow=85, lean=16, bob=0.05, twist=10),
    "StrafeForward": walk(thigh=22, knee=40, arm=10, elbow=30, lean=5, bob=0.02),
    "StrafeBackward": [(1.0 - t if t else t, p) for t, p in walk(thigh=18, knee=35, arm=8, elbow=30, lean=0,
                                                                   bob=0.02)],
    "StrafeLeft": cycle(pose(both("UpperLeg", (-5, 0, 0)), LeftUpperLeg=(-5, 0, -18), RightUpperLeg=(0, 0, -6)),
                        pose(RightUpperLeg=(-15, 0, 0), RightLowerLeg=(35, 0, 0))),
    "StrafeRight": cycle(pose(RightUpperLeg=(-5, 0, 18), LeftUpperLeg=(0, 0, 6)),
                         pose(LeftUpperLeg=(-15, 0, 0), LeftLowerLeg=(35, 0, 0))),
    "JumpRising": [(0.0, CROUCH), (0.35, pose(both("UpperArm", (-70, 0, 40)), LeftUpperLeg=(-30, 0, 0),
                                             LeftLowerLeg=(40, 0, 0), RightFoot=(30, 0, 0))),
                   (1.0, pose(TUCK, both("UpperLeg", (-40, 0, 0)), both("LowerLeg", (60, 0, 0))))],
    "JumpApex": [(0.0, pose(both("UpperLeg", (-40, 0, 0)), both("LowerLeg", (60, 0, 0)),
                            both("UpperArm", (-50, 0, 35))))],
    "Falling": [(0.0, pose(both("UpperArm", (-20, 0, 25)), LeftUpperLeg=(-25, 0, 0), LeftLowerLeg=(40, 0, 0),
                           RightUpperLeg=(5, 0, 0), RightLowerLeg=(25, 0, 0), Head=(10, 0, 0))),
                (0.5, pose(both("UpperArm", (-20, 0, 40)), RightUpperLeg=(-25, 0, 0), RightLowerLeg=(40, 0, 0),
                           LeftUpperLeg=(5, 0, 0), LeftLowerLeg=(25, 0, 0), Head=(10, 0, 0)))],
    "FrontFlip": [(0.0, CROUCH), (0.25, TUCK), (0.55, pose(TUCK, Spine=(60, 0, 0))), (0.85, CROUCH), (1.0, STAND)],
    "LandingRoll": [(0.0, CROUCH), (0.3, pose(TUCK, Spine=(70, 0, 0))), (0.65, TUCK), (0.85, CROUCH),
                    (1.0, STAND)],
    "RollFromGlide": [(0.0, GLIDE), (0.3, pose(TUCK, Spine=(70, 0, 0))), (0.65, TUCK), (0.85, CROUCH),
                      (1.0, STAND)],
    "StandUpFromBack": stand_up(LYING_ON_BACK, pose(both("UpperLeg", (-80, 0, 0)), both("LowerLeg", (110, 0, 0)),
                                                    both("UpperArm", (40, 0, 70)), Hips=(-35, 0, 0),
                                                    Spine=(45, 0, 0), HipsOffset=(0, -0.75, 0))),
    "StandUpFromBelly": stand_up(LYING_ON_BELLY, pose(both("UpperLeg", (-90, 0, 0)), both("LowerLeg", (120, 0, 0)),
                                                      both("UpperArm", (-60, 0, 75)), Hips=(50, 0, 0),
                                                      Spine=(20, 0, 0), HipsOffset=(0, -0.65, 0))),
    "GlideSlow": [(0.0, GLIDE), (0.5, pose(GLIDE, both("UpperArm", (0, -10, 2))))],
    "GlideFast": [(0.0, pose(GLIDE, both("UpperArm", (0, -40, 35)))),
                  (0.5, pose(GLIDE, both("UpperArm", (0, -45, 30))))],
    "FlyHover": [(0.0, HOVER), (0.5, pose(HOVER, both("UpperArm", (0, 0, 35)), LeftUpperLeg=(-14, 0, 0),
                                          HipsOffset=(0, 0.03, 0)))],
    "FlyForward": [(0.0, pose(HOVER, both("UpperArm", (30, 0, 60)), Hips=(35, 0, 0), Head=(-30, 0, 0)))],
    "FlyBackward": [(0.0, pose(HOVER, both("UpperLeg", (-30, 0, 0)), Hips=(-15, 0, 0), Head=(10, 0, 0)))],
    "FlyLeft": [(0.0, pose(HOVER, Hips=(0, 0, 18), Head=(0, 0, -12)))],
    "FlyRight": [(0.0, pose(HOVER, Hips=(0, 0, -18), Head=(0, 0, 12)))],
    "ClimbIdle": [(0.0, HANG), (0.5, pose(HANG, HipsOffset=(0, 0.01, 0)))],
    "ClimbMove": cycle(pose(HANG, LeftUpperArm=(0, 0, -80), RightUpperArm=(0, 0, 60), LeftUpperLeg=(-35, 0, 0),
                            LeftLowerLeg=(60, 0, 0)),
                       pose(HANG, HipsOffset=(0, 0.03, 0))),
    "ClimbStandUpOnTop": [(0.0, HANG), (0.4, pose(both("UpperArm", (0, 0, 85)), both("LowerArm", (0, 20, 0)),
                                                  LeftUpperLeg=(-90, 0, 0), LeftLowerLeg=(110, 0, 0),
                                                  Spine=(35, 0, 0))),
                          (0.75, CROUCH), (1.0, STAND)],
    "ClimbLetGo": transition(HANG, pose(both("UpperArm", (-20, 0, 25)), both("UpperLeg", (-15, 0, 0)))),
    "ClimbFlipOff": [(0.0, HANG), (0.4, pose(TUCK, Spine=(-30, 0, 0))), (1.0, CROUCH)],
    "ClimbFastExit": transition(HANG, CROUCH),
    "PullToRope": cycle(pose(LeftUpperArm=(0, 0, -80), RightUpperArm=(-60, 0, 20), RightLowerArm=(0, -90, 0)),
                        pose(both("UpperArm", (0, 0, -45)), both("LowerArm", (0, 60, 0)))),
    "PullRope": cycle(pose(LeftUpperArm=(-70, 0, 10), LeftLowerArm=(0, 20, 0), RightUpperArm=(-20, 0, 50),
                           RightLowerArm=(0, -80, 0), Spine=(-10, 0, 0), LeftUpperLeg=(-20, 0, 0)),
                      pose(both("UpperArm", (-45, 0, 30)), both("LowerArm", (0, 50, 0)), Spine=(-15, 0, 0))),
    "SittingInCar": breathe(SEATED, 0.5),
    "SittingInHelicopter": breathe(pose(SEATED, both("UpperArm", (-35, 0, 65)), both("LowerArm", (0, 50, 0))), 0.5),
    "SittingInTank": breathe(pose(SEATED, both("UpperArm", (-50, 0, 55)), both("LowerArm", (0, 30, 0)),
                                  Spine=(10, 0, 0)), 0.5),
    "SitOnBikeUpright": breathe(ON_BIKE, 0.5),
    "SitOnBikeLeaning": breathe(ON_BIKE_LEANING, 0.5),
    "StandingOnGyroboard": breathe(pose(both("UpperLeg", (-5, 0, 0)), both("LowerLeg", (10, 0, 0)),
                                        both("UpperArm", (-15, 0, 65)))),
    "OpenCarDoor": [(0.0, STAND), (0.4, pose(LeftUpperArm=(0, 60, 30), LeftLowerArm=(0, 30, 0), Chest=(0, 15, 0))),
                    (1.0, pose(LeftUpperArm=(0, 20, 50), Chest=(0, 20, 0)))],
    "ThrowOutCarDriver": [(0.0, STAND), (0.4, pose(GRAB, Spine=(35, 0, 0))), (0.5, THROW_WIND), (0.8, THROW),
                          (1.0, STAND)],
    "GetInCar": transition(STAND, SEATED, pose(CROUCH, Spine=(35, 0, 0), Hips=(0, 40, 0))),
    "CloseCarDoorFromInside": [(0.0, SEATED), (0.5, pose(SEATED, LeftUpperArm=(0, 70, 15), Chest=(0, 25, 0))),
                               (1.0, SEATED)],
    "GetOutOffCar": transition(SEATED, STAND, pose(CROUCH, Spine=(35, 0, 0), Hips=(0, 40, 0))),
    "CloseCarDoor": [(0.0, STAND), (0.5, pose(LeftUpperArm=(0, 65, 20), Chest=(0, 25, 0))), (1.0, STAND)],
    "ThrowOutRider": [(0.0, STAND), (0.45, pose(GRAB, Spine=(25, 0, 0))), (0.75, THROW), (1.0, STAND)],
    "GetOnBike": transition(STAND, ON_BIKE, LEG_OVER),
    "GetOffBike": transition(ON_BIKE, STAND, LEG_OVER),
    "GetOnBicycle": transition(STAND, ON_BIKE, LEG_OVER),
    "GetOffBicycle": transition(ON_BIKE, STAND, LEG_OVER),
    "GetOnGyroboard": transition(STAND, pose(both("UpperArm", (-15, 0, 65))),
                                 pose(RightUpperLeg=(-45, 0, 0), RightLowerLeg=(60, 0, 0))),
    "GetOffGyroboard": transition(pose(both("UpperArm", (-15, 0, 65))), STAND,
                                  pose(RightUpperLeg=(-45, 0, 0), RightLowerLeg=(60, 0, 0))),
    "GetOnSkateboard": transition(STAND, SKATE, pose(RightUpperLeg=(-40, 0, 0), RightLowerLeg=(60, 0, 0))),
    "GetOffSkateboard": transition(SKATE, STAND, pose(RightUpperLeg=(-40, 0, 0), RightLowerLeg=(60, 0, 0))),
    "SkateForward": breathe(SKATE, 0.5),
    "SkateBackward": breathe(pose(SKATE, Head=(0, -45, 0)), 0.5),
    "SkatePush": [(0.0, SKATE), (0.35, pose(SKATE, RightUpperLeg=(25, 0, 0), RightLowerLeg=(10, 0, 0),
                                            LeftLowerLeg=(60, 0, 0), HipsOffset=(0, -0.15, 0))),
                  (0.7, pose(SKATE, RightUpperLeg=(-30, 0, 0), RightLowerLeg=(50, 0, 0))), (1.0, SKATE)],
    "SkateJump": [(0.0, SKATE), (0.3, pose(SKATE, both("LowerLeg", (80, 0, 0)), both("UpperLeg", (-50, 0, 0)),
                                           HipsOffset=(0, -0.2, 0))),
                  (1.0, pose(SKATE, both("UpperLeg", (-60, 0, 0)), both("LowerLeg", (90, 0, 0)),
                             both("UpperArm", (-20, 0, 30))))],
    "SkateFall": [(0.0, pose(SKATE, both("UpperLeg", (-50, 0, 0)), both("LowerLeg", (80, 0, 0)),
                             both("UpperArm", (-20, 0, 30))))],
    "SkateLand": [(0.0, pose(SKATE, both("UpperLeg", (-50, 0, 0)), both("LowerLeg", (80, 0, 0)))),
                  (0.3, pose(SKATE, both("LowerLeg", (85, 0, 0)), both("UpperLeg", (-55, 0, 0)),
                             HipsOffset=(0, -0.22, 0))),
                  (1.0, SKATE)],
    "Rescue": cycle(pose(CROUCH, both("UpperArm", (0, 70, 20)), both("LowerArm", (0, 10, 0)), Spine=(40, 0, 0)),
                    pose(CROUCH, both("UpperArm", (0, 65, 25)), both("LowerArm", (0, 40, 0)), Spine=(30, 0, 0))),
    "InvestigateStanding": [(0.0, pose(Head=(20, -20, 0), Chest=(8, 0, 0), RightUpperArm=(-40, 0, -60),
                                       RightLowerArm=(0, -120, 0))),
                            (0.5, pose(Head=(20, 25, 0), Chest=(8, 0, 0), RightUpperArm=(-40, 0, -60),
                                       RightLowerArm=(0, -120, 0)))],
    "InvestigateKneeling": [(0.0, KNEEL), (0.5, pose(KNEEL, Head=(30, 20, 0), RightUpperArm=(-60, 0, -50)))],
    "FightJab": strike(pose(GUARD, Chest=(4, 10, 0)), JAB),
    "FightComboPunch1": strike(pose(GUARD, Chest=(4, 10, 0)), JAB),
    "FightCross": strike(pose(GUARD, Chest=(0, 15, 0), Hips=(0, 8, 0)), CROSS),
    "FightComboPunch2": strike(pose(GUARD, Chest=(0, 15, 0), Hips=(0, 8, 0)), CROSS),
    "FightHook": strike(pose(GUARD, LeftUpperArm=(0, 20, 5), LeftLowerArm=(0, 95, 0), Chest=(0, 30, 0)), HOOK),
    "FightUppercut": strike(UPPERCUT_LOW, UPPERCUT),
    "FightComboPunch3": strike(UPPERCUT_LOW, UPPERCUT),
    "FightFrontKick": strike(KICK_CHAMBER, FRONT_KICK),
    "FightSideKick": strike(SIDE_CHAMBER, SIDE_KICK),
    "FightRoundhouseKick": strike(ROUND_CHAMBER, ROUND_KICK),
    "FightMagicStorm": [(0.0, GUARD), (0.3, ARMS_UP), (0.6, pose(ARMS_UP, both("UpperArm", (0, 30, -70)))),
                        (0.8, ARMS_THRUST), (1.0, GUARD)],
    "FightGrabThrow": [(0.0, GUARD), (0.3, GRAB), (0.45, THROW_WIND), (0.6, THROW), (1.0, GUARD)],
    "FightGrabThrowVictim": [(0.0, STAND), (0.3, LIFTED), (0.45, pose(LIFTED, Spine=(-35, 0, 20))),
                             (0.75, pose(CROUCH, Spine=(-10, 0, 15))), (1.0, STAND)],
    "SimplePunch": strike(pose(GUARD, Chest=(0, 15, 0)), CROSS, at=0.42),
    "SimpleKick": strike(KICK_CHAMBER, FRONT_KICK, at=0.45, back=0.75),
    "Magic1": [(0.0, STAND), (0.3, ARMS_UP), (0.48, ARMS_THRUST), (0.8, ARMS_THRUST), (1.0, STAND)],
    "Magic2": [(0.0, STAND), (0.4, ARMS_UP), (0.7, ARMS_UP), (1.0, STAND)],
    # The upper layers override only the bones they pose; the base layer's legs show through.
    "GunPistol": [(0.0, GUN_AIM)],
    "GunRevolver": [(0.0, GUN_AIM)],
    "GunCq16": [(0.0, pose(GUN_AIM, LeftUpperArm=(0, 70, 15), LeftLowerArm=(0, 35, 0)))],
    "GunCarbine": [(0.0, pose(GUN_AIM, LeftUpperArm=(0, 70, 15), LeftLowerArm=(0, 35, 0)))],
    "GunQk47": [(0.0, pose(GUN_AIM, LeftUpperArm=(0, 70, 15), LeftLowerArm=(0, 35, 0)))],
    "GunShotgun": [(0.0, pose(GUN_AIM, LeftUpperArm=(0, 70, 15), LeftLowerArm=(0, 35, 0)))],
    "GunShot": [(0.0, GUN_AIM), (0.3, pose(GUN_AIM, RightUpperArm=(-12, -85, -5), RightLowerArm=(0, -15, 0))),
                (1.0, GUN_AIM)],
    "GunLoopFire": [(0.0, GUN_AIM), (0.5, pose(GUN_AIM, RightUpperArm=(-4, -85, -5)))],
    "GunReload": [(0.0, GUN_AIM), (0.3, pose(RightUpperArm=(-30, 0, -65), RightLowerArm=(0, -100, 0),
                                             LeftUpperArm=(-35, 0, 65), LeftLowerArm=(0, 90, 0), Head=(20, 0, 0))),
                  (0.8, pose(RightUpperArm=(-30, 0, -65), RightLowerArm=(0, -100, 0), LeftUpperArm=(-35, 0, 65),
                             LeftLowerArm=(0, 90, 0), Head=(20, 0, 0))),
                  (1.0, GUN_AIM)],
    "LaserHandAim": [(0.0, pose(RightUpperArm=(0, -85, -5), RightLowerArm=(0, -5, 0)))],
    "GrenadeIdle": [(0.0, pose(RightUpperArm=(-20, 0, -40), RightLowerArm=(0, -100, 0)))],
    "GrenadeThrow": [(0.0, pose(RightUpperArm=(-20, 0, -40), RightLowerArm=(0, -100, 0))),
                     (0.3, pose(RightUpperArm=(30, 0, 20), RightLowerArm=(0, -60, 0), Chest=(-10, 30, 0))),
                     (0.42, pose(RightUpperArm=(-150, 0, -20), RightLowerArm=(0, -10, 0), Chest=(15, -30, 0))),
                     (1.0, pose(RightUpperArm=(-20, 0, -40), RightLowerArm=(0, -100, 0)))],
}

for side in HIT_FROM:
    CLIPS["HitHigh%sWeak" % side] = flinch(hit(True, *HIT_FROM[side]))
    if side in ("Front", "Back"):
        CLIPS["HitHigh%sStagger" % side] = stagger(hit(True, *HIT_FROM[side], scale=1.6), STEP_BACK)
    CLIPS["HitMid%sWeak" % side] = flinch(hit(False, *MID_FROM[side]))
    CLIPS["HitMid%sMedium" % side] = flinch(hit(False, *MID_FROM[side], scale=1.4), peak=0.3)
    CLIPS["HitMid%sStagger" % side] = stagger(hit(False, *MID_FROM[side], scale=1.6), STEP_BACK)

# The bind pose itself.
UNPOSED = {"TPose"}


# ---- writing -------------------------------------------------------------------------------------------

def number(value, digits):
    """Rounded, and written as an integer when it is one (no "-0.0")."""
    value = round(value, digits)
    return int(value) if value == int(value) else value


def bone_curves(keys, length, loop, base):
    keys = sorted(keys, key=lambda k: k[0])
    if loop and keys[-1][0] < 1.0:
        keys.append((1.0, keys[0][1]))
    bones = sorted({b for _, p in keys for b in p} | set(base))
    channels = {}
    for bone in bones:
        values = [(t * length, p.get(bone, base.get(bone, (0, 0, 0)))) for t, p in keys]
        digits = 3 if bone == OFFSET else 1
        rounded = [[number(t, 4)] + [number(v, digits) for v in value] for t, value in values]
        if all(v == 0 for k in rounded for v in k[1:]):
            continue
        if all(k[1:] == rounded[0][1:] for k in rounded):
            rounded = rounded[:1]
        name, part = ("Hips", "position") if bone == OFFSET else (bone, "rotation")
        channels.setdefault(name, {})[part] = rounded
    return channels


def layer_clips(layer):
    used = set()

    def visit_tree(tree):
        for child in tree["children"]:
            if "motion" in child:
                used.add(child["motion"])
            else:
                visit_tree(child["blendTree"])

    def visit(machine):
        for state in machine.get("states", []):
            if "motion" in state:
                used.add(state["motion"])
            if "blendTree" in state:
                visit_tree(state["blendTree"])
        for sub in machine.get("machines", []):
            visit(sub)

    visit(layer)
    return used


def dump(controller):
    """The controller as it is stored (one-space indents), with every bone's curves on one line."""
    compact = {}
    for clip in controller["clips"].values():
        bones = clip.get("bones", {})
        for bone, channels in bones.items():
            token = "@bone-%d@" % len(compact)
            compact[token] = json.dumps(channels)
            bones[bone] = token
    text = json.dumps(controller, indent=1)
    for token, keys in compact.items():
        text = text.replace('"%s"' % token, keys)
    return text + "\n"


def main():
    path = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else CONTROLLER
    controller = json.loads(path.read_text())
    clips = controller["clips"]
    unknown = sorted(set(CLIPS) - set(clips))
    if unknown:
        sys.exit("poses for clips the controller does not define: " + ", ".join(unknown))
    # The base layer's clips all stand at least (a clip without bones would raise the arms to the bind
    # pose); the upper layers' pose only what they name, so the base layer shows through elsewhere.
    standing = layer_clips(controller["layers"][0]) - UNPOSED
    for name, clip in clips.items():
        clip.pop("bones", None)
        if name in CLIPS:
            keys = CLIPS[name]
        elif name in standing:
            keys = breathe(STAND)
        else:
            continue
        base = STANCE if name in standing else {}
        keys = [(t, pose(base, p)) for t, p in keys]
        clip["bones"] = bone_curves(keys, clip["length"], clip.get("loop", False), base)
    path.write_text(dump(controller))


if __name__ == "__main__":
    main()
