# Reads the windows of pxclock and of the selector probe as a screen reader does, through the
# accessibility bus, and checks their controls' roles, names and focus against tables: every
# control that takes the focus has a name, the clock tells the time, Tab walks each dialog in order.
# Runs inside a private session bus; the caller gives the clock, the probe and a work folder.
# SPDX-License-Identifier: MIT
import locale
import os
import re
import signal
import subprocess
import sys
import time

import pyatspi

clock_program, probe_program, work = sys.argv[1:4]
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def poll(what, tries=300):
    for _ in range(tries):
        try:
            found = what()
        except Exception:
            found = None
        if found:
            return found
        time.sleep(0.1)
    return None


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def focusable(node):
    return states(node).contains(pyatspi.STATE_FOCUSABLE)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def windows_named(title):
    """The showing top-level windows of that title."""
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        for i in range(app.childCount if app else 0):
            top = app.getChildAtIndex(i)
            if top is not None and top.name == title and showing(top):
                found.append(top)
    return found


def window(title):
    """The showing top-level window of that title, waited for."""
    found = poll(lambda: (windows_named(title) or [None])[0])
    if not found:
        fail("no window named %r" % title)
    return found


def gone(title):
    if not poll(lambda: not windows_named(title)):
        fail("window %r stayed open" % title)


def dump(node, depth=0):
    line = "%s%s %r%s%s" % ("  " * depth, node.getRoleName(), node.name,
                             " focusable" if focusable(node) else "",
                             "" if showing(node) else " hidden")
    print(line)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            dump(child, depth + 1)


def check_table(title, top, rows):
    """Each row (role, name, focusable) is a control shown in the window; None: either way."""
    shown = [(n.getRoleName(), n.name, focusable(n)) for n in walk(top) if showing(n)]
    for role, name, takes_focus in rows:
        if (role, name, takes_focus) not in shown and (
                takes_focus is not None or ((role, name, True) not in shown
                                            and (role, name, False) not in shown)):
            fail("%s: no %s %r%s" % (title, role, name, " taking the focus" if takes_focus else ""))
    for node in walk(top):
        # The drop-down list of a combo box is named by the box.
        if showing(node) and focusable(node) and not node.name \
                and node.parent.getRoleName() != "combo box":
            fail("%s: a %s that takes the focus has no name" % (title, node.getRoleName()))


def xdo(*arguments):
    subprocess.run(["xdotool", *arguments], check=False, stderr=subprocess.DEVNULL)


def keys(title, *names):
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
                         capture_output=True, text=True).stdout.split()
    if not ids:
        fail("no X window named %r for the keys %s" % (title, names))
        return
    xdo("windowfocus", "--sync", ids[0])
    if names:
        xdo("key", "--delay", "50", *names)


def focused_in(top):
    """The control with the keyboard focus; a list's current entry says it is focused even when
    the list is not, so entries do not count."""
    for node in walk(top):
        if states(node).contains(pyatspi.STATE_FOCUSED) and node.getRoleName() not in (
                "dialog", "frame", "list item"):
            return node
    return None


def tab_to(title, top, name, tries=20):
    """Presses Tab until the named control has the focus."""
    for _ in range(tries):
        now = focused_in(top)
        if now is not None and now.name == name:
            return True
        keys(title, "Tab")
        time.sleep(0.1)
    fail("%s: Tab never reaches %r" % (title, name))
    return False


def tab_walk(title, expected):
    """Tab goes from control to control in the expected order, one each press, and around."""
    top = window(title)
    if not top:
        return
    keys(title)
    start = poll(lambda: focused_in(top))
    if not start or start.name not in expected:
        fail("%s: the focus is on %r, none of %s" % (title, start.name if start else None, expected))
        return
    first = expected.index(start.name)
    expected = expected[first:] + expected[:first]
    seen = [start.name]
    for _ in expected:
        previous = seen[-1]
        keys(title, "Tab")
        now = poll(lambda: (lambda f: f if f is not None and f.name != previous else None)(
            focused_in(top)), 30)
        seen.append(now.name if now else None)
    if seen != expected + [expected[0]]:
        fail("%s: Tab walks %s, not %s" % (title, seen, expected + [expected[0]]))


def press(title, top, name):
    """Presses a button from the keyboard: Tab to it, then the space bar."""
    if tab_to(title, top, name):
        keys(title, "space")


def common_selector_rows():
    return [("combo box", "Locations", True), ("text", "Location:", True),
            ("list", "Files", True), ("text", "File Name:", True),
            ("combo box", "File Types", True), ("text", "File Type:", True),
            ("check box", "Show File Details", True), ("check box", "Search Entire Drive", True),
            ("push button", "OK", True),
            ("push button", "Cancel", True), ("push button", "Help", True),
            ("list item", "Root Directory", True), ("list item", "All Files", True)]


