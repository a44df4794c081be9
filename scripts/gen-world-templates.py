#!/usr/bin/env python3
"""Writes the world templates of every factory: the factory towers, their floors with
their machines, the products and the floating numbers, under assets/Stackworks/.

The factory and floor tables (assets/Stackworks/Refdata/Factory.txt, Floor.txt) name the
templates; this script makes one of each. Run it again after changing a palette, a machine
or the production clock and commit the output with it; `--check` writes nothing and fails
(exit 1, naming the files) when the committed templates differ from what it would write.

The work cycle's length and strike time are read from economy/ProductionClock.h, the one
home of the production clock that the game and the balancing simulator use as well.

Layout (world units, +y up, the tower's face looks towards +z where the camera is):
  floors are 3 high, 7 wide (x) and 4 deep (z), slot n at y = 3 (n - 1);
  the battle ground lies in front of the tower (z 2..16), the boss at z 12.5,
  battle points past the boss's attack line (z 9.8), the pick-up pads at z 2.9;
  the camera looks from +z, turned 15 degrees, so everything far in front is moved
  towards +x by z * tan(15 degrees) to stay in the middle of the picture.
"""

import csv
import json
import math
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
ASSETS = os.path.join(ROOT, "assets", "Stackworks")
PROJECT = "Stackworks"

FLOOR_H = 3.0
TOWER_W = 7.0
TOWER_D = 4.0
SHIFT = math.tan(math.radians(15.0))  # sideways shift per unit of z (camera yaw)

def clock_constant(name):
    """A float constant of the production clock, e.g. kWorkCycleSecs = 3.6f."""
    path = os.path.join(ROOT, "economy", "ProductionClock.h")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"\b%s\s*=\s*([0-9.]+)f?\s*;" % name, text)
    if not m:
        sys.exit("%s: no constant %s" % (path, name))
    return float(m.group(1))


HIT_TIME = clock_constant("kHitSecs")
END_TIME = clock_constant("kWorkCycleSecs")
WINDUP = 2.6

# ---------------------------------------------------------------------------------------
# Palettes: one per world, so every world reads differently at a glance.

PALETTES = {
    1: dict(name="Toy workshop", sky="#9ad7f5", far="#bfe6f7", ground="#8fd18b", wall="#fff1d6", wall2="#ffe3b3",
            slab="#e0865a", trim="#3f7fbf", frame="#c8553d", metal="#8a9bb0", accent="#ffcf3f",
            products=["#ff5d5d", "#ff9f43", "#ffd93d", "#6bcB77", "#4d96ff", "#9b5de5", "#f15bb5", "#00bbf9",
                      "#00f5d4", "#fee440"],
            prop="lollipop", room="toys"),
    2: dict(name="Timber mill", sky="#cfe8c8", far="#a9cf9c", ground="#6b8f3a", wall="#e8d5b0", wall2="#d9c095",
            slab="#8b5a2b", trim="#4e7d3a", frame="#5c3b1e", metal="#7d7468", accent="#e0b04a",
            products=["#a0522d", "#c68642", "#d2a679", "#7a5230", "#b5651d", "#8fbc5a", "#556b2f", "#deb887",
                      "#cd853f", "#f4a460"],
            prop="pine", room="timber"),
    3: dict(name="Ice works", sky="#dff3ff", far="#c4e4f7", ground="#f4fbff", wall="#e3f2fd", wall2="#cde6f8",
            slab="#5b8db8", trim="#2e5c8a", frame="#3b6e9e", metal="#a7bccf", accent="#7fdbff",
            products=["#a8e6ff", "#7fc8f8", "#5aa9e6", "#b8c0ff", "#c8b6ff", "#e7c6ff", "#bde0fe", "#a2d2ff",
                      "#90e0ef", "#caf0f8"],
            prop="icespike", room="ice"),
    4: dict(name="Lava forge", sky="#3a2630", far="#5a3440", ground="#4a3b36", wall="#6d5d57", wall2="#5e4f4a",
            slab="#5a4a44", trim="#ff7b00", frame="#c0462a", metal="#b8aca6", accent="#ffb703",
            products=["#ff4800", "#ff6d00", "#ff8500", "#ff9e00", "#ffb600", "#e63946", "#f4a261", "#e76f51",
                      "#ffd166", "#d62828"],
            prop="volcano", room="forge"),
    5: dict(name="Star lab", sky="#160c33", far="#25184f", ground="#2d2a4a", wall="#3c3a63", wall2="#34325a",
            slab="#4a4680", trim="#00e5ff", frame="#8c74ff", metal="#c8d0e8", accent="#ff4ecd",
            products=["#00e5ff", "#7c4dff", "#ff4ecd", "#69f0ae", "#ffd740", "#40c4ff", "#e040fb", "#b2ff59",
                      "#ff6e40", "#18ffff"],
            prop="planet", room="lab"),
}


def shade(hex_color, factor):
    """Lighter (factor > 1) or darker (< 1) copy of a colour."""
    h = hex_color.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if factor >= 1.0:
        rgb = [min(255, int(c + (255 - c) * (factor - 1.0))) for c in rgb]
    else:
        rgb = [max(0, int(c * factor)) for c in rgb]
    return "#%02x%02x%02x" % tuple(rgb)


def luminance(hex_color):
    h = hex_color.lstrip("#")
    def lin(c):
        c = int(c, 16) / 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(h[i:i + 2]) for i in (0, 2, 4))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def readable(color, against, ratio=1.5):
    """The colour, lightened (or darkened on a light background) until it stands out."""
    light_bg = luminance(against) > 0.35
    c = color
    for _ in range(12):
        if contrast(c, against) >= ratio:
            return c
        c = shade(c, 0.85) if light_bg else shade(c, 1.15)
    return c


def r3(v):
    return [round(float(x), 3) for x in v]


# ---------------------------------------------------------------------------------------
# Node helpers.

def mesh(shape, color, size=None, center=None, props=None):
    c = {"type": "MeshRenderer", "shape": shape, "color": color}
    if size is not None:
        c["size"] = r3(size)
    if center is not None:
        c["center"] = r3(center)
    if props:
        c["properties"] = props
    return c


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, **extra):
    n = {"name": name}
    if pos is not None:
        n["position"] = r3(pos)
    if rot is not None:
        n["rotation"] = r3(rot)
    if scale is not None:
        n["scale"] = r3(scale)
    n.update(extra)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def part(name, shape, color, size, pos=None, rot=None, children=None):
    return node(name, pos=pos, rot=rot, comps=[mesh(shape, color, size)], children=children)


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(t, 3), r3(v)] for t, v in keys]}


