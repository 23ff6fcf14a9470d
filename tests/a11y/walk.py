#!/usr/bin/python3
"""The accessibility walk: hb7210 as a screen reader and a keyboard user meet it.

Runs inside an X server and a D-Bus session of its own (scripts/a11y_walk.sh provides both).
Starts openbox and the program with the demonstration radio, then, over AT-SPI, opens every
window and dialog in English, switches the language to Chinese through the language dialog and
opens them all again. In each one it checks:

- every control a user reaches (focusable, or a button, box, list or field on show) has a name;
  a drop-down list is named by the label that stands for it (on Linux Qt names a drop-down list
  by its value and points to its label through a relation, which screen readers follow);
- a labelled drop-down list's shown entry reaches the screen reader as its value;
- every window has a name, a progress bar says its percentage as its value;
- Tab, pressed on the keyboard, visits every focusable control once, in the order the eye reads
  them (down, or right along a row, or on to a column further right), goes through a group box
  in one run, and keeps the focus on show.

It also reads the channel grid through the table interface (rows, column headers, what each
cell and the focused one say), and with --keys runs one task by keys alone: read, edit three
cells, copy two rows to another group, save.

Controls that may stay without a name are listed in PENDING (none now); they are counted and
reported but do not fail the walk. Waits poll for a state with a deadline; nothing sleeps for a
fixed time.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

import pyatspi
from gi.repository import Atspi, GLib

DEADLINE = 20.0
POLL = 0.05

# ---- What the walk looks for, in the two interface languages ----

# Menu items and buttons by their captions as the program shows them (access keys included;
# they are compared without them).
TEXTS = {
    "en": {
        "options": "&Option Features",
        "local": "Local &Information",
        "radio_info": "Embedded &Message",
        "read": "&Read from Radio",
        "port": "&Communication Port",
        "language": "&Language Setup",
        "about": "&About MV_3800ZETA",
        "fill": "&Fill Channels...",
        "compare": "Compare With...",
        "series": "Program Several Radios...",
        "print": "&Print",
        "close": "&Close",
        "channel_table": "Channel Information[",
        "other_language": "Chinese",
        "grid": "Channel Information",
        "cell": "Channel 1, RX Frequency",
        "rx_header": "RX Frequency",
        "group": "Band",
        "tx_header": "TX FreQuency",
    },
    "zh": {
        "options": "可选功能(&O)",
        "local": "本机信息(&I)",
        "radio_info": "嵌入信息(&M)",
        "read": "从对讲机读取数据(&R)",
        "port": "通讯端口(&C)",
        "language": "语言设置(&L)",
        "about": "关于 MV_3800ZETA&A)",
        "fill": "填充信道(&F)...",
        "compare": "与文件比较...",
        "series": "编程多台对讲机...",
        "print": "打印(&P)",
        "close": "关闭(&C)",
        "channel_table": "信道信息[",
        "other_language": None,
        "grid": "信道信息",
        "cell": "信道 1, 接收频率",
        "rx_header": "接收频率",
        "group": "组",
        "tx_header": "发射频率",
    },
}

# Controls that may stay without a name for now: each entry is where it is and a test on the
# control and its ancestors. They are reported, not failed.
PENDING = []

CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text",
    "password text", "spin button", "slider", "list", "tree", "tree table", "table",
    "page tab", "menu item", "check menu item", "radio menu item", "scroll bar", "link",
}
# Cells hold data rather than name a control: an empty one is announced as blank with its column
# header. They are counted, not checked; the table or list around them must have a name.
CELL_ROLES = {"table cell", "list item", "tree item"}
WINDOW_ROLES = {"frame", "dialog", "alert", "window", "file chooser", "filler"}

# The language the walk is in; telling the channel table apart needs it.
current_texts = TEXTS["en"]


class WalkFailure(Exception):
    pass


def same_caption(name, caption):
    # Qt drops "&" from names; a Chinese "(&X)" may be dropped whole.
    strip = lambda s: re.sub(r"\(&?[A-Z]\)", "", s).replace("&", "").strip()
    return strip(name or "") == strip(caption)


def wait_for(what, probe, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        try:
            found = probe()
        except GLib.Error:
            found = None
        if found:
            return found
        if time.monotonic() > end:
            raise WalkFailure("timed out waiting for " + what)
        time.sleep(POLL)


# ---- The tree ----

def children(obj):
    try:
        return [c for c in obj if c is not None]
    except GLib.Error:
        return []


def has_state(obj, state):
    try:
        return obj.getState().contains(state)
    except GLib.Error:
        return False


def has_role(ancestors, role):
    return any(a.getRoleName() == role for a in ancestors)


def in_main_window(ancestors):
    """In the main window itself, not in a window of its window area."""
    return bool(ancestors) and ancestors[0].getRoleName() == "frame" and not has_role(
        ancestors, "layered pane")


def child_windows(main):
    """The windows of the main window's window area."""
    area = next((o for o, _ in walk(main) if o.getRoleName() == "layered pane"), None)
    return [w for w in children(area)] if area else []


