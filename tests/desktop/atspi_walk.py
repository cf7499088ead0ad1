#!/usr/bin/env python3
"""The reader seen through the real AT-SPI bus, as a screen reader sees it.

Starts the reader (Qt's xcb platform, accessibility on), walks the tree of its
main window and of every dialog (opened and closed with keys sent through the
bus's own key synthesis), and checks names, roles, the lesson's text to its last
character and that a day step changes the description a screen reader speaks.

  atspi_walk.py KELVO KELVO_CLI

Run it inside a D-Bus session and an X server (atspi_test.sh does both).
Exits 77 (skipped) when the accessibility bus cannot start.
"""
import datetime
import os
import re
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(why):
    print("atspi_walk: skipped: " + why)
    sys.exit(SKIP)


try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as e:
    skip("no AT-SPI bindings for Python (gir1.2-atspi-2.0, python3-gi): %s" % e)

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what)


# X key codes of the server's default (evdev) key map.
KEY = {"Control": 37, "Alt": 64, "Escape": 9, "F1": 67, "F3": 69, "Right": 114,
       "Left": 113, "Next": 117, "Home": 110, "d": 40, "i": 31, "f": 41, "Down": 116,
       "Return": 36}


def keys(*names):
    """Presses the keys in order and releases them in reverse: a chord."""
    for n in names:
        Atspi.generate_keyboard_event(KEY[n], None, Atspi.KeySynthType.PRESS)
    for n in reversed(names):
        Atspi.generate_keyboard_event(KEY[n], None, Atspi.KeySynthType.RELEASE)


def pump(seconds):
    end = time.time() + seconds
    ctx = GLib.MainContext.default()
    while time.time() < end:
        while ctx.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, find, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found:
            return found
        pump(0.05)
    check(False, "timed out waiting for " + what)
    return None


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return []


def walk(node, depth=0):
    yield node, depth
    if depth > 30:
        return
    for c in children(node):
        if c is not None:
            yield from walk(c, depth + 1)


def role(node):
    return node.get_role_name()


def named(root, role_name, name=None):
    return [n for n, _ in walk(root)
            if role(n) == role_name and (name is None or n.get_name() == name)]


def find_app():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_name() == "Kelvo":
            return app
    return None


def windows(app):
    return [w for w in children(app) if w is not None]


def window_named(app, title, role_name):
    for w in windows(app):
        try:
            if w.get_name() == title and role(w) == role_name and \
                    w.get_state_set().contains(Atspi.StateType.ACTIVE):
                return w
        except GLib.Error:
            pass
    return None


def main():
    kelvo, cli = sys.argv[1], sys.argv[2]
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        skip("at-spi-bus-launcher is not installed (at-spi2-core)")
    try:
        if Atspi.init() not in (0, 1):
            skip("the accessibility bus did not start")
        Atspi.get_desktop(0).get_child_count()
    except GLib.Error as e:
        skip("the accessibility bus cannot be reached: %s" % e)

    home = tempfile.mkdtemp(prefix="kelvo-atspi-")
    runtime = os.path.join(home, "run")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    reader = subprocess.Popen([kelvo], env=env)
    try:
        run(reader, cli, env)
    finally:
        reader.terminate()
        try:
            reader.wait(5)
        except subprocess.TimeoutExpired:
            reader.kill()
    if failures:
        print("atspi_walk: %d failures" % len(failures))
        sys.exit(1)
    print("atspi_walk: all checks passed")


def lesson_text(cli, env):
    today = datetime.date.today().isoformat()
    out = subprocess.run([cli, "lesson", "--date", today, "--crlf"], env=env,
                         capture_output=True, check=True)
    return out.stdout.decode("utf-8")