def check_clock():
    top = window("Pellarix Clock")
    if not top:
        return
    dump(top)
    check_table("clock", top, [("frame", "Pellarix Clock", False), ("label", "Pellarix Clock", True),
                               ("push button", "Menu", True)])
    face = [n for n in walk(top) if n.getRoleName() == "label" and n.name == "Pellarix Clock"]
    # The locale's long time format and short date, as the C library writes them; the face
    # shows the date at first.
    locale.setlocale(locale.LC_ALL, "")
    now = time.time()
    spoken = text_of(face[0]) if face else None
    told = [time.strftime(locale.nl_langinfo(locale.T_FMT) + ", " +
                          locale.nl_langinfo(locale.D_FMT), time.localtime(now + late))
            for late in (-2, -1, 0, 1)]
    if spoken not in told:
        fail("the clock tells %r, not the time and the date as %s" % (spoken, told[2]))
    first = spoken
    if not poll(lambda: text_of(face[0]) != first, 30):
        fail("the clock's time did not move on when asked again")
    tab_walk("Pellarix Clock", ["Pellarix Clock", "Menu"])


def check_preferences():
    # Shift+F10 opens the clock's menu. Qt leaves pop-up menus out of the tree (a screen reader
    # follows them by their focus events), so the menu is known by what its item opens.
    keys("Pellarix Clock", "shift+F10", "p")
    top = window("Preferences")
    if not top:
        return
    dump(top)
    colours = ["Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver",
               "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"]
    check_table("Preferences", top, [
        ("list", "Screen Element:", True), ("list item", "Hour Hand", True),
        ("list", "Color:", True), *[("list item", c, True) for c in colours],
        ("check box", "Show Date", True), ("radio button", "Analog", True),
        ("radio button", "Digital", True), ("radio button", "VCR", True),
        ("push button", "Browse for a Picture", True),
        ("check box", "Use Default Background", True), ("push button", "Center", True),
        ("push button", "OK", True), ("push button", "Cancel", True),
        ("push button", "Help", True)])
    grid = [n for n in walk(top) if n.getRoleName() == "list" and n.name == "Color:"]
    chosen = [c.name for c in walk(grid[0]) if states(c).contains(pyatspi.STATE_SELECTED)] \
        if grid else []
    if len(chosen) != 1:
        fail("Preferences: the colour grid has %s selected, not one cell" % chosen)
    # The picture's name and Browse take the focus once the default background is off.
    keys("Preferences", "alt+b")
    tab_walk("Preferences", ["Screen Element:", "Color:", "Show Date", "Analog",
                             "Background Picture", "Browse for a Picture", "Use Default Background", "Center",
                             "OK", "Cancel", "Help"])
    press("Preferences", top, "Browse for a Picture")
    # The split buttons stay down in turn, so they read as check boxes.
    check_selector("Select an Image", [("check box", "Show Preview", True),
                                       ("check box", "Preview Beside the List", True),
                                       ("check box", "Preview Below the List", True),
                                       ("image", "No preview", False)], preview=True)
    keys("Preferences", "Escape")
    gone("Preferences")


def check_selector(title, rows, details=False, preview=False, close=True):
    top = window(title)
    if not top:
        return
    if preview and not any(n.name == "Preview" and showing(n) for n in walk(top)):
        keys(title, "alt+p")
        poll(lambda: any(n.name == "Preview" and showing(n) for n in walk(top)), 50)
    if details:
        keys(title, "alt+d")
        rows = rows + [("table column header", c, False) for c in ("Name", "Size", "Date", "Time",
                                                                   "Attr")]
        rows.append(("push button", "Reverse the Order", True))
        poll(lambda: any(n.getRoleName() == "table column header" and showing(n)
                         for n in walk(top)), 50)
    dump(top)
    check_table(title, top, common_selector_rows() + rows)
    if details:
        described = [n.description for n in walk(top) if n.getRoleName() == "list item"
                     and n.name.endswith(", file")]
        if not described or not all(re.fullmatch(r"Size [\d,]+, Date .+, Time .+(, Attr .+)?", d)
                                    for d in described):
            fail("%s: with details the files are described as %s" % (title, described[:3]))
    if not close:
        return
    files = [n for n in walk(top) if n.getRoleName() == "list" and n.name == "Files"]
    entries = [e.name for e in walk(files[0]) if e.getRoleName() == "list item"] if files else []
    kinds = r".+, (new file|drive|root folder|parent folder|folder|file)"
    if not entries or not all(re.fullmatch(kinds, e) for e in entries):
        fail("%s: the file list's entries read %s" % (title, entries))
    keys(title, "Escape")
    gone(title)