def is_channel_table(obj):
    return obj.getRoleName() == "frame" and (obj.name or "").startswith(
        current_texts["channel_table"])


def walk(obj, ancestors=()):
    """Every object below obj with its ancestors. A drop-down list's entries are left out: they
    are its values, not controls of their own, and there are thousands of them."""
    yield obj, ancestors
    if obj.getRoleName() == "combo box":
        return
    for child in children(obj):
        yield from walk(child, ancestors + (obj,))


def count_objects(obj):
    return 1 + sum(count_objects(c) for c in children(obj))


def is_control(obj):
    if not has_state(obj, pyatspi.STATE_SHOWING):
        return False
    return has_state(obj, pyatspi.STATE_FOCUSABLE) or obj.getRoleName() in CONTROL_ROLES


def labelled_by(obj):
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                name = relation.getTarget(i).name
                if name and name.strip():
                    return name
    return None


def selected_entry(combo):
    """The entry a drop-down list offers as selected, to a screen reader that asks for it."""
    for holder in [combo] + children(combo)[:1]:
        try:
            selection = holder.querySelection()
        except NotImplementedError:
            continue
        if selection.nSelectedChildren:
            return selection.getSelectedChild(0).name
    return None


def announced_value(combo):
    """What a screen reader finds as a drop-down list's value: the selected entry, or else the
    head of its description (where the program puts it when Qt offers no selection)."""
    return selected_entry(combo) or (combo.description or "").split(". ")[0]


def control_name(obj):
    """What a screen reader announces the control as, or None when it has nothing to say."""
    if obj.getRoleName() == "combo box":
        # The name is the value here; the label comes through the relation, or as a name of
        # its own where the platform uses one.
        label = labelled_by(obj)
        if label:
            return label
        name = obj.name
        return name if name and name != selected_entry(obj) else None
    name = (obj.name or "").strip()
    return name or labelled_by(obj)


def describe(obj, ancestors):
    where = " > ".join(f"{a.getRoleName()} '{a.name or ''}'" for a in ancestors[-3:])
    return f"{obj.getRoleName()} (in {where}; description '{obj.description or ''}')"


# ---- Checks ----

class Report:
    def __init__(self):
        self.started = time.monotonic()
        self.failures = []
        self.pending = {}
        self.lines = []

    def stamp(self):
        return f"{time.monotonic() - self.started:6.1f}s "

    def fail(self, text):
        self.failures.append(text)
        self.lines.append(self.stamp() + "FAIL " + text)

    def note(self, text):
        self.lines.append(self.stamp() + text)


def check_names(window, label, report):
    controls = unnamed = cells = empty_cells = 0
    for obj, ancestors in walk(window):
        if obj is window:
            continue
        if obj.getRoleName() == "progress bar" and has_state(obj, pyatspi.STATE_SHOWING):
            check_progress_bar(obj, label, report)
        if not is_control(obj):
            continue
        if obj.getRoleName() in CELL_ROLES:
            cells += 1
            empty_cells += not (obj.name or "").strip()
            continue
        controls += 1
        if obj.getRoleName() == "combo box" and labelled_by(obj) and obj.name:
            # Qt names a labelled list by its shown entry, which must reach the screen reader.
            if announced_value(obj) != obj.name:
                report.fail(f"{label}: the list '{labelled_by(obj)}' does not say its value "
                            f"'{obj.name}'")
        if control_name(obj):
            continue
        unnamed += 1
        pending = next((where for where, test in PENDING if test(obj, ancestors)), None)
        if pending:
            report.pending[pending] = report.pending.get(pending, 0) + 1
        else:
            report.fail(f"{label}: {describe(obj, ancestors)} has no name")
    if not (window.name or "").strip():
        report.fail(f"{label}: the window has no name")
    report.note(f"{label}: {controls} controls, {unnamed} without a name"
                + (f"; {cells} cells on show, {empty_cells} empty" if cells else ""))
    return unnamed


def check_progress_bar(bar, label, report):
    if not (bar.name or "").strip() and not labelled_by(bar):
        report.fail(f"{label}: the progress bar has no name")
    try:
        value = bar.queryValue().currentValue
    except NotImplementedError:
        report.fail(f"{label}: the progress bar has no value")
        return
    if not 0 <= value <= 100:
        report.fail(f"{label}: the progress bar says {value}")