def strike_keys(rest, windup, contact):
    """Rest, a slow wind-up, the fast strike that lands at HIT_TIME, then back to rest."""
    return [(0.0, rest), (WINDUP, windup), (HIT_TIME, contact), (HIT_TIME + 0.15, contact), (END_TIME, rest)]


# ---------------------------------------------------------------------------------------
# Machines: ten, one per floor number; each strikes the item on its anvil at HIT_TIME.
# Every machine works in the "Machine" node's space: the anvil top is at y 0.7 and the item
# (the product being made) sits on it at (0, 0.95, 0), its top at about 1.2.

ITEM_Y = 0.95
ITEM_TOP = 1.55


def machine_press(p, accent):
    parts = [
        part("Post_L", "cylinder", p["metal"], [0.18, 2.5, 0.18], pos=[-0.75, 1.25, 0]),
        part("Post_R", "cylinder", p["metal"], [0.18, 2.5, 0.18], pos=[0.75, 1.25, 0]),
        part("Beam", "box", p["frame"], [1.8, 0.3, 0.6], pos=[0, 2.6, 0]),
        part("Ram", "box", accent, [0.8, 0.5, 0.8], pos=[0, 2.25, 0],
             children=[part("Rod", "cylinder", p["metal"], [0.15, 0.6, 0.15], pos=[0, 0.4, 0])]),
    ]
    contact = ITEM_TOP + 0.25
    curves = [curve("Machine/Ram", "position", strike_keys([0, 2.2, 0], [0, 2.3, 0], [0, contact, 0]))]
    return parts, curves


def machine_hammer(p, accent):
    parts = [
        part("Stand", "box", p["frame"], [0.35, 1.5, 0.5], pos=[1.05, 0.75, 0]),
        node("Pivot", pos=[1.0, ITEM_TOP + 0.25, 0], children=[
            part("Arm", "box", p["metal"], [1.0, 0.14, 0.14], pos=[-0.5, 0, 0]),
            part("Head", "box", accent, [0.45, 0.5, 0.6], pos=[-1.0, 0, 0]),
        ]),
    ]
    curves = [curve("Machine/Pivot", "rotation", strike_keys([0, 0, -35], [0, 0, -50], [0, 0, 0]))]
    return parts, curves


def machine_drill(p, accent):
    parts = [
        part("Column", "box", p["frame"], [0.3, 2.8, 0.4], pos=[-0.8, 1.4, -0.2]),
        part("Arm", "box", p["metal"], [0.9, 0.2, 0.3], pos=[-0.4, 2.7, -0.2]),
        node("Drill", pos=[0, 2.3, 0], children=[
            part("Motor", "cylinder", accent, [0.5, 0.45, 0.5], pos=[0, 0.25, 0]),
            node("Bit", children=[part("Tip", "cone", p["metal"], [0.3, 0.5, 0.3], pos=[0, -0.2, 0],
                                       rot=[180, 0, 0])]),
        ]),
    ]
    contact = ITEM_TOP + 0.4
    spin = [(0.0, [0, 0, 0]), (1.2, [0, 120, 0]), (2.4, [0, 240, 0]), (3.6, [0, 360, 0])]
    curves = [
        curve("Machine/Drill", "position", strike_keys([0, 2.3, 0], [0, 2.45, 0], [0, contact, 0])),
        curve("Machine/Drill/Bit", "rotation", spin),
    ]
    return parts, curves


def machine_roller(p, accent):
    parts = [
        part("Rail_B", "box", p["metal"], [2.2, 0.12, 0.12], pos=[0, 2.3, -0.45]),
        part("Rail_F", "box", p["metal"], [2.2, 0.12, 0.12], pos=[0, 2.3, 0.45]),
        node("Carriage", pos=[-0.9, 2.3, 0], children=[
            part("Yoke", "box", p["frame"], [0.2, 0.2, 1.0]),
            part("Roller", "cylinder", accent, [0.5, 0.8, 0.5], pos=[0, -0.35, 0], rot=[90, 0, 0]),
        ]),
    ]
    y_rest, y_hit = 2.3, ITEM_TOP + 0.35
    keys = [(0.0, [-0.9, y_rest, 0]), (WINDUP, [-0.9, y_rest, 0]), (HIT_TIME, [0, y_hit, 0]),
            (END_TIME - 0.05, [0.9, y_rest, 0]), (END_TIME, [-0.9, y_rest, 0])]
    return parts, [curve("Machine/Carriage", "position", keys)]


def machine_robot(p, accent):
    parts = [
        part("Base", "cylinder", p["frame"], [0.6, 0.4, 0.6], pos=[1.0, 0.2, -0.2]),
        node("Shoulder", pos=[1.0, 0.5, -0.2], children=[
            part("Upper", "capsule", p["metal"], [0.22, 1.0, 0.22], pos=[0, 0.5, 0]),
            node("Elbow", pos=[0, 1.0, 0], children=[
                part("Joint", "sphere", accent, [0.3, 0.3, 0.3]),
                part("Fore", "capsule", p["metal"], [0.2, 0.9, 0.2], pos=[-0.45, 0, 0], rot=[0, 0, 90]),
                part("Gripper", "sphere", accent, [0.35, 0.35, 0.35], pos=[-0.95, 0, 0]),
            ]),
        ]),
    ]
    curves = [
        curve("Machine/Shoulder", "rotation", strike_keys([0, 0, 20], [0, 0, 30], [0, 0, 12])),
        curve("Machine/Shoulder/Elbow", "rotation", strike_keys([0, 0, -10], [0, 0, -25], [0, 0, 35])),
    ]
    return parts, curves


