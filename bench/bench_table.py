#!/usr/bin/env python3
"""The table of bench/all.sh from the results folder it fills:
   bench/bench_table.py RESULTS_DIR"""
import glob, json, os, re, sys

results = sys.argv[1]
rows = []  # figure, value, anchor, anchor value, ratio, goal


def fmt(value, unit):
    if unit == "ms" and value < 0.1:
        return f"{value * 1e3:.3f} us" if value < 0.01 else f"{value * 1e3:.1f} us"
    return f"{value:.3f} {unit}" if value < 10 else f"{value:.1f} {unit}"


def add(figure, value, unit, anchor=None, anchor_value=None, goal="", ratio_of=None):
    ratio = ""
    if anchor_value:
        r = ratio_of(value, anchor_value) if ratio_of else value / anchor_value
        ratio = f"{r:.2f}"
    rows.append((figure, fmt(value, unit), anchor or "", fmt(anchor_value, unit) if anchor_value else "",
                 ratio, goal))


# Google Benchmark figures: name -> (anchor name, goal); names not listed are
# shown on their own.
PAIRS = {
    "BM_ScanTreeIntoPlaylist": ("BM_ScanTreeFloor", "report"),
    "BM_SaveM4u10k": ("BM_SaveM4u10kFloorFsyncRename", "report"),
    "BM_LoadM4u10k": ("BM_LoadM4u10kFloor", "report"),
    "BM_LoadPlaylistIntoWindow": (None, "< 500 ms"),
    "BM_SortPlaylistWindow": (None, "< 500 ms"),
    "BM_RepaintFullWindowOfRows/100000": ("BM_RepaintFullWindowOfRows/1000", "about 1 (rows on screen only)"),
    "BM_CueStep/cue:99999": ("BM_CueStep/cue:0", "about 1"),
    "BM_WholeTick/cue:99999": ("BM_WholeTick/cue:0", "about 1"),
    "BM_PaintNewCue": ("BM_PaintSameCue", "report"),
    "BM_PaintHugeCue": ("BM_PaintNewCue", "report; a frame (16 ms) at most"),
}
SUBTITLE_FORMATS = {"0": "SubRip", "1": "SAMI", "2": "SSA", "3": "SubRip UTF-8", "4": "SAMI UTF-8",
                    "5": "SSA UTF-8"}
UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

for path in sorted(glob.glob(os.path.join(results, "*.json"))):
    program = os.path.basename(path)[:-5]
    try:
        data = json.load(open(path))
    except (OSError, ValueError):
        rows.append((program, "no result", "", "", "", ""))
        continue
    times = {}
    counters = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        name = b["name"]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") != "min":
                continue
            name = b.get("run_name", name)
        elif b.get("repetitions", 1) > 1:
            continue
        name = re.sub(r"(/iterations:\d+)?(/real_time)?$", "", name)
        times[name] = b["real_time"] * UNITS.get(b.get("time_unit", "ns"), 1e-6)
        # Memory counters ("..._kB") are figures of their own.
        for key, value in b.items():
            if key.endswith("_kB") and isinstance(value, (int, float)):
                counters[f"{name} {key[:-3]}"] = float(value)
    if program == "subtitle_load_bench":
        for arg, fmt_name in SUBTITLE_FORMATS.items():
            load, floor = times.get(f"Load/{arg}"), times.get(f"Getline/{arg}")
            if load:
                add(f"{fmt_name} load, 100,000 cues", load, "ms", "getline floor", floor, "at most 2")
                first = times.get(f"LoadIntoEmptyTrack/{arg}")
                if first:
                    add(f"{fmt_name} first load (empty track)", first, "ms", "getline floor", floor,
                        "at most 2")
                if times.get(f"Decide/{arg}"):
                    add(f"{fmt_name} encoding decision", times[f"Decide/{arg}"], "ms", "its load", load,
                        "at most 0.1")
            if times.get(f"LineReader/{arg}"):
                add(f"{fmt_name} line reader", times[f"LineReader/{arg}"], "ms", "getline floor", floor, "report")
            if times.get(f"DecodeEveryCue/{arg}"):
                add(f"{fmt_name} decode every cue", times[f"DecodeEveryCue/{arg}"], "ms", "", None, "report")
        continue
    for name, value in counters.items():
        add(f"{program}: {name}", value, "kB", "", None, "report")
    used = set()
    for name, (anchor, goal) in PAIRS.items():
        if name in times:
            add(f"{program}: {name}", times[name], "ms", anchor, times.get(anchor) if anchor else None, goal)
            used.update({name, anchor})
    for name, value in times.items():
        if name not in used:
            add(f"{program}: {name}", value, "ms", "", None, "report")