def check_alarm():
    keys("Pellarix Clock", "ctrl+a")
    top = window("Set Alarm")
    if not top:
        return
    keys("Set Alarm", "alt+m")
    # The week starts on the locale's first day, in the tree as on the screen.
    days = [n.name for n in walk(top) if n.getRoleName() == "check box"]
    if sorted(days) != sorted(["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]):
        fail("Set Alarm: the days read %s" % days)
    dump(top)
    check_table("Set Alarm", top, [
        ("radio button", "Don't Bother Me with Alarms!", True),
        ("radio button", "Notify Me by Displaying this Message:", True),
        ("text", "Message", True),
        ("text", "and Playing this Sound (leave blank for none):", True),
        ("push button", "Browse for a Sound", True), ("push button", "Play the Sound", True),
        ("text", "at this Time:", True), ("spin button", "Snooze for (minutes):", True),
        *[("check box", day, True) for day in days], ("push button", "OK", True),
        ("push button", "Cancel", True), ("push button", "Help", True)])
    tab_walk("Set Alarm", ["Notify Me by Displaying this Message:", "Message",
                           "and Playing this Sound (leave blank for none):", "Browse for a Sound",
                           "Play the Sound", "at this Time:", "Snooze for (minutes):", *days,
                           "OK", "Cancel", "Help"])
    press("Set Alarm", top, "Browse for a Sound")
    check_selector("Select Alarm Sound", [])
    keys("Set Alarm", "Escape")
    gone("Set Alarm")


def check_about():
    keys("Pellarix Clock", "F2")
    top = window("About Pellarix Clock")
    if not top:
        return
    dump(top)
    check_table("About", top, [("label", "Pellarix Clock", False),
                               ("image", "The clock's picture", False),
                               ("text", "About the program", None),
                               ("push button", "OK", True)])
    keys("About Pellarix Clock", "Return")
    gone("About Pellarix Clock")


def check_help():
    keys("Pellarix Clock", "F1")
    top = window("Pellarix Help")
    if not top:
        return
    dump(top)
    check_table("Help", top, [("frame", "Pellarix Help", False),
                              ("push button", "Contents", True), ("push button", "Search", True),
                              ("push button", "Back", True), ("push button", "Forward", True),
                              ("list", "Topics", True), ("list item", "Using the Clock", True),
                              ("label", "Help Topic", True), ("page tab", "Search", True)])
    keys("Pellarix Help", "Escape")
    gone("Pellarix Help")


def check_search(drive, mountinfo):
    probe = subprocess.Popen([probe_program, "--mountinfo", mountinfo, os.path.join(drive, "d1"),
                              "*.txt"], stdout=subprocess.DEVNULL)
    try:
        check_selector("Select Alarm Sound", [], details=True, close=False)
        keys("Select Alarm Sound", "alt+s")
        # Stop asks a question, and the walk waits under it with its progress dialog shown.
        progress = None
        for _ in range(20000):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^File Search$"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                progress = found[0]
                break
        if not progress:
            fail("no search progress dialog appeared")
            return
        os.kill(probe.pid, signal.SIGSTOP)
        xdo("mousemove", "--window", progress, "92", "116", "click", "1")
        os.kill(probe.pid, signal.SIGCONT)
        question = poll(lambda: [w for w in windows_named("File Search") if w.name == "File Search"
                                 and any(n.name == "Yes" for n in walk(w))])
        if not question:
            fail("Stop asked no question")
            return
        for top in windows_named("File Search"):
            dump(top)
        progress_rows = [("label", "Searching entire drive...", False),
                         ("label", "Files Found:", False), ("push button", "Stop", True)]
        searching = [w for w in windows_named("File Search") if w not in question]
        if searching:
            check_table("File Search", searching[0], progress_rows)
        else:
            fail("the progress dialog went away under the question")
        check_table("the question", question[0], [("push button", "Yes", True),
                                                  ("push button", "No", True),
                                                  ("image", "Question", False)])
        asking = [w for w in subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^File Search$"],
            capture_output=True, text=True).stdout.split() if w != progress]
        if asking:
            xdo("windowfocus", "--sync", asking[0], "key", "Return")
        gone("File Search")
        keys("Select Alarm Sound", "Escape")
        probe.wait(30)
    finally:
        if probe.poll() is None:
            probe.kill()


def main():
    drive = os.path.join(work, "drive")
    mountinfo = os.path.join(work, "mountinfo")
    # As many files as the search test walks, so that its progress dialog is caught under way.
    for folder in range(150):
        os.makedirs(os.path.join(drive, "d%d" % folder))
        for name in range(200):
            open(os.path.join(drive, "d%d" % folder, "f%d.txt" % name), "w").close()
    open(os.path.join(drive, "d1", "a.txt"), "w").close()
    with open(mountinfo, "w") as table:
        table.write("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:2 / %s rw - ext4 /dev/sda2 rw\n"
                    % drive)

    clock = subprocess.Popen([clock_program], cwd=os.path.join(drive, "d1"))
    try:
        check_clock()
        check_preferences()
        check_alarm()
        check_about()
        check_help()
    finally:
        clock.terminate()
        clock.wait(30)
    check_search(drive, mountinfo)
    if failures:
        sys.exit("%d failures" % len(failures))


main()