def machine_forge(p, accent):
    parts = [
        part("Furnace", "box", p["frame"], [1.2, 1.6, 0.8], pos=[0, 0.8, -1.1],
             children=[part("Mouth", "box", shade(accent, 0.8), [0.6, 0.5, 0.1], pos=[0, -0.2, 0.41])]),
        part("Glow", "sphere", accent, [0.5, 0.5, 0.5], pos=[0, 0.65, -0.6]),
        node("Tongs", pos=[0, 2.4, 0.2], children=[
            part("Handle", "cylinder", p["metal"], [0.12, 0.8, 0.12], pos=[0, 0.2, 0]),
            part("Weight", "box", p["metal"], [0.6, 0.35, 0.6], pos=[0, -0.25, 0]),
        ]),
    ]
    contact = ITEM_TOP + 0.43
    curves = [
        curve("Machine/Tongs", "position", strike_keys([0, 2.4, 0.2], [0, 2.55, 0.2], [0, contact, 0])),
        curve("Machine/Glow", "scale", [(0.0, [1, 1, 1]), (WINDUP, [1.3, 1.3, 1.3]), (HIT_TIME, [1.6, 1.6, 1.6]),
                                        (END_TIME, [1, 1, 1])]),
    ]
    return parts, curves


def machine_needle(p, accent):
    parts = [
        part("Arch", "box", p["frame"], [0.3, 2.4, 0.5], pos=[0.85, 1.2, 0]),
        part("Head", "box", p["frame"], [1.2, 0.45, 0.5], pos=[0.35, 2.3, 0]),
        part("Spool", "cylinder", accent, [0.35, 0.3, 0.35], pos=[0.6, 2.7, 0]),
        node("Needle", pos=[0, 2.3, 0], children=[
            part("Shaft", "cylinder", p["metal"], [0.08, 0.7, 0.08]),
            part("Foot", "box", accent, [0.4, 0.06, 0.3], pos=[0, -0.33, 0]),
        ]),
    ]
    contact = ITEM_TOP + 0.36
    keys = [(0.0, [0, 2.3, 0]), (0.5, [0, 2.1, 0]), (1.0, [0, 2.3, 0]), (1.5, [0, 2.1, 0]), (2.0, [0, 2.3, 0]),
            (WINDUP, [0, 2.4, 0]), (HIT_TIME, [0, contact, 0]), (HIT_TIME + 0.15, [0, contact, 0]),
            (END_TIME, [0, 2.3, 0])]
    return parts, [curve("Machine/Needle", "position", keys)]


def machine_lathe(p, accent):
    parts = [
        part("Bed", "box", p["frame"], [2.2, 0.25, 0.7], pos=[0, 0.6, -0.55]),
        node("Chuck", pos=[-0.75, ITEM_Y, 0], children=[
            part("Disc", "cylinder", p["metal"], [0.6, 0.15, 0.6], rot=[0, 0, 90]),
            part("Jaw", "box", accent, [0.1, 0.5, 0.12], pos=[0.08, 0.18, 0]),
        ]),
        node("Cutter", pos=[0.9, ITEM_Y, 0], children=[
            part("Post", "box", p["metal"], [0.25, 0.5, 0.25]),
            part("Blade", "cone", accent, [0.18, 0.35, 0.18], pos=[-0.25, 0, 0], rot=[0, 0, 90]),
        ]),
    ]
    spin = [(0.0, [0, 0, 0]), (0.4, [120, 0, 0]), (0.8, [240, 0, 0]), (1.2, [360, 0, 0]), (1.6, [120, 0, 0]),
            (2.0, [240, 0, 0]), (2.4, [360, 0, 0]), (2.8, [120, 0, 0]), (3.2, [240, 0, 0]), (3.6, [360, 0, 0])]
    curves = [
        curve("Machine/Chuck", "rotation", spin),
        curve("Machine/Cutter", "position", strike_keys([0.95, ITEM_Y, 0], [1.1, ITEM_Y, 0], [0.62, ITEM_Y, 0])),
    ]
    return parts, curves


def machine_laser(p, accent):
    parts = [
        part("Gantry_L", "box", p["frame"], [0.2, 2.8, 0.2], pos=[-0.9, 1.4, 0]),
        part("Gantry_R", "box", p["frame"], [0.2, 2.8, 0.2], pos=[0.9, 1.4, 0]),
        part("Gantry_T", "box", p["frame"], [2.0, 0.2, 0.3], pos=[0, 2.85, 0]),
        node("Emitter", pos=[-0.5, 2.6, 0], children=[
            part("Housing", "cylinder", p["metal"], [0.35, 0.4, 0.35]),
            part("Lens", "cone", accent, [0.3, 0.3, 0.3], pos=[0, -0.3, 0], rot=[180, 0, 0]),
            node("Beam", pos=[0, -0.45, 0], scale=[1, 0.01, 1],
                 children=[part("Ray", "cylinder", accent, [0.08, 1.0, 0.08], pos=[0, -0.5, 0])]),
        ]),
    ]
    beam_len = 2.6 - 0.45 - ITEM_TOP
    curves = [
        curve("Machine/Emitter", "position", [(0.0, [-0.5, 2.6, 0]), (WINDUP, [0.5, 2.6, 0]), (HIT_TIME, [0, 2.6, 0]),
                                              (END_TIME, [-0.5, 2.6, 0])]),
        curve("Machine/Emitter/Beam", "scale", [(0.0, [1, 0.01, 1]), (HIT_TIME - 0.1, [1, 0.01, 1]),
                                                 (HIT_TIME, [1, beam_len, 1]), (HIT_TIME + 0.3, [1, beam_len, 1]),
                                                 (END_TIME, [1, 0.01, 1])]),
    ]
    return parts, curves


def machine_crystal(p, accent):
    orbs = []
    for i in range(3):
        a = math.radians(120 * i)
        orbs.append(part("Orb_%d" % (i + 1), "sphere", accent, [0.28, 0.28, 0.28],
                         pos=[math.cos(a) * 0.9, 0, math.sin(a) * 0.9]))
    parts = [
        part("Ring", "cylinder", p["frame"], [2.0, 0.1, 2.0], pos=[0, 0.45, 0]),
        part("Pillar", "cylinder", p["metal"], [0.2, 2.2, 0.2], pos=[0, 1.1, -1.0]),
        part("Lamp", "sphere", accent, [0.4, 0.4, 0.4], pos=[0, 2.3, -1.0]),
        node("Orbit", pos=[0, ITEM_Y, 0], children=orbs),
    ]
    spin = [(0.0, [0, 0, 0]), (1.2, [0, 120, 0]), (2.4, [0, 240, 0]), (3.6, [0, 360, 0])]
    curves = [
        curve("Machine/Orbit", "rotation", spin),
        curve("Machine/Orbit", "scale", strike_keys([1, 1, 1], [1.2, 1, 1.2], [0.25, 1, 0.25])),
    ]
    return parts, curves