# Script figures. The known forms first; any other script is read for
# "NAME VALUE UNIT" lines, with mpv's line as the anchor.
GOALS = {"startup_first_frame": "at most 1.10", "playback_cpu": "at most 1.15",
         "playback_cpu_engine": "at most 1.15", "seek_to_picture": "at most 1.00"}
line_re = re.compile(r"^\s*(\S.*?)\s+([0-9]+(?:\.[0-9]+)?)\s*(ms|s|kB)\b")
for path in sorted(glob.glob(os.path.join(results, "*.txt"))):
    name = os.path.basename(path)[:-4]
    if os.path.exists(os.path.join(results, name + ".json")):
        continue
    text = open(path, errors="replace").read()
    if name == "startup_first_frame":
        # One block per desktop ("no window manager", "openbox"): a line per
        # player with min, median and max ms; mpv's median is the anchor.
        desktop = None
        medians = {}
        for line in text.splitlines():
            heading = re.match(r"^(\S.*?) \(\d+ runs each", line)
            if heading:
                desktop = heading[1]
                continue
            m = re.match(r"^\s+(\S+)\s+(\d+)\s+(\d+)\s+(\d+)\b", line)
            if m and desktop:
                medians.setdefault(desktop, {})[m[1]] = (float(m[2]), float(m[3]), float(m[4]))
            # Runs that gave no time show as such, never as a ratio.
            failed = re.match(r"^\s+(\S+)\s.*failed runs: (.*)$", line)
            if failed and desktop:
                rows.append((f"start-up to picture, {desktop}: {failed[1]}", "failed runs", "", "", "",
                             failed[2][:60]))
        for desktop, players in medians.items():
            mpv = players.get("mpv")
            for player, (low, median, high) in players.items():
                if player == "mpv":
                    continue
                add(f"start-up to picture, {desktop}: {player} (min {low:.0f}, max {high:.0f})", median,
                    "ms", "mpv median" if mpv else "", mpv[1] if mpv else None,
                    {"tandomo": "at most 1.10", "tandomo-sw": "at most 0.90"}.get(player, "report"))
        for m in re.finditer(r"^resident memory while playing: (\d+) kB", text, re.M):
            add("resident memory while playing", float(m[1]), "kB", "", None, "report")
        continue
    if name == "screenshot_mode_cpu":
        cpu = {m[1]: float(m[2]) for m in re.finditer(r"^\s*(bare mpv|screenshot mode off|screenshot mode on):\s+([0-9.]+)", text, re.M)}
        if "screenshot mode on" in cpu and "screenshot mode off" in cpu:
            add("screenshot mode on, CPU", cpu["screenshot mode on"], "s", "screenshot mode off",
                cpu["screenshot mode off"], "at most 1.50")
            add("screenshot mode off, CPU", cpu["screenshot mode off"], "s", "bare mpv", cpu.get("bare mpv"),
                "report")
        else:
            rows.append((name, "no figures", "", "", "", text.strip()[-40:]))
        continue
    if name == "software_drawing_cpu":
        cpu = {}
        for m in re.finditer(r"^\s+(\S+) (tandomo software|mpv gpu|mpv x11)\s+([0-9.]+) s", text, re.M):
            cpu.setdefault(m[1], {})[m[2]] = float(m[3])
        for clip, sides in cpu.items():
            ours = sides.get("tandomo software")
            if ours is None:
                continue
            add(f"software drawing CPU, {clip}", ours, "s", "mpv --vo=gpu --gpu-sw", sides.get("mpv gpu"),
                "at most 0.5")
            add(f"software drawing CPU, {clip}", ours, "s", "mpv --vo=x11", sides.get("mpv x11"), "report")
        drops = {m[1]: float(m[2]) for m in
                 re.finditer(r"^\s+dropped (tandomo software|mpv x11)\s+([0-9.]+)", text, re.M)}
        if "tandomo software" in drops:
            x11 = drops.get("mpv x11")
            rows.append(("dropped frames, 1080p H.264 on two cores", f"{drops['tandomo software']:.0f}",
                         "mpv --vo=x11", "" if x11 is None else f"{x11:.0f}", "",
                         "no more than mpv --vo=x11"))
        if not cpu and not drops:
            rows.append((name, "no figures", "", "", "", text.strip()[-40:]))
        continue
    if name == "wayland_playback_cpu":
        cpu = {}
        for m in re.finditer(r"^\s+(\S+) wayland (tandomo software|tandomo opengl|mpv gpu|mpv wlshm)\s+([0-9.]+) s",
                             text, re.M):
            cpu.setdefault(m[1], {})[m[2]] = float(m[3])
        for clip, sides in cpu.items():
            gpu = sides.get("mpv gpu")
            if "tandomo software" in sides:
                add(f"Wayland playback CPU, {clip}, software", sides["tandomo software"], "s",
                    "mpv --vo=gpu (Wayland, software GL)", gpu, "at most 0.5")
                add(f"Wayland playback CPU, {clip}, software", sides["tandomo software"], "s",
                    "mpv --vo=wlshm", sides.get("mpv wlshm"), "report")
            if "tandomo opengl" in sides:
                add(f"Wayland playback CPU, {clip}, OpenGL", sides["tandomo opengl"], "s",
                    "mpv --vo=gpu (Wayland, software GL)", gpu, "report")
        if not cpu:
            rows.append((name, "no figures", "", "", "", text.strip()[-40:]))
        continue
    if name == "memory_per_open":
        # The growth against the goal's 5 MB (the ratio), mpv's beside it.
        growth = {m[1]: float(m[2]) for m in re.finditer(r"^(tandomo|mpv) growth after the first pass (-?\d+) kB", text, re.M)}
        opens = re.search(r"over (\d+) opens", text)
        label = f"resident memory growth after the first pass, {opens[1] if opens else '?'} opens"
        if "tandomo" in growth:
            add(f"{label}: tandomo", growth["tandomo"], "kB", "goal 5 MB", 5120.0, "under 1.00")
        if "mpv" in growth:
            add(f"{label}: mpv", growth["mpv"], "kB", "", None, "report")
        if not growth:
            rows.append((name, "no figures", "", "", "", text.strip()[-40:]))
        continue
    if name == "subs_dump_vs_ffmpeg":
        for m in re.finditer(r"^(srt|smi|ssa)\s+(\d+)\s+(\d+)\s", text, re.M):
            add(f"tandomo-tool subs dump .{m[1]}", float(m[2]), "ms", "ffmpeg", float(m[3]),
                "at least 5 (anchor / figure)", ratio_of=lambda v, a: a / v if v else 0)
        continue
    figures = []
    anchor = None
    for line in text.splitlines():
        m = line_re.match(line)
        # Headings ("... of 30 s of playback:") and ratio lines are not figures.
        if not m or line.rstrip().endswith(":") or line.lstrip().startswith(("ratio", "==")):
            continue
        label, value, unit = m[1].rstrip(":"), float(m[2]), m[3]
        if label.lower().startswith("mpv") and anchor is None:
            anchor = (label, value, unit)
        else:
            figures.append((label, value, unit))
    if not figures and anchor is None:
        last = text.strip().splitlines()[-1:] or ["no output"]
        rows.append((name, "no figures", "", "", "", last[0][:40]))
        continue
    for i, (label, value, unit) in enumerate(figures):
        has_anchor = anchor is not None and anchor[2] == unit and unit != "kB"
        goal = GOALS.get(name, "report") if i == 0 and has_anchor else "report"
        add(f"{name}: {label}", value, unit, anchor[0] if has_anchor else "",
            anchor[1] if has_anchor else None, goal)

widths = [max(len(str(r[i])) for r in rows + [("figure", "value", "anchor", "anchor value", "ratio", "goal")])
          for i in range(6)]
header = ("figure", "value", "anchor", "anchor value", "ratio", "goal")
for r in [header, tuple("-" * w for w in widths)] + rows:
    print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
print(f"\nEvery program's and script's own output: {results}")