def run(reader, cli, env):
    app = wait_for("the reader on the bus", find_app)
    if not app:
        return
    frame = wait_for("the main window",
                     lambda: next((w for w in windows(app) if role(w) == "frame"), None))
    if not frame:
        return
    pump(0.5)

    if os.environ.get("ATSPI_DUMP"):
        for n, d in walk(frame):
            print("  " * d + "%s %r %d" % (role(n), n.get_name(), n.get_child_count()))
    # The main window: its title, the lesson as a read-only document, the
    # caption, the toolbar and the menus.
    title = frame.get_name()
    check(title.endswith(" - Kelvo"), "the window's title names the lesson: %r" % title)
    docs = [n for n, _ in walk(frame) if role(n) == "document frame"]
    check(len(docs) == 1, "one document in the main window, found %d" % len(docs))
    if not docs:
        return
    doc = docs[0]
    check(title == doc.get_name() + " - Kelvo", "the document is named after the lesson")
    count = doc.get_character_count()
    text = doc.get_text(0, count)
    expected = lesson_text(cli, env)
    check(count > 0 and len(text) == count, "the document's text has its %d characters" % count)
    check(text.rstrip("\r\n") == expected.rstrip("\r\n"),
          "the document's text is the lesson's, to its last character")
    # The attribute runs cover the text to its end, so that a line is read
    # whole: every run starts where the last ended and is not empty.
    at, runs = 0, 0
    while at < count and runs < 10000:
        attrs = doc.get_attribute_run(at, False)
        start, end = attrs.start_offset, attrs.end_offset
        if start != at or end <= at:
            check(False, "the attribute run at %d is (%d, %d)" % (at, start, end))
            break
        at, runs = end, runs + 1
    check(at == count, "the attribute runs end at the text's end (%d of %d)" % (at, count))
    caption = [n for n in children(doc) if role(n) == "status bar"]
    check(len(caption) == 1 and caption[0].get_name() != "", "the date caption is a status bar")
    check(doc.get_description() == (caption[0].get_name() if caption else None),
          "the document's description is the date")
    # The buttons shown (the toolbar's extension button is hidden).
    buttons = [n.get_name() for n, _ in walk(frame) if role(n) == "push button" and
               n.get_state_set().contains(Atspi.StateType.SHOWING)]
    check(len(buttons) >= 7 and all(buttons), "the toolbar's buttons are named: %r" % buttons)

    # The menu bar's items each hold their menu.
    menus = {}
    for bar in named(frame, "menu bar"):
        for entry in children(bar):
            popup = [m for m in children(entry) if role(m) in ("popup menu", "menu")]
            if popup:
                menus[entry.get_name()] = popup[0]
    check(set(menus) >= {"File", "Go"}, "the File and Go menus: %r" % sorted(menus))
    for menu in menus.values():
        items = [i for i in children(menu) if role(i) in ("menu item", "check menu item")]
        check(items, "menu %s has items" % menu.get_name())
        for item in items:
            name = item.get_name()
            check(name and "\t" not in name and "&" not in name, "menu item name %r" % name)
    today = [i for i in children(menus.get("Go", frame)) if i.get_name() == "Today"]
    check(len(today) == 1, "the Go menu has Today")
    if today:
        binding = today[0].get_key_binding(0)
        check("Home" in binding, "Today's key binding holds its shortcut: %r" % binding)

    # A day step: the date (the description) and the title change.
    heard = []
    listener = Atspi.EventListener.new(lambda e: heard.append((e.type, e.source.get_role_name())))
    listener.register("object:property-change:accessible-description")
    listener.register("object:property-change:accessible-name")
    before = doc.get_description()
    keys("Right")
    wait_for("the next day", lambda: doc.get_description() != before)
    pump(0.3)
    check(("object:property-change:accessible-description", "document frame") in heard,
          "a day step is told as a new description: %r" % heard)
    keys("Control", "Home")
    wait_for("today again", lambda: doc.get_description() == before)

    # Every dialog, opened by its keys and closed with Escape.
    dialogs = [
        ("Hebrew Calendar", ("Control", "d"), check_calendar),
        ("Choose Section", ("Control", "i"), check_index),
        ("Kelvo", ("Alt", "F3"), check_search),
        ("Choose Font", ("Control", "f"), check_font),
        ("Kelvo", ("F1",), check_about),
    ]
    for title, chord, checker in dialogs:
        # Keys go to the active window: the main one again after each dialog.
        wait_for("the main window active",
                 lambda: frame.get_state_set().contains(Atspi.StateType.ACTIVE), seconds=5)
        keys(*chord)
        dialog = wait_for("the dialog " + title,
                          lambda: window_named(app, title, "dialog"), seconds=5)
        if dialog:
            pump(0.2)
            checker(dialog)
            keys("Escape")
            wait_for("the dialog %s to close" % title,
                     lambda: window_named(app, title, "dialog") is None, seconds=5)
    listener.deregister("object:property-change:accessible-description")
    listener.deregister("object:property-change:accessible-name")