MACHINES = [machine_press, machine_hammer, machine_drill, machine_roller, machine_robot, machine_forge,
            machine_needle, machine_lathe, machine_laser, machine_crystal]

# Product shapes, one per floor number and world: each is a single mesh, so its dissolve
# shows it forming. They are made large enough to recognise on the conveyor and the stack.
PRODUCT_SCALE = 1.5
PRODUCT_SHAPES = {
    "toys": [("sphere", [0.5, 0.5, 0.5]), ("box", [0.48, 0.48, 0.48]), ("cylinder", [0.45, 0.5, 0.45]),
             ("capsule", [0.32, 0.6, 0.32]), ("cone", [0.5, 0.6, 0.5]), ("box", [0.7, 0.24, 0.4]),
             ("cylinder", [0.28, 0.7, 0.28]), ("cylinder", [0.6, 0.14, 0.6]), ("sphere", [0.38, 0.58, 0.38]),
             ("cone", [0.34, 0.8, 0.34])],
    "timber": [("cylinder", [0.3, 0.6, 0.3]), ("box", [0.7, 0.15, 0.35]), ("box", [0.45, 0.45, 0.45]),
               ("cylinder", [0.55, 0.25, 0.55]), ("cone", [0.45, 0.7, 0.45]), ("box", [0.25, 0.7, 0.25]),
               ("capsule", [0.3, 0.55, 0.3]), ("box", [0.6, 0.35, 0.4]), ("cylinder", [0.5, 0.5, 0.5]),
               ("sphere", [0.55, 0.45, 0.55])],
    "ice": [("sphere", [0.55, 0.55, 0.55]), ("cone", [0.35, 0.75, 0.35]), ("box", [0.5, 0.5, 0.5]),
            ("cylinder", [0.5, 0.2, 0.5]), ("capsule", [0.35, 0.65, 0.35]), ("sphere", [0.65, 0.3, 0.65]),
            ("box", [0.35, 0.65, 0.35]), ("cone", [0.55, 0.45, 0.55]), ("cylinder", [0.3, 0.7, 0.3]),
            ("sphere", [0.45, 0.7, 0.45])],
    "forge": [("box", [0.55, 0.3, 0.35]), ("cylinder", [0.45, 0.45, 0.45]), ("cone", [0.5, 0.55, 0.5]),
              ("box", [0.3, 0.65, 0.3]), ("sphere", [0.5, 0.5, 0.5]), ("cylinder", [0.6, 0.16, 0.6]),
              ("capsule", [0.3, 0.65, 0.3]), ("box", [0.65, 0.45, 0.3]), ("cone", [0.35, 0.8, 0.35]),
              ("sphere", [0.6, 0.4, 0.6])],
    "lab": [("sphere", [0.5, 0.5, 0.5]), ("capsule", [0.3, 0.7, 0.3]), ("cylinder", [0.5, 0.3, 0.5]),
            ("cone", [0.45, 0.7, 0.45]), ("box", [0.4, 0.6, 0.4]), ("sphere", [0.7, 0.35, 0.7]),
            ("cylinder", [0.25, 0.75, 0.25]), ("box", [0.55, 0.55, 0.2]), ("capsule", [0.45, 0.55, 0.45]),
            ("cone", [0.6, 0.55, 0.6])],
}


def product_shape(world, floor_num):
    shape, size = PRODUCT_SHAPES[PALETTES[world]["room"]][floor_num - 1]
    return shape, [c * PRODUCT_SCALE for c in size]


# ---------------------------------------------------------------------------------------
# Templates.

def product_template(name, world, floor_num, color):
    shape, size = product_shape(world, floor_num)
    return node(name, comps=[mesh(shape, color, size, center=[0, size[1] * 0.5 - 0.25, 0],
                                  props={"_DisappearOffset": -2}), {"type": "Product"}])


# ---------------------------------------------------------------------------------------
# The room around each machine: walls, a number sign, a lamp, a conveyor carrying goods to
# the stack, a worker or two, and the world's own props.

def number_sign(num, p, pos):
    """A dark display on the back wall with the floor's number lit on it (a world label)."""
    text = str(num)
    plate = "#23232f"
    lit = readable(p["accent"], plate, 3.0)
    width = 0.55 * len(text) + 0.45
    return node("Sign", pos=pos, children=[
        part("Plate", "box", plate, [width, 1.0, 0.06]),
        node("Number", pos=[0, 0, 0.05], comps=[{"type": "Text", "text": text, "fontSize": 40, "color": lit},
                                                 {"type": "WorldLabel", "height": 0.62}]),
    ])


def conveyor(p, color):
    """A belt from the machine to the stack with three goods riding it through the cycle."""
    belt = shade(p["metal"], 0.45)
    y = 0.62
    kids = [part("Belt", "box", belt, [3.0, 0.1, 0.7], pos=[0, 0, 0]),
            part("Rail", "box", p["metal"], [3.0, y - 0.2, 0.06], pos=[0, -(y - 0.2) / 2 + 0.08, 0.38])]
    curves = []
    for i in range(3):
        kids.append(part("Goods_%d" % (i + 1), "box", color, [0.3, 0.24, 0.3], pos=[0, 0.17, 0]))
        # Each good moves steadily from the machine end to the stack end, a third of a cycle apart.
        x0, x1 = -1.35, 1.35
        phase = i / 3.0
        wrap_t = (1.0 - phase) * END_TIME
        def at(t):
            f = (t / END_TIME + phase) % 1.0
            return [x0 + (x1 - x0) * f, 0.17, 0]
        keys = [(0.0, at(0.0))]
        if 0.0 < wrap_t < END_TIME:
            keys.append((wrap_t - 0.01, [x1, 0.17, 0]))
            keys.append((wrap_t, [x0, 0.17, 0]))
        keys.append((END_TIME, [x0 + (x1 - x0) * phase, 0.17, 0]))
        curves.append(curve("Conveyor/Goods_%d" % (i + 1), "position", keys))
    return node("Conveyor", pos=[0.95, y, 0.55], children=kids), curves


