#!/usr/bin/env python3
"""Turns a JSON run of ragmire-bench into one table of the game's speed figures against their limits.

Each row reads one or two benchmarks of the run: a counter, the time of an iteration, or a ratio or
difference of those. A row whose benchmarks were not in the run (a filtered run) says so.
Usage: figures.py RUN.json [RUN.json...], where later runs add the benchmarks that earlier ones lack.
"""

import json
import sys

MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


class Run:
    def __init__(self, paths):
        # Repetitions would add aggregates; the first entry of a name is its measurement.
        self.entries = {}
        for path in paths:
            with open(path, encoding="utf-8") as file:
                for entry in json.load(file)["benchmarks"]:
                    if entry.get("run_type", "iteration") == "iteration":
                        self.entries.setdefault(entry["name"], entry)

    def get(self, name):
        if name not in self.entries:
            raise KeyError(name)
        return self.entries[name]

    def matching(self, prefix):
        found = [entry for name, entry in self.entries.items() if name.startswith(prefix)]
        if not found:
            raise KeyError(prefix)
        return found


def time_ms(name):
    """Real time of one iteration (the manual time where a benchmark sets it), in milliseconds."""
    return lambda run: run.get(name)["real_time"] * MS[run.get(name)["time_unit"]]


def time_ns(name):
    return lambda run: time_ms(name)(run) * 1e6


def counter(name, key):
    return lambda run: run.get(name)[key]


def ratio(top, bottom):
    return lambda run: top(run) / bottom(run)


def added(top, bottom):
    return lambda run: top(run) - bottom(run)


def total(*parts):
    return lambda run: sum(part(run) for part in parts)


def worst_of(prefix, key):
    """The highest counter among the benchmarks whose names start with the prefix, and whose it is."""

    def read(run):
        entry = max(run.matching(prefix), key=lambda entry: entry[key])
        return entry[key], entry["name"][len(prefix) :].split("/")[0]

    return read


def minutes(entry):
    ordinals = sorted(int(key[6:-3]) for key in entry if key.startswith("minute") and key.endswith("_ms"))
    return [entry[f"minute{minute}_ms"] for minute in ordinals]


def mean_minute(name):
    """The mean frame over all the minutes."""
    return lambda run: sum(minutes(run.get(name))) / len(minutes(run.get(name)))


def worst_minute(name):
    """The dearest of the later minutes against the first."""

    def read(run):
        first, *later = minutes(run.get(name))
        return max(later) / first

    return read


FRAME_AT_60_HZ = 1000 / 60
CROWD = "StandingCrowd/{}/iterations:8/manual_time"
FIRING = "FireIntoACrowd/"
BRAWL = "AutoAttackBrawl/0/iterations:1/manual_time"
MIXED = "MixedSceneDrawCalls/iterations:60"