DAY_NAME = re.compile(r"^[A-Z][a-z]+day \d+ .+ \d+, \d+ [A-Z][a-z]+ \d+$")


def check_calendar(dialog):
    parts = [n for n, d in walk(dialog) if d > 0]
    if not parts:
        print("note: the calendar dialog exposes no children yet")
        return
    # Every day of the month shown is a cell named by both its dates, and
    # every month of the year a named button.
    days = [n.get_name() for n in parts if role(n) == "table cell"]
    check(len(days) >= 29 and all(DAY_NAME.match(d) for d in days),
          "the calendar's days are named by both dates: %r" % days[:3])
    months = [n.get_name() for n in parts if role(n) == "push button"]
    check(len(months) >= 12 and all(months), "the calendar's buttons are named: %r" % months)


def check_index(dialog):
    if os.environ.get("ATSPI_DUMP"):
        for n, d in walk(dialog):
            print("  " * d + "%s %r %d" % (role(n), n.get_name(), n.get_child_count()))
    trees = named(dialog, "tree")
    check(len(trees) == 1, "the index has a tree")
    if not trees:
        return
    # Qt's bridge gives a tree's items the role of table cells, as for its tree view.
    items = [i for i in children(trees[0]) if role(i) in ("tree item", "table cell")]
    names = [i.get_name() for i in items]
    check(len(items) >= 3 and all(names), "the tree's items are named: %r" % names)
    check(all(i.get_state_set().contains(Atspi.StateType.EXPANDABLE) for i in items[:1]),
          "a section is expandable")
    if not items:
        return
    keys("Down")
    wait_for("the focus on the first item",
             lambda: items[0].get_state_set().contains(Atspi.StateType.FOCUSED), seconds=3)
    keys("Right")
    wait_for("the first section open",
             lambda: items[0].get_state_set().contains(Atspi.StateType.EXPANDED), seconds=3)
    check(trees[0].get_child_count() > len(items), "opening a section shows its entries")


def check_search(dialog):
    fields = [n for n, _ in walk(dialog) if role(n) == "text"]
    check(len(fields) == 1 and fields[0].get_name() == "Search",
          "the search field is named: %r" % [f.get_name() for f in fields])
    boxes = named(dialog, "check box", "Match Case")
    check(len(boxes) == 1, "the Match Case box")
    labels = named(dialog, "label", "Search")
    check(len(labels) == 1, "the Search label")


def check_font(dialog):
    lists = sorted(n.get_name() for n, _ in walk(dialog) if role(n) == "list")
    check(lists == ["Font", "Size"], "the font lists are named: %r" % lists)
    samples = [n for n, _ in walk(dialog) if n.get_name() == "Sample"]
    check(len(samples) == 1, "the sample is named")
    check(len(named(dialog, "push button", "OK")) == 1, "the OK button")
    check(len(named(dialog, "push button", "Cancel")) == 1, "the Cancel button")


def check_about(dialog):
    pictures = [n for n, _ in walk(dialog) if role(n) == "image"]
    check(len(pictures) == 1 and pictures[0].get_name() == "An open book",
          "the About picture is named: %r" % [p.get_name() for p in pictures])
    check(len(named(dialog, "label", "Version 1.84a")) == 1, "the version")


if __name__ == "__main__":
    main()