def worker(name, p, pos, yaw, tint, busy):
    """A little worker in overalls and a hard hat; `busy` hammers, the other lifts."""
    skin = "#f1c27d"
    kids = [
        part("Legs", "box", shade(tint, 0.6), [0.36, 0.4, 0.18], pos=[0, 0.2, 0]),
        part("Body", "box", tint, [0.42, 0.48, 0.26], pos=[0, 0.66, 0]),
        part("Head", "sphere", skin, [0.3, 0.3, 0.3], pos=[0, 1.06, 0]),
        part("Hat", "sphere", p["accent"], [0.34, 0.18, 0.34], pos=[0, 1.18, 0]),
        node("ArmPivot", pos=[0.26, 0.84, 0], children=[
            part("Arm", "box", tint, [0.12, 0.4, 0.12], pos=[0, -0.18, 0]),
            part("Tool", "box", p["metal"], [0.1, 0.1, 0.32], pos=[0, -0.38, 0.12]),
        ]),
    ]
    path = "%s/ArmPivot" % name
    if busy:
        arm = [(0.0, [0, 0, 0]), (WINDUP, [-70, 0, 0]), (HIT_TIME, [30, 0, 0]), (HIT_TIME + 0.2, [20, 0, 0]),
               (END_TIME, [0, 0, 0])]
        bob = [(0.0, [0, 0, 0]), (HIT_TIME, [0, -0.05, 0]), (END_TIME, [0, 0, 0])]
    else:
        arm = [(0.0, [-20, 0, 0]), (END_TIME / 2, [-120, 0, 0]), (END_TIME, [-20, 0, 0])]
        bob = [(0.0, [0, 0, 0]), (END_TIME / 2, [0, 0.06, 0]), (END_TIME, [0, 0, 0])]
    curves = [curve(path, "rotation", arm),
              curve(name + "/Body", "position", [(t, [v[0], 0.66 + v[1], v[2]]) for t, v in bob])]
    return node(name, pos=pos, rot=[0, yaw, 0], children=kids), curves


def room_decor(p, world, floor_num):
    """What the world puts in its rooms, so each reads differently from the others."""
    kind = p["room"]
    back = -TOWER_D / 2 + 0.22  # just in front of the back wall
    out = []
    if kind == "toys":
        for i, x in enumerate([-3.1, -2.75, -2.95]):
            out.append(part("Block_%d" % (i + 1), "box", p["products"][(floor_num + i) % 10], [0.34, 0.34, 0.34],
                            pos=[x, 0.42 + (0.34 if i == 2 else 0), 1.4 - (0.36 if i == 1 else 0)], rot=[0, 15 * i, 0]))
        for i in range(2):
            out.append(part("Stripe_%d" % (i + 1), "box", shade(p["wall"], 0.9), [0.5, 2.6, 0.02],
                            pos=[-2.4 + i * 4.8, 1.6, back]))
    elif kind == "timber":
        for i in range(3):
            out.append(part("Log_%d" % (i + 1), "cylinder", "#8b5a2b", [0.3, 1.1, 0.3],
                            pos=[-3.0, 0.42 + (0.28 if i == 2 else 0), 1.2 + (i % 2) * 0.32 - (0.16 if i == 2 else 0)],
                            rot=[90, 0, 0]))
        out.append(part("Batten", "box", shade(p["wall"], 0.8), [TOWER_W, 0.14, 0.03], pos=[0, 1.5, back]))
    elif kind == "ice":
        for i in range(3):
            out.append(part("Icicle_%d" % (i + 1), "cone", "#e8f7ff", [0.18, 0.45 + 0.1 * i, 0.18],
                            pos=[-2.8 + i * 2.7, FLOOR_H - 0.3, 1.7], rot=[180, 0, 0]))
        out.append(part("Crate", "box", "#bfe3f5", [0.6, 0.5, 0.6], pos=[-2.95, 0.5, 1.3], rot=[0, 20, 0]))
    elif kind == "forge":
        out.append(part("Pipe", "cylinder", "#ff8a3d", [0.16, TOWER_W, 0.16], pos=[0, FLOOR_H - 0.35, back + 0.12],
                        rot=[0, 0, 90]))
        for i in range(2):
            out.append(part("Brick_%d" % (i + 1), "box", shade(p["wall"], 0.8 + 0.05 * i), [1.4, 0.36, 0.03],
                            pos=[-2.4 + i * 3.2, 0.8 + i * 0.9, back]))
        out.append(part("Coals", "sphere", "#ff5400", [0.5, 0.22, 0.5], pos=[-2.95, 0.36, 1.3]))
    else:
        out.append(part("Screen", "box", "#1de9b6", [1.1, 0.6, 0.04], pos=[-1.6, 2.1, back + 0.02]))
        out.append(part("Screen2", "box", "#40c4ff", [0.6, 0.4, 0.04], pos=[-0.5, 2.25, back + 0.02]))
        out.append(part("Porthole", "cylinder", "#101030", [0.7, 0.05, 0.7], pos=[-3.0, 1.7, back + 0.02], rot=[90, 0, 0]))
        out.append(part("Antenna", "cylinder", p["metal"], [0.05, 0.8, 0.05], pos=[-3.0, 0.65, 1.3],
                        children=[part("Tip", "sphere", p["accent"], [0.14, 0.14, 0.14], pos=[0, 0.45, 0])]))
    return out


def pickup_x(floor_num):
    return -3.0 + (floor_num - 1) * (6.0 / 9.0)