# (area, figure, value, unit, limit, met when the value is at or below the limit; else at or above)
ROWS = [
    ("engine", "Engine ragdolls against the yardstick, standing", counter("Ragdolls/standing/iterations:400/manual_time", "ratio"), "x", 1.4, True),
    ("engine", "Engine ragdolls against the yardstick, in a pile", counter("Ragdolls/pile/iterations:400/manual_time", "ratio"), "x", 1.4, True),
    ("engine", "10,000 moving sprites, draw calls", counter("SubmitSprites", "draw_calls"), "calls", 10, True),
    ("engine", "10,000 moving sprites, submitted", time_ms("SubmitSprites"), "ms", 1.5, True),
    ("engine", "A message to an object of ten components", time_ns("MessageToTenComponents/10"), "ns", 50, True),
    ("props", "1,000 props at rest, drawing aside", time_ms("ThousandPropsAtRest"), "ms", 1, True),
    ("props", "1,000 props at rest, draw calls", counter("ThousandPropsAtRest", "draw_calls"), "calls", 20, True),
    ("props", "300 props falling into a pile, against the solver", counter("PropsFallingIntoAPile/iterations:1", "ratio"), "x", 2, True),
    ("props", "From the start to the menu", time_ms("StartToMenu/iterations:1/process_time/real_time"), "ms", 1000, True),
    ("props", "From the click to the map", time_ms("ClickToMap/iterations:1/process_time/real_time"), "ms", 1000, True),
    ("catalog", "Open interface with 400 catalog entries, drawing aside", time_ms("CatalogOpen"), "ms", 1, True),
    ("catalog", "A keystroke in the search field", time_ms("CatalogSearch"), "ms", FRAME_AT_60_HZ, True),
    ("catalog", "Copying and pasting 200 props", time_ms("CopyAndPasteProps/200/iterations:5"), "ms", 100, True),
    ("catalog", "Copying and pasting 2,000 props, against 200", ratio(time_ms("CopyAndPasteProps/2000/iterations:5"), time_ms("CopyAndPasteProps/200/iterations:5")), "x", 12, True),
    ("humans", "A second of 100 standing humans, against the yardstick", counter(CROWD.format(100), "ratio"), "x", 4, True),
    ("humans", "Cost per human at 400, against that at 50", ratio(counter(CROWD.format(400), "ms_per_human"), counter(CROWD.format(50), "ms_per_human")), "x", 1.3, True),
    ("humans", "100 wounded humans, draw calls", counter("WoundedCrowd/iterations:120", "draw_calls"), "calls", 30, True),
    ("humans", "100 wounded humans, memory held", counter("WoundedCrowd/iterations:120", "resident_mb"), "MB", 300, True),
    ("humans", "Spawning a human", time_ms("SpawnAHuman/iterations:200"), "ms", 2, True),
    ("wires, saves", "500 ropes, draw calls", counter("FiveHundredRopes", "rope_draw_calls"), "calls", 5, True),
    ("wires, saves", "500 ropes, outside the solver", counter("FiveHundredRopes", "rope_ms"), "ms", 1, True),
    ("wires, saves", "Saving 20 humans and 200 props", time_ms("SaveALargeContraption/iterations:5"), "ms", 500, True),
    ("wires, saves", "Loading 20 humans and 200 props", time_ms("LoadALargeContraption/iterations:5"), "ms", 500, True),
    ("firearms", "Ten rifles and 50 grenades in 30 humans, mean frame", time_ms("GrenadesInACrowd/iterations:3/manual_time"), "ms", 8, True),
    ("firearms", "Ten rifles and 50 grenades in 30 humans, worst frame", counter("GrenadesInACrowd/iterations:3/manual_time", "worst_ms"), "ms", 50, True),
    ("firearms", "Steady fire, tenth minute against the first", ratio(counter("TenMinutesOfFire/iterations:1", "tenth_frame_ms"), counter("TenMinutesOfFire/iterations:1", "first_frame_ms")), "x", 1.1, True),
    ("environment", "300 floating props, against the solver", counter("PropsFloatingAtSea/iterations:1", "ratio"), "x", 3, True),
    ("environment", "Thermal vision, added to a frame", added(time_ms("FramesWithThermalVision/1"), time_ms("FramesWithThermalVision/0")), "ms", 2, True),
    ("environment", "100 burning objects, added to a frame", added(time_ms("BurningObjects/1"), time_ms("BurningObjects/0")), "ms", 2, True),
    ("environment", "Lit map in the rain, 20 humans, software renderer", counter("LitHallInTheRain/1/real_time", "fps"), "fps", 30, False),
    ("fighting", "40 humans on Auto Attack, half armed, mean frame", mean_minute(BRAWL), "ms", 8, True),
    ("fighting", "40 humans on Auto Attack, dearest minute against the first", worst_minute(BRAWL), "x", 1.1, True),
    ("logic", "500 gates and lamps at 32 Hz, drawing aside", total(counter("FiveHundredGatesAndLampsAt32Hz", "rest_ms"), counter("FiveHundredGatesAndLampsAt32Hz", "signals_ms")), "ms", 2, True),
    ("logic", "Feedback loop at the signal limit, memory grown in 5 s", counter("FeedbackLoopAtTheSignalLimit", "grew_mb_5s_to_10s"), "MB", 1, True),
    ("vehicles", "20 cars and 10 magnets among 300 props, against the solver", counter("CarsAndMagnetsAmongProps/iterations:1", "ratio"), "x", 3, True),
    ("weapons", "Dearest weapon fired into 30 humans and 100 props, mean frame", worst_of(FIRING, "frame_ms"), "ms", 8, True),
    ("weapons", "Effects left a minute after firing stops, most of any weapon", worst_of(FIRING, "lingering"), "", 0, True),
    ("weapons", "Nuclear bomb among 500 bodies, worst frame", counter("NuclearBombAmongBodies/iterations:1", "worst_ms"), "ms", 100, True),
    ("whole game", "A second of 100 standing humans, against the yardstick", counter(CROWD.format(100), "ratio"), "x", 3, True),
    ("whole game", "300 standing humans, frame", ratio(time_ms(CROWD.format(300)), lambda run: 60), "ms", FRAME_AT_60_HZ, True),
    ("whole game", "Mixed scene, frame, drawing aside", time_ms(MIXED), "ms", FRAME_AT_60_HZ, True),
    ("whole game", "Mixed scene, draw calls", counter(MIXED, "draw_calls"), "calls", 100, True),
    ("whole game", "Mixed scene, memory held", counter(MIXED, "resident_mb"), "MB", 400, True),
    ("whole game", "Full catalog, from the start to the menu", time_ms("StartToMenu/iterations:1/process_time/real_time"), "ms", 1000, True),
    ("whole game", "Full catalog, from the click to the map", time_ms("ClickToMap/iterations:1/process_time/real_time"), "ms", 1000, True),
    ("whole game", "100 room clears, memory grown", counter("HundredRoomClears/iterations:1", "growth_percent"), "%", 10, True),
    ("whole game", "20 map changes, memory grown", counter("TwentyMapChanges/iterations:1", "growth_percent"), "%", 10, True),
]


def number(value):
    if value == int(value) or abs(value) >= 100:
        return f"{value:,.0f}"
    return f"{value:.3g}" if abs(value) < 10 else f"{value:.1f}"


def main(paths):
    run = Run(paths)
    lines = []
    missed = unmeasured = 0
    for area, figure, read, unit, limit, at_most in ROWS:
        try:
            value = read(run)
        except KeyError:
            lines.append((area, figure, "not run", "", ""))
            unmeasured += 1
            continue
        which = ""
        if isinstance(value, tuple):
            value, which = value
        met = value <= limit if at_most else value >= limit
        missed += not met
        shown = f"{number(value)} {'call' if unit == 'calls' and value == 1 else unit}".strip() + (f" ({which})" if which and value else "")
        bound = ("at most " if at_most else "at least ") + f"{number(limit)} {unit}".strip()
        lines.append((area, figure, shown, bound, "yes" if met else "NO"))

    header = ("area", "figure", "measured", "limit", "met")
    widths = [max(len(line[i]) for line in [header, *lines]) for i in range(len(header))]
    for line in [header, tuple("-" * width for width in widths), *lines]:
        print("  ".join(cell.ljust(width) for cell, width in zip(line, widths)).rstrip())
    print(f"\n{len(ROWS) - missed - unmeasured} met, {missed} missed, {unmeasured} not run.")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