# ---- Keyboard ----

def key(*names):
    # A chord at a hand's pace: Qt's menu bar drops a menu that its Alt key opened when the
    # letter comes within a few milliseconds of Alt, faster than anyone types it.
    pace = ["--delay", "80"] if any("+" in n for n in names) else []
    subprocess.run(["xdotool", "key", "--clearmodifiers", *pace, *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "0", text], check=True)


def focused_in(window):
    for obj, _ in walk(window):
        if obj is not window and has_state(obj, pyatspi.STATE_FOCUSED) and is_control(obj):
            return obj
    return None


def extents(obj):
    e = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def key_of(obj):
    return (obj.getRoleName(), obj.name, extents(obj))


def window_key(window):
    """Tells windows apart; message boxes of one title by their texts."""
    if window.getRoleName() != "alert":
        return key_of(window)
    return key_of(window) + tuple(o.name for o, _ in walk(window) if o.getRoleName() == "label")


def follows_visually(a, b):
    """True when b comes after a for the eye: lower down, or to the right on the same row, or at
    the head of a column further right."""
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    same_row = by < ay + ah and ay < by + bh
    if same_row:
        return bx > ax
    if by > ay:
        return True
    return bx >= ax + aw


class FocusWatch:
    """The controls that took the focus lately, from the focus events of the bus; and the
    objects that said they became selected."""

    def __init__(self):
        self.sources = []
        self.selected = []
        # What notifications said as they showed.
        self.notices = []
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self.on_selected, "object:state-changed:selected")

    def on_focus(self, event):
        if event.detail1:
            self.sources.append(event.source)

    def on_selected(self, event):
        if event.detail1:
            self.selected.append(event.source)

    def on_showing(self, event):
        try:
            if event.detail1 and event.source.getRoleName() == "notification":
                self.notices.append(event.source.name)
        except GLib.Error:
            pass

    @staticmethod
    def pump():
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def forget(self):
        """Drops what was focused so far, so that only the next focus counts."""
        self.pump()
        self.sources = []

    def moved_from(self, previous):
        """The control that holds the focus now, once it is another than previous. Events can
        come out of order, so the state decides among the latest ones."""
        self.pump()
        focused = []
        for source in reversed(self.sources):
            try:
                if has_state(source, pyatspi.STATE_FOCUSED) and key_of(source) != previous:
                    focused.append(source)
            except GLib.Error:
                continue
        # A sub-window says it has the focus while a control of its own holds it.
        controls = [s for s in focused if s.getRoleName() not in WINDOW_ROLES]
        return (controls or focused or [None])[0]


def reading_order_start(cycle):
    """The position in a Tab cycle of the control the eye reads first: the leftmost of the
    controls on the top row."""
    top = min(cycle, key=lambda c: c[2][1])[2]
    first_row = [i for i, c in enumerate(cycle) if c[2][1] < top[1] + top[3]]
    return min(first_row, key=lambda i: cycle[i][2][0])


def check_tab_order(window, label, report, focus):
    """Tab round the window once: every focusable control once, in reading order, on show."""
    reachable = set()
    # The controls of each group box, which Tab is to go through in one run.
    groups = {}
    for o, ancestors in walk(window):
        if not (o is not window and is_control(o) and has_state(o, pyatspi.STATE_FOCUSABLE)
                and has_state(o, pyatspi.STATE_ENABLED)
                and o.getRoleName() not in CELL_ROLES | {"label"}):
            continue
        reachable.add(key_of(o))
        for a in ancestors:
            if a.getRoleName() == "panel":
                groups.setdefault(key_of(a), set()).add(key_of(o))
    if len(reachable) < 2:
        return
    start = wait_for(f"the focus in {label}", lambda: focused_in(window), 5)
    wx, wy, ww, wh = extents(window)
    cycle = [key_of(start)]
    for _ in range(len(reachable) + 1):
        focus.forget()
        key("Tab")
        try:
            current = wait_for(f"Tab to move the focus in {label}",
                               lambda: focus.moved_from(cycle[-1]), 3)
        except WalkFailure:
            report.fail(f"{label}: Tab does not move the focus from {cycle[-1][:2]}")
            return
        here = key_of(current)
        x, y, w, h = here[2]
        if w <= 0 or h <= 0 or x < wx or y < wy or x + w > wx + ww or y + h > wy + wh:
            report.fail(f"{label}: the focus is on {here[:2]}, which is not on show")
        if here == cycle[0]:
            break
        if here in cycle:
            report.fail(f"{label}: Tab comes back to {here[:2]} before reaching the rest: "
                        + ", ".join(str(c[:2]) for c in cycle))
            return
        cycle.append(here)
    first = reading_order_start(cycle)
    ordered = cycle[first:] + cycle[:first]
    for a, b in zip(ordered, ordered[1:]):
        if not follows_visually(a[2], b[2]):
            report.fail(f"{label}: Tab goes back from {a[:2]} to {b[:2]}")
    for group, members in groups.items():
        places = [i for i, c in enumerate(ordered) if c in members]
        if places and places[-1] - places[0] + 1 != len(places):
            report.fail(f"{label}: Tab leaves the group {group[:2]} and comes back to it: "
                        + ", ".join(str(ordered[i][:2]) for i in range(places[0], places[-1] + 1)))
    for name in sorted(str(m) for m in reachable - set(cycle)):
        report.fail(f"{label}: Tab never reaches {name}; it visits "
                    + ", ".join(str(c) for c in cycle))
    report.note(f"{label}: Tab visits {len(cycle)} controls")