def floor_template(name, world, floor_num, product_name):
    base = PALETTES[world]
    color = base["products"][floor_num - 1]
    wall = base["wall"] if floor_num % 2 else base["wall2"]
    # Machines stand out from the floor and the wall in every world.
    p = dict(base)
    p["frame"] = readable(readable(base["frame"], base["slab"]), wall)
    p["metal"] = readable(readable(base["metal"], base["slab"]), wall)
    accent = readable(shade(color, 0.85), base["slab"])
    machine_parts, curves = MACHINES[floor_num - 1](p, accent)
    item_y = ITEM_Y
    curves.append(curve("Machine/Item", "scale", [(0.0, [1, 1, 1]), (HIT_TIME, [1, 1, 1]),
                                                   (HIT_TIME + 0.1, [1.18, 0.78, 1.18]), (HIT_TIME + 0.35, [1, 1, 1])]))
    machine = node("Machine", pos=[-1.3, 0.25, 0.1], children=[
        part("Base", "box", p["frame"], [1.7, 0.4, 1.4], pos=[0, 0.2, 0]),
        part("Anvil", "box", shade(p["metal"], 0.85), [0.9, 0.3, 0.9], pos=[0, 0.55, 0]),
    ] + machine_parts + [
        node("Item", pos=[0, item_y, 0], template=PROJECT + "/Floor/" + product_name),
    ])
    belt, belt_curves = conveyor(p, color)
    curves += belt_curves
    tint = base["trim"]
    w1, w1_curves = worker("Worker_1", p, [-2.55, 0.25, 0.9], 90, tint, True)
    curves += w1_curves
    workers = [w1]
    if floor_num % 2 == 0:
        w2, w2_curves = worker("Worker_2", p, [2.9, 0.25, 1.45], -120, shade(tint, 1.3), False)
        workers.append(w2)
        curves += w2_curves
    # The lamp swings a little: light in the room moves.
    curves.append(curve("Lamp", "rotation", [(0.0, [0, 0, -4]), (END_TIME / 2, [0, 0, 4]), (END_TIME, [0, 0, -4])]))
    equip_world_y = -(floor_num - 1) * FLOOR_H
    back = -TOWER_D / 2 + 0.1
    children = [
        part("Slab", "box", base["slab"], [TOWER_W, 0.25, TOWER_D], pos=[0, 0.125, 0]),
        part("Mat", "box", shade(base["slab"], 1.25), [TOWER_W - 0.6, 0.02, TOWER_D - 1.0], pos=[0, 0.26, -0.2]),
        part("Trim", "box", base["trim"], [TOWER_W + 0.1, 0.14, 0.14], pos=[0, 0.25, TOWER_D / 2]),
        part("BackWall", "box", wall, [TOWER_W, FLOOR_H - 0.25, 0.2], pos=[0, 0.25 + (FLOOR_H - 0.25) / 2, back]),
        # Light and shade on the wall: a dark skirting, a lighter band under the ceiling.
        part("Skirting", "box", shade(wall, 0.7), [TOWER_W, 0.3, 0.04], pos=[0, 0.4, back + 0.12]),
        part("TopBand", "box", shade(wall, 1.12), [TOWER_W, 0.25, 0.04], pos=[0, FLOOR_H - 0.2, back + 0.12]),
        part("SideWall", "box", shade(wall, 0.82), [0.15, FLOOR_H - 0.25, 1.6],
             pos=[-TOWER_W / 2 + 0.08, 0.25 + (FLOOR_H - 0.25) / 2, back + 0.8]),
        number_sign(floor_num, p, [2.05, 1.95, back + 0.16]),
        node("Lamp", pos=[-0.2, FLOOR_H - 0.06, 0.9], children=[
            part("Shade", "cone", shade(base["accent"], 0.8), [0.7, 0.35, 0.7], pos=[0, -0.42, 0]),
            part("Bulb", "sphere", "#fff6c8", [0.3, 0.3, 0.3], pos=[0, -0.58, 0]),
        ]),
        part("Shelf", "box", shade(base["slab"], 1.2), [1.2, 0.12, 1.0], pos=[2.8, 0.31, 0.6]),
        belt,
        machine,
        node("ProductBorn", pos=[-1.3, 0.25 + item_y, 0.1]),
        node("ProductMid", pos=[1.2, 1.9, 0.5]),
        node("ProductStack", pos=[2.8, 0.62, 0.6]),
        node("HeroEquip", pos=[pickup_x(floor_num), equip_world_y, 2.9], children=[
            part("Pad", "cylinder", color, [0.8, 0.06, 0.8], pos=[0, 0.03, 0]),
        ]),
        node("Hint", pos=[3.1, 2.6, 1.6], active=False, children=[
            part("Arrow", "cone", "#3ddc84", [0.4, 0.45, 0.4], pos=[0, 0.2, 0]),
            part("Stem", "box", "#3ddc84", [0.16, 0.3, 0.16], pos=[0, -0.15, 0]),
        ]),
        node("Finger", pos=[0, 2.3, 2.2], active=False, children=[
            part("Tip", "capsule", "#ffffff", [0.25, 0.7, 0.25], rot=[0, 0, 20]),
        ]),
        # The floor panel stands on the floor: its anchor is the floor's top front edge.
        node("Panel", pos=[0, FLOOR_H + 0.05, 2.0], active=False),
    ] + workers + room_decor(p, world, floor_num)
    floor_comp = {
        "type": "Floor",
        "mProductMat": "Machine/Item",
        "mFloorArtView": "Panel",
        "mHintUpgrade": "Hint",
        "mHeroEquip": "HeroEquip",
        "mProductBorn": "ProductBorn",
        "mProductStack": "ProductStack",
        "mProductMid": "ProductMid",
        "mGOFinger": "Finger",
        "mHitTime": HIT_TIME,
        "mAnimEndTime": END_TIME,
    }
    collider = {"type": "BoxCollider", "center": [0, FLOOR_H / 2, 0], "size": [TOWER_W, FLOOR_H, TOWER_D]}
    anim = {"type": "Animation", "clip": "work",
            "clips": [{"name": "work", "length": END_TIME, "wrap": "loop", "curves": curves}]}
    return node(name, layer=7, comps=[floor_comp, collider, anim], children=children)


def props_for(p, world):
    """Scenery behind and beside the tower, in the world's own style."""
    kind = p["prop"]
    out = []
    spots = [(-9, -8), (-6, -12), (8, -9), (11, -13), (-12, -4), (13, -3)]
    for i, (x, z) in enumerate(spots):
        h = 2.5 + (i % 3)
        if kind == "lollipop":
            out.append(node("Prop_%d" % (i + 1), pos=[x, 0, z], children=[
                part("Stick", "cylinder", "#ffffff", [0.25, h, 0.25], pos=[0, h / 2, 0]),
                part("Candy", "sphere", p["products"][i], [1.8, 1.8, 0.5], pos=[0, h + 0.8, 0]),
            ]))
        elif kind == "pine":
            out.append(node("Prop_%d" % (i + 1), pos=[x, 0, z], children=[
                part("Trunk", "cylinder", "#6b4226", [0.4, 1.2, 0.4], pos=[0, 0.6, 0]),
                part("Crown", "cone", shade(p["trim"], 0.9 + 0.05 * i), [2.2, h + 1.5, 2.2], pos=[0, 1.2 + (h + 1.5) / 2, 0]),
            ]))
        elif kind == "icespike":
            out.append(node("Prop_%d" % (i + 1), pos=[x, 0, z], children=[
                part("Spike", "cone", shade(p["accent"], 1.2 + 0.05 * i), [1.2, h + 2, 1.2], pos=[0, (h + 2) / 2, 0]),
                part("Drift", "sphere", "#ffffff", [2.4, 0.8, 2.0], pos=[0, 0.1, 0]),
            ]))
        elif kind == "volcano":
            out.append(node("Prop_%d" % (i + 1), pos=[x, 0, z], children=[
                part("Rock", "cone", shade(p["ground"], 0.8), [2.5, h, 2.5], pos=[0, h / 2, 0]),
                part("Ember", "sphere", p["trim"], [0.5, 0.5, 0.5], pos=[0, h + 0.1, 0]),
            ]))
        else:
            out.append(node("Prop_%d" % (i + 1), pos=[x, h * 3, z - 6], children=[
                part("Planet", "sphere", p["products"][i], [1.5 + i * 0.3] * 3),
            ]))
    if kind == "volcano":
        out.append(node("Volcano", pos=[0, 0, -22], children=[
            part("Cone", "cone", shade(p["ground"], 0.7), [30, 26, 30], pos=[0, 13, 0]),
            part("Crater", "sphere", "#ff5400", [5, 2, 5], pos=[0, 26, 0]),
        ]))
    if kind == "planet":
        out.append(part("Moon", "sphere", "#e0e0ff", [6, 6, 6], pos=[-10, 40, -25]))
    return out


def roof_topper(p, top):
    """The tower's crown, in the world's own shape."""
    kind = p["room"]
    if kind == "toys":
        kids = [part("Awning_%d" % (i + 1), "box", p["products"][(i * 3) % 10], [TOWER_W / 6 + 0.02, 0.5, 0.6],
                     pos=[-TOWER_W / 2 + TOWER_W / 12 + i * TOWER_W / 6, top + 0.05, TOWER_D / 2 + 0.3], rot=[25, 0, 0])
                for i in range(6)]
        kids.append(part("Ball", "sphere", p["accent"], [1.6, 1.6, 1.6], pos=[-1.2, top + 1.2, -0.6]))
    elif kind == "timber":
        kids = [part("Gable_L", "box", p["frame"], [4.4, 0.3, TOWER_D + 1.0], pos=[-1.6, top + 1.2, 0], rot=[0, 0, 28]),
                part("Gable_R", "box", p["frame"], [4.4, 0.3, TOWER_D + 1.0], pos=[1.6, top + 1.2, 0], rot=[0, 0, -28]),
                part("SawBlade", "cylinder", p["metal"], [1.2, 0.1, 1.2], pos=[0, top + 1.1, TOWER_D / 2 + 0.6],
                     rot=[90, 0, 0])]
    elif kind == "ice":
        kids = [part("Dome", "sphere", "#e8f7ff", [4.5, 3.0, 3.6], pos=[0, top + 0.4, 0])]
        kids += [part("Icicle_%d" % (i + 1), "cone", "#ffffff", [0.3, 0.9, 0.3],
                      pos=[-3.2 + i * 1.6, top - 0.45, TOWER_D / 2 + 0.45], rot=[180, 0, 0]) for i in range(5)]
    elif kind == "forge":
        kids = []
        for i, x in enumerate([-2.4, 2.2]):
            kids.append(part("Stack_%d" % (i + 1), "cylinder", shade(p["frame"], 0.7), [0.9, 4.0, 0.9],
                             pos=[x, top + 2.0, -0.8]))
            kids.append(part("Glow_%d" % (i + 1), "sphere", p["accent"], [0.8, 0.5, 0.8], pos=[x, top + 4.1, -0.8]))
    else:
        kids = [part("Dish", "cylinder", p["metal"], [2.2, 0.2, 2.2], pos=[1.5, top + 1.4, 0], rot=[40, 0, 20]),
                part("Mast", "cylinder", p["metal"], [0.15, 1.4, 0.15], pos=[1.5, top + 0.7, 0]),
                part("Beacon", "sphere", p["accent"], [0.5, 0.5, 0.5], pos=[-2.0, top + 2.4, 0]),
                part("Spire", "cone", p["trim"], [0.5, 2.0, 0.5], pos=[-2.0, top + 1.2, 0])]
    return node("Crown", children=kids)