# ---- The program ----

class Program:
    def __init__(self, build, workdir, scale):
        self.workdir = workdir
        root = os.path.join(workdir, "root")
        os.makedirs(os.path.join(root, "language"))
        shutil.copy(os.path.join(build, "dist", "Version.ini"), root)
        os.symlink(os.path.abspath(os.path.join(build, "dist", "V700")),
                   os.path.join(root, "V700"))
        env = dict(os.environ,
                   QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1",
                   HOME=workdir,
                   XDG_CONFIG_HOME=os.path.join(workdir, "config"),
                   XDG_DATA_HOME=os.path.join(workdir, "data"),
                   XDG_RUNTIME_DIR=workdir,
                   # A Chinese system, so that the language dialog offers both languages.
                   LANG="zh_CN.UTF-8", LC_ALL="")
        if scale:
            env["QT_SCALE_FACTOR"] = scale
        self.log = open(os.path.join(workdir, "program.log"), "w")
        self.wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.process = subprocess.Popen(
            [os.path.join(root, "V700", "hb7210"), "--root", root, "--lang", "en", "--demo"],
            env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.app = wait_for("hb7210 on the accessibility bus", self.find_app)

    @staticmethod
    def find_app():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == "hb7210":
                return app
        return None

    def windows(self):
        return [w for w in children(self.app) if w.getRoleName() in WINDOW_ROLES
                and has_state(w, pyatspi.STATE_SHOWING)]

    def main_window(self):
        return next((w for w in self.windows() if w.getRoleName() == "frame"), None)

    def snapshot(self):
        """What tells the windows on show now apart from those that come later."""
        return {window_key(w) for w in self.windows()}

    def new_window(self, known, what):
        """A top-level window that was not on show when the snapshot was taken."""
        return wait_for(what, lambda: next(
            (w for w in self.windows()
             if w.getRoleName() != "frame" and window_key(w) not in known), None))

    def find(self, root, role, caption):
        for obj, _ in walk(root):
            if obj.getRoleName() == role and (same_caption(obj.name, caption)
                                              or same_caption(obj.description, caption)):
                return obj
        raise WalkFailure(f"no {role} '{caption}'")

    def press(self, obj):
        """The control's first action. A command that opens a modal dialog answers only when the
        dialog closes, so the answer is not awaited."""
        Atspi.set_timeout(200, -1)
        try:
            obj.queryAction().doAction(0)
        except GLib.Error as error:
            if "reply" not in str(error):
                raise
        finally:
            Atspi.set_timeout(-1, -1)

    def menu(self, caption):
        self.press(self.find(self.main_window(), "menu item", caption))

    def stop(self):
        for p in (self.process, self.wm):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        self.log.close()


# ---- The tour ----

focus_watch = None
# Whether the task by keys alone runs (--keys).
keyboard_task = False
# Where pictures of the windows go (--screenshots), the scale of the program's pixels and the
# program's process.
screenshots = None
scale = 1.0
program_pid = None


def main_frame_of(obj):
    while obj.getRoleName() != "application" and obj.parent.getRoleName() != "application":
        obj = obj.parent
    return obj


def x_window_at(place):
    """The program's X window whose place on screen is nearest to place (x, y, w, h)."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program_pid)],
                         capture_output=True, text=True).stdout.split()

    def distance(wid):
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                               capture_output=True, text=True).stdout
        g = dict(line.split("=", 1) for line in shell.split())
        return sum(abs(int(g[k]) - v) for k, v in zip(("X", "Y", "WIDTH", "HEIGHT"), place))
    return min(ids, key=distance)


def screenshot(window, label):
    """The window as it is on screen, focus included, as a PNG file; a window of the main
    window's window area is cut out of the main window."""
    name = re.sub(r"[^a-z0-9]+", "_", label.lower()).strip("_") + ".png"
    top = main_frame_of(window) if window.getRoleName() == "frame" else window
    outer = [round(v * scale) for v in extents(top)]
    capture = f"xwd -id {x_window_at(outer)} -silent | xwdtopnm 2>/dev/null"
    if top is not window:
        x, y, w, h = (round(v * scale) for v in extents(window))
        capture += f" | pnmcut -left {x - outer[0]} -top {y - outer[1]} -width {w} -height {h}"
    with open(os.path.join(screenshots, name), "wb") as out:
        # 256 colours keep a window's text and frames as they are, at a third of the size.
        subprocess.run(capture + " | pnmquant 256 2>/dev/null | pnmtopng -compression 9",
                       shell=True, stdout=out, check=True)


def audit(window, label, report, keyboard=True):
    check_names(window, label, report)
    if keyboard:
        check_tab_order(window, label, report, focus_watch)
    if screenshots:
        screenshot(window, label)


def dialog_from(program, label, open_it, report, keyboard=True):
    """Opens a dialog, checks it and returns it with what was on show before it came."""
    before = program.snapshot()
    open_it()
    window = program.new_window(before, label)
    wait_for(f"{label} to take the focus", lambda: has_state(window, pyatspi.STATE_ACTIVE))
    audit(window, label, report, keyboard)
    return window, before | {window_key(window)}


def closed(program, window, label):
    try:
        gone = (window.getRoleName(), window.name)
    except GLib.Error:
        return  # gone already
    wait_for(f"{label} to close", lambda: all((w.getRoleName(), w.name) != gone
                                              for w in program.windows()))


def tour(program, lang, report, workdir, counting):
    global current_texts
    current_texts = t = TEXTS[lang]
    main = wait_for("the main window with the channel table",
                    lambda: program.main_window() if any(
                        is_channel_table(o) for o, _ in walk(program.main_window() or
                                                            program.app)) else None)
    if counting:
        report.note(f"[{lang}] main window: {count_objects(program.app)} objects on the bus")
    check_names(main, f"[{lang}] main window", report)
    check_channel_grid(main, f"[{lang}] channel table", report)
    if screenshots:
        screenshot(main, f"[{lang}] main window")
        screenshot(next(o for o, _ in walk(main) if is_channel_table(o)),
                   f"[{lang}] channel table")

    # The editor windows inside the main window.
    for caption_key in ("options", "local"):
        before = {w.name for w in child_windows(main)}
        program.menu(t[caption_key])
        window = wait_for(f"the {caption_key} window", lambda: next(
            (w for w in child_windows(main) if w.name not in before), None))
        wait_for(f"the focus in {window.name}", lambda: focused_in(window))
        audit(window, f"[{lang}] {caption_key} window", report)
        program.press(program.find(window, "push button", t["close"]))
        wait_for(f"{window.name} to close",
                 lambda: all(w.name != window.name for w in child_windows(main)))

    # A read from the radio: the question, the progress window, the message at the end.
    ask, known = dialog_from(program, f"[{lang}] read question", lambda: program.menu(t["read"]),
                             report)
    check_message_box(ask, f"[{lang}] read question", report)
    key("Return")
    progress = program.new_window(known, "the progress window or the end of the read")
    if progress.getRoleName() == "dialog":
        check_names(progress, f"[{lang}] progress window", report)
        # The message box, not the progress window on its way out.
        done = wait_for("the end of the read", lambda: next(
            (w for w in program.windows() if w.getRoleName() == "alert"
             and window_key(w) not in known), None), 60)
    else:
        done = progress
    check_message_box(done, f"[{lang}] read finished", report)
    check_names(done, f"[{lang}] read finished", report)
    key("Return")
    closed(program, done, "the message")

    # Dialogs that Escape closes.
    for name, open_it in (
            ("radio information", lambda: program.menu(t["radio_info"])),
            ("port dialog", lambda: program.menu(t["port"])),
            ("about window", lambda: program.menu(t["about"])),
            ("print window", lambda: program.press(
                program.find(program.main_window(), "push button", t["print"]))),
            ("fill dialog", lambda: program.menu(t["fill"])),
            ("series window", lambda: program.menu(t["series"]))):
        window, _ = dialog_from(program, f"[{lang}] {name}", open_it, report)
        key("Escape")
        closed(program, window, name)

    # Compare With: Qt's file dialog, then the list of differences from a new document.
    other = os.path.join(workdir, f"other_{lang}.dat")
    subprocess.run([os.path.join(workdir, "root", "V700", "hb7210ctl"), "--root",
                    os.path.join(workdir, "root"), "new", "-o", other], check=True,
                   stdout=subprocess.DEVNULL)
    chooser, known = dialog_from(program, f"[{lang}] file dialog",
                                 lambda: program.menu(t["compare"]), report, keyboard=False)
    type_text(other)
    key("Return")
    compare = program.new_window(known, "the compare window")
    wait_for("the compare window to take the focus",
             lambda: has_state(compare, pyatspi.STATE_ACTIVE))
    audit(compare, f"[{lang}] compare window", report)
    key("Escape")
    closed(program, compare, "the compare window")

    if lang == "en" and keyboard_task:
        keyboard_run(program, report, workdir)

    language, _ = dialog_from(program, f"[{lang}] language dialog",
                           lambda: program.menu(t["language"]), report)
    if t["other_language"]:
        # By keyboard: the next entry of the list, Enter on to OK, Enter.
        combo = next(o for o, _ in walk(language) if o.getRoleName() == "combo box")
        wait_for("the focus on the language list", lambda: has_state(combo, pyatspi.STATE_FOCUSED))
        key("Down")
        wait_for("the language to be chosen", lambda: combo.name == t["other_language"])
        key("Return")
        key("Return")
        closed(program, language, "the language dialog")
        return True
    key("Escape")
    closed(program, language, "the language dialog")
    return False


def focused_cell(root):
    return next((o for o, _ in walk(root) if o.getRoleName() == "table cell"
                 and has_state(o, pyatspi.STATE_FOCUSED)), None)


def check_channel_grid(main, label, report):
    """The grid as a table to screen readers: 60 rows under their channel numbers, columns under
    their headers, each cell saying its channel, column and value, the focused one included."""
    t = current_texts
    table = next((o for o, _ in walk(main) if o.getRoleName() == "table" and o.name == t["grid"]),
                 None)
    if table is None:
        report.fail(f"{label}: no table named '{t['grid']}'")
        return
    grid = table.queryTable()
    if grid.nRows != 60:
        report.fail(f"{label}: the table has {grid.nRows} rows")
    if grid.getRowDescription(4) != "5":
        report.fail(f"{label}: row 5 is called '{grid.getRowDescription(4)}'")
    if grid.getColumnDescription(1) != t["rx_header"]:
        report.fail(f"{label}: column 1 is called '{grid.getColumnDescription(1)}'")
    cell = grid.getAccessibleAt(0, 1)
    value = cell.name or ""
    said = t["cell"] + (", " + value if value else "")
    if cell.description != said:
        report.fail(f"{label}: the first RX cell says '{cell.description}', not '{said}'")
    # The cell under the editor holds the focus for screen readers (Qt keeps the editor itself
    # off the bus): it says its place and value.
    focused = focused_cell(main)
    if focused is None or focused.description != said:
        report.fail(f"{label}: the focused cell says "
                    f"'{focused.description if focused else None}', not '{said}'")
    report.note(f"{label}: {grid.nRows} rows x {grid.nColumns} columns; the first RX cell says "
                f"'{cell.description}'")


# ---- Keyboard alone ----

def focused_control(program):
    """The control that holds the keyboard focus in the program, by the state of its objects. A
    table's current cell says it is focused whether or not the keyboard is in the table, and a
    sub-window while a control of its own holds the focus, so they count only when no other
    control holds it."""
    stand_ins = []
    for window in program.windows():
        for obj, _ in walk(window):
            if obj is window or not has_state(obj, pyatspi.STATE_FOCUSED) or not is_control(obj):
                continue
            if obj.getRoleName() not in CELL_ROLES | WINDOW_ROLES:
                return obj
            stand_ins.append(obj)
    return stand_ins[0] if stand_ins else None


def csv_rows(program, workdir, data_file, group):
    out = os.path.join(workdir, f"keys_{group}.csv")
    subprocess.run([os.path.join(workdir, "root", "V700", "hb7210ctl"), "--root",
                    os.path.join(workdir, "root"), "export-csv", "--group", group, "-o", out,
                    data_file], check=True, stdout=subprocess.DEVNULL)
    with open(out, encoding="utf-8-sig") as f:
        return [line.rstrip("\r\n").split(",") for line in f][1:]


def keyboard_run(program, report, workdir):
    """Without the mouse: read from the demonstration radio, edit three cells, copy two rows to
    another group and save, by keys alone; the saved file must hold what was typed."""
    t = current_texts
    label = "[keys] read, edit, copy, save"
    known = program.snapshot()
    key("alt+p")
    key("r")
    ask = program.new_window(known, "the read question, opened by keys")
    known |= {window_key(ask)}
    key("Return")
    done = wait_for("the end of the read", lambda: next(
        (w for w in program.windows() if w.getRoleName() == "alert"
         and window_key(w) not in known), None), 60)
    key("Return")
    closed(program, done, "the message")
    # The channel table by its menu item: the cell editor of channel 1's RX takes the keys.
    key("alt+e")
    key("c")
    main = program.main_window()

    def at_cell(place):
        try:
            return wait_for(f"the focus on {place}", lambda: (lambda c: c if c is not None and (
                c.description or "").startswith(place) else None)(focused_cell(main)), 10)
        except WalkFailure:
            cell = focused_cell(main)
            raise WalkFailure(f"{label}: the focus is not on {place} but on "
                              f"'{cell.description if cell else None}'; windows: "
                              + ", ".join(f"{w.getRoleName()} '{w.name}'" + "".join(
                                  f" '{o.name}'" for o, _ in walk(w) if o.getRoleName() == "label"
                                  and w.getRoleName() == "alert") for w in program.windows()))

    table = next(o for o, _ in walk(main) if o.getRoleName() == "table" and o.name == t["grid"])
    grid = table.queryTable()

    def editor_of(place):
        """Waits for the cell editor of place to take the focus: the keys go there. A text
        editor is named after its cell; Qt names a list by its entry, so a list counts when it
        takes the focus after the cell was announced."""
        def focused():
            focus_watch.pump()
            after_cell = False
            found = None
            for s in focus_watch.sources:
                try:
                    role, name = s.getRoleName(), s.name or ""
                    if role == "table cell":
                        after_cell = (s.description or "").startswith(place)
                except GLib.Error:  # gone since, as a closed menu's items
                    role = name = None
                # The latest focus event tells where the focus is now.
                found = s if name == place or (after_cell and role == "combo box") else None
            return found
        try:
            return wait_for(f"the editor of {place} to take the focus", focused, 5)
        except WalkFailure:
            raise WalkFailure(f"{label}: the editor of {place} does not take the focus; it went to "
                              + ", ".join(f"{s.getRoleName()} '{s.name}' '{s.description}'"
                                          for s in focus_watch.sources[-4:]))

    def place_of(column):
        return t["cell"].split(",")[0] + ", " + t[column]

    def typed(column, text, stored=None):
        """Types into the cell editor of channel 1's column and moves on with Return; the cell
        then says the stored value over the bus."""
        place = t["cell"].split(",")[0] + ", " + t[column]
        at_cell(place)
        editor = editor_of(place)
        key("ctrl+a")
        type_text(text)
        # What a screen reader reads back from the editor while typing: its text interface.
        wait_for(f"the editor of {place} to hold {text}",
                 lambda: editor.queryText().getText(0, -1) == text, 5)
        focus_watch.forget()
        key("Return")
        col = 1 if column == "rx_header" else 2
        wait_for(f"channel 1's {t[column]} to say {stored or text}",
                 lambda: grid.getAccessibleAt(0, col).name.startswith(stored or text), 5)

    at_cell(t["cell"])
    # Three cells: RX and TX typed, the list after them stepped to its next entry.
    # Off the 10 Hz raster: stored as the value below it, which the screen reader is told.
    focus_watch.notices = []
    typed("rx_header", "28.125004", "28.125000")
    said = f"{place_of('rx_header')}, stored as 28.125000"
    try:
        wait_for("the stored value to be told",
                 lambda: focus_watch.pump() or said in focus_watch.notices, 5)
        report.note(f"{label}: a notification says '{said}'")
    except WalkFailure:
        report.fail(f"{label}: no notification says '{said}'; heard {focus_watch.notices}")
    typed("tx_header", "28.225")
    cell = at_cell(t["cell"].split(",")[0] + ",")
    col = grid.getColumnAtIndex(cell.getIndexInParent())
    was = cell.name
    if col <= 2:
        raise WalkFailure(f"{label}: Return after TX leaves the cursor on '{cell.description}'")
    editor = editor_of(t["cell"].split(",")[0] + ", " + grid.getColumnDescription(col))
    # The next entry, or the one before when the list is at its end; the list says its entry.
    key("Down")
    try:
        wait_for("the list to move", lambda: editor.name != was, 2)
    except WalkFailure:
        key("Up")
        wait_for(f"the list to move from {was}", lambda: editor.name != was, 5)
    key("Return")
    wait_for(f"channel 1's {grid.getColumnDescription(col)} to change from {was}",
             lambda: grid.getAccessibleAt(0, col).name != was, 5)
    stepped = (grid.getColumnDescription(col), grid.getAccessibleAt(0, col).name)
    # Rows 1 and 2 chosen and copied, group B chosen by its list, the rows pasted there at the
    # cursor's channel.
    focus_watch.pump()
    focus_watch.selected = []
    key("shift+Down")
    # The choice reaches the screen reader as the table's selected rows, not only as a colour,
    # and is told as it happens.
    try:
        wait_for("rows 1 and 2 to be selected", lambda: list(grid.getSelectedRows()) == [0, 1], 5)
    except WalkFailure:
        report.fail(f"{label}: Shift+Down leaves the selected rows {list(grid.getSelectedRows())}")
    if not has_state(grid.getAccessibleAt(1, 1), pyatspi.STATE_SELECTED):
        report.fail(f"{label}: channel 2's RX cell does not say it is selected")

    def told():
        focus_watch.pump()
        return [c for c in focus_watch.selected if c.getRoleName() == "table cell"]
    try:
        wait_for("a cell to be told selected", told, 5)
    except WalkFailure:
        report.fail(f"{label}: choosing rows sends no selection event of a cell")
    key("ctrl+c")
    for _ in range(12):
        key("Tab")
        focus = focused_control(program)
        if focus is not None and focus.getRoleName() == "combo box" and \
                labelled_by(focus) == t["group"]:
            break
    else:
        raise WalkFailure(f"{label}: Tab does not reach the group list")
    key("Down")
    wait_for("group B", lambda: (focused_control(program).name or "") == "B")
    at = int(re.search(r"(\d+)\]", next(o for o, _ in walk(main) if is_channel_table(o)).name)
             .group(1))
    key("ctrl+v")
    # Saved under a name typed into the file dialog.
    saved = os.path.join(workdir, "keys.dat")
    known = program.snapshot()
    key("alt+f")
    key("a")
    program.new_window(known, "the save dialog")
    type_text(saved)
    key("Return")
    wait_for("the file to be saved", lambda: os.path.exists(saved))
    group_a = csv_rows(program, workdir, saved, "A")
    group_b = {int(r[1]): r[2:] for r in csv_rows(program, workdir, saved, "B")}
    first = group_a[0]
    if first[2:4] != ["28.125000", "28.225000"]:
        report.fail(f"{label}: channel 1 of group A is saved as {first}")
    pasted = [group_b.get(at), group_b.get(at + 1)]
    if pasted != [r[2:] for r in group_a[:2]]:
        report.fail(f"{label}: channels {at} and {at + 1} of B are {pasted}, not channels 1 and "
                    f"2 of A {group_a[:2]}")
    report.note(f"{label}: channel 1 of A saved as {first[2:4]}, its {stepped[0]} stepped to "
                f"{stepped[1]}; channels 1-2 of A, selected on the bus, copied to {at}-{at + 1} "
                f"of B")



def check_message_box(box, label, report):
    if box.getRoleName() != "alert":
        report.fail(f"{label}: a message box shows as a {box.getRoleName()}")
    texts = [o.name for o, _ in walk(box) if o.getRoleName() == "label" and o.name]
    if not texts and not (box.description or "").strip():
        report.fail(f"{label}: the message box says nothing")


def check_splash(program, report):
    splash = wait_for("the splash window", lambda: next(
        (w for w in program.windows() if w.getRoleName() != "frame"), None), 10)
    check_names(splash, "splash window", report)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--scale", help="QT_SCALE_FACTOR for the program")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    parser.add_argument("--keys", action="store_true",
                        help="run the task by keys alone (read, edit three cells, copy two rows "
                             "to group B, save)")
    parser.add_argument("--count", action="store_true",
                        help="count the objects the program puts on the bus")
    parser.add_argument("--screenshots", metavar="DIR",
                        help="save a picture of every window checked (needs xwd and netpbm)")
    args = parser.parse_args()
    global screenshots, scale, focus_watch, program_pid, keyboard_task
    screenshots = args.screenshots
    keyboard_task = args.keys
    scale = float(args.scale or 1)

    started = time.monotonic()
    workdir = tempfile.mkdtemp(prefix="hb7210-a11y-")
    report = Report()
    program = None
    try:
        focus_watch = FocusWatch()
        program = Program(args.build, workdir, args.scale)
        program_pid = program.process.pid
        try:
            check_splash(program, report)
        except WalkFailure:
            report.note("the splash window had gone before the walk saw it")
        lang = "en"
        while tour(program, lang, report, workdir, args.count):
            lang = "zh"
    except WalkFailure as failure:
        report.fail(str(failure))
    except Exception:  # the report so far is worth seeing all the same
        report.fail(traceback.format_exc())
    finally:
        if program:
            program.stop()
        if not args.keep:
            shutil.rmtree(workdir, ignore_errors=True)
    print("\n".join(report.lines))
    for where, n in sorted(report.pending.items()):
        print(f"  pending: {n} controls without a name in the {where}")
    print(f"accessibility walk: {len(report.failures)} failures, "
          f"{time.monotonic() - started:.1f} s")
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