def factory_template(name, world):
    p = PALETTES[world]
    slots = [node("Floor (%d)" % n, pos=[0, (n - 1) * FLOOR_H, 0]) for n in range(1, 11)]
    top = 10 * FLOOR_H

    # Battle ground, shifted sideways with depth so it stays centred in the picture.
    def front(x, z, y=0.0):
        return [x + z * SHIFT, y, z]

    battle_points = []
    for i in range(6):
        a = math.radians(-50 + 20 * i)
        x, z = math.sin(a) * 3.0, 12.5 - math.cos(a) * 2.4
        battle_points.append(node("BattlePoint (%d)" % (i + 1), pos=front(x, z)))

    frame = p["frame"]
    tower = node("Tower", children=[
        part("Plinth", "box", shade(p["slab"], 0.8), [TOWER_W + 0.8, 0.3, TOWER_D + 0.8], pos=[0, -0.15, 0]),
        part("Pillar_L", "box", frame, [0.35, top + 0.4, 0.35], pos=[-TOWER_W / 2 - 0.15, top / 2, TOWER_D / 2 - 0.1]),
        part("Pillar_R", "box", frame, [0.35, top + 0.4, 0.35], pos=[TOWER_W / 2 + 0.15, top / 2, TOWER_D / 2 - 0.1]),
        part("Pillar_BL", "box", frame, [0.35, top + 0.4, 0.35], pos=[-TOWER_W / 2 - 0.15, top / 2, -TOWER_D / 2 + 0.1]),
        part("Pillar_BR", "box", frame, [0.35, top + 0.4, 0.35], pos=[TOWER_W / 2 + 0.15, top / 2, -TOWER_D / 2 + 0.1]),
        part("Roof", "box", frame, [TOWER_W + 1.0, 0.4, TOWER_D + 1.0], pos=[0, top + 0.2, 0]),
        part("Chimney", "cylinder", shade(frame, 0.8), [0.7, 2.0, 0.7], pos=[-2.2, top + 1.4, -0.8]),
        part("Flag", "box", p["accent"], [1.0, 0.6, 0.05], pos=[2.6, top + 1.6, 0]),
        part("FlagPole", "cylinder", p["metal"], [0.08, 1.8, 0.08], pos=[2.05, top + 1.3, 0]),
        roof_topper(p, top + 0.4),
    ])
    boss_pos = front(0, 12.5)
    children = [
        node("Floors", children=slots),
        tower,
        node("Heroes", pos=[0.3, 0, 3.4]),
        node("UnlockPanel", pos=[0, 1.5, 2.4]),
        node("UpgradeFacPos", pos=[0, top + 1.0, 2.4]),
        node("BattlePoints", children=battle_points),
        node("BossBorn", pos=boss_pos),
        node("BossUltLine", pos=front(0, 9.8)),
        # The chest (layer 8, hidden until a boss falls) is its own template.
        node("Treasure", pos=front(3.0, 11.5), template="Stackworks/Other/Treasure"),
        node("Ground", comps=[
            mesh("plane", p["ground"], [80, 1, 80], center=[0, 0, 10]),
            {"type": "NavSurface", "walkables": [{"center": r3([2.0, 0, 9.2]), "size": [20, 0.2, 14]}],
             "agentRadius": 0.3},
        ], children=[
            part("Path", "box", shade(p["ground"], 0.9), [4.0, 0.02, 8.0], pos=front(0, 8.0, 0.01), rot=[0, -15, 0]),
            part("Arena", "cylinder", shade(p["ground"], 0.85), [8.5, 0.03, 6.5], pos=front(0, 12.0, 0.01)),
        ]),
        # The sky is the camera's clear colour; only scenery stands behind the tower.
        node("Backdrop", children=props_for(p, world)),
    ]
    comp = {
        "type": "Factory",
        "mFloors": "Floors",
        "mAllHeroes": "Heroes",
        "mFactoryUnlockArtView": "UnlockPanel",
        "mUpgradeFacPos": "UpgradeFacPos",
        "mHeroBattlePoints": "BattlePoints",
        "mBossBorn": "BossBorn",
        "mBossUltLine": "BossUltLine",
        "mTreasure": "Treasure",
        "mBackGroundTex": "",
        "mBackGroundColor": p["sky"],
    }
    return node(name, comps=[comp], children=children)


def number_template(name, kind):
    """Floating numbers are built ten times too large: the factory scales them down by 0.1+.
    The amount is real text ("+20", "-1.2K") drawn over the world, with a small shape under it
    that reads as coins, a heal or a hit."""
    if kind == "coin":
        body = [part("Coin", "cylinder", "#ffd23f", [3.2, 0.6, 3.2], rot=[90, 0, 0]),
                part("Mark", "box", "#e0a800", [0.8, 1.8, 0.2], pos=[0, 0, -0.35])]
        color = "#ffd23f"
    elif kind == "heal":
        body = [part("Bar_V", "box", "#3ddc84", [1.0, 3.2, 0.5]),
                part("Bar_H", "box", "#3ddc84", [3.2, 1.0, 0.5])]
        color = "#5dff9a"
    else:
        body = [part("Burst", "box", "#ff4d4d", [2.4, 2.4, 0.5], rot=[0, 0, 45]),
                part("Core", "box", "#ffd23f", [1.5, 1.5, 0.6])]
        color = "#ff5a4e"
    label = node("Text (TMP)", pos=[0, 4.2, 0], comps=[{"type": "Text", "text": "", "fontSize": 36, "color": color},
                                                       {"type": "WorldLabel", "height": 5.5}])
    proxy = {"type": "FxEarnProxy", "mPreStr": "+" if kind == "coin" else ""}
    return node(name, comps=[proxy, {"type": "FloatUp", "mSpeed": 0.6}], children=body + [label])


# ---------------------------------------------------------------------------------------
# Output: two-space indentation, short number lists on one line.

def no_objects(value):
    if isinstance(value, dict):
        return False
    if isinstance(value, list):
        return all(no_objects(v) for v in value)
    return True


def dump(value, indent=0):
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ["%s  %s: %s" % (pad, json.dumps(k), dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        flat = json.dumps(value)
        if no_objects(value) and len(flat) <= 100:
            return flat
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


CHECK = "--check" in sys.argv[1:]
DRIFTED = []


def write(rel, tree):
    path = os.path.join(ASSETS, rel + ".json")
    text = dump(tree) + "\n"
    if CHECK:
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            DRIFTED.append(os.path.relpath(path, ROOT))
        return path
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def read_table(rel):
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = lines[1].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[2:] if line.strip()]


def main():
    factories = read_table("Refdata/Factory.txt")
    floors = read_table("Refdata/Floor.txt")
    count = 0
    for fac in factories:
        world = int(fac["Index"])
        if world not in PALETTES:
            sys.exit("no palette for factory %d" % world)
        write("Factory/" + fac["PrefabName"], factory_template(fac["PrefabName"], world))
        count += 1
    for row in floors:
        world, num = int(row["Factory"]), int(row["FloorNum"])
        color = PALETTES[world]["products"][num - 1]
        write("Floor/" + row["UIPrefab"], product_template(row["UIPrefab"], world, num, color))
        write("Floor/" + row["Prefab"], floor_template(row["Prefab"], world, num, row["UIPrefab"]))
        count += 2
    write("Particle/CoinFlyTxt", number_template("CoinFlyTxt", "coin"))
    write("Other/HealFlyTxt", number_template("HealFlyTxt", "heal"))
    write("Other/DamageFlyTxt", number_template("DamageFlyTxt", "damage"))
    if CHECK:
        if DRIFTED:
            print("world templates differ from scripts/gen-world-templates.py; run it and commit the output:")
            for path in DRIFTED:
                print("  " + path)
            sys.exit(1)
        print("%d templates match their generator" % (count + 3))
        return
    print("wrote %d templates" % (count + 3))


if __name__ == "__main__":
    main()
