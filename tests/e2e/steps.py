"""What the end-to-end scenarios share: the wizard and designers as a person drives them,
and readers of what a run leaves behind (the captured job PDFs and the profile on disk).
Each scenario is one file in scenarios/, with a run(s, p) function and a docstring."""

import datetime
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
from e2e import StepFailed  # noqa: E402

# Glyph side bearings and the difference between Qt's and poppler's idea of a font's
# ascent put a word's box up to about a point away from the text cell's corner.
TOLERANCE_PT = 1.0

# Each layout item: its profile section and keys, and its default (Left, Top) as its
# designer's window definition places it.
CHECK, ENVELOPE = "Check Designer", "Envelop Designer"
_DESIGNERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "designers")
_DESIGN = {CHECK: e2e.UiLayout(os.path.join(_DESIGNERS, "uChkDsgn.ui")),
           ENVELOPE: e2e.UiLayout(os.path.join(_DESIGNERS, "uEvnDsgn.ui"))}
ITEMS = {item: (section, key, _DESIGN[section].position(item)) for item, section, key in (
    ("PayOrderOfLabel", CHECK, "PayOrderOf"),
    ("PayAmount_A_Label", CHECK, "PayAmount_A"),
    ("PayAmount_D_Label", CHECK, "PayAmount_D"),
    ("Memo_Label", CHECK, "Memo"),
    ("CheckDateLabel", CHECK, "Chk_Date"),
    ("Sender_Name_Label", ENVELOPE, "Sender_Name"),
    ("Sender_Addr_Label1", ENVELOPE, "Sender_Addr1"),
    ("Sender_Addr_Label2", ENVELOPE, "Sender_Addr2"),
    ("Sender_Addr_Label3", ENVELOPE, "Sender_Addr3"),
    ("Reciver_Name_Label", ENVELOPE, "Reciver_Name"),
    ("Reciver_Addr_Label1", ENVELOPE, "Reciver_Addr1"),
    ("Reciver_Addr_Label2", ENVELOPE, "Reciver_Addr2"),
    ("Reciver_Addr_Label3", ENVELOPE, "Reciver_Addr3"),
)}


class Queue:
    """Where a queue puts device point (x, y), counted from the printable area's corner,
    on the PDF it captures (a portrait page, or a landscape one the queue does not turn):
    dots per inch and the printable area's offset in points."""

    def __init__(self, name, dpi, left, top):
        self.name, self.dpi, self.left, self.top = name, dpi, left, top

    def to_points(self, x, y):
        return self.left + x * 72.0 / self.dpi, self.top + y * 72.0 / self.dpi


def listed_queue(name):
    """A queue as the private scheduler's queue list (support/cups/queues) describes it."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "cups",
                        "queues")
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            fields = line.split()
            if fields and not fields[0].startswith("#") and fields[0] == name:
                dpi = int(fields[2].split("x")[0])
                return Queue(name, dpi, float(fields[6]), float(fields[7]))
    raise StepFailed(f"the queue list names no queue {name}")


# The scheduler's PPD queue, as a person's default printer would be. Its filter turns a
# landscape page onto the portrait sheet, so landscape pages are read on the raw queue.
PPD_QUEUE = listed_queue("brivelo-pdf")
# No driver: the program's own PDF arrives untouched, its page in the orientation the
# program chose. The queue reports no resolution and no margins, so the program lays the
# page out at its fallback of 600 dpi with the printable area at the page's corner.
RAW_QUEUE = listed_queue("brivelo-raw")

LETTER = (612.0, 792.0)


def expect(condition, message):
    if not condition:
        raise StepFailed(message)


class Person:
    """The wizard and designers as a person sees them: controls found by their places in
    the window definitions, windows by their captions."""

    def __init__(self, session, source):
        self.s = session
        self.wizard_ui = e2e.UiLayout(os.path.join(source, "src", "wizard", "uBrivelo.ui"))
        self.check_ui = e2e.UiLayout(os.path.join(source, "src", "designers", "uChkDsgn.ui"))
        self.envelope_ui = e2e.UiLayout(os.path.join(source, "src", "designers", "uEvnDsgn.ui"))
        self.wizard = None

    def start(self):
        self.s.step("start the program")
        self.wizard = self.s.start_program()
        return self.wizard

    def press(self, button):
        self.s.activate(self.wizard)
        self.s.click(self.wizard, *self.wizard_ui.center(button))

    def toggle(self, option):
        self.s.activate(self.wizard)
        self.s.click(self.wizard, *self.wizard_ui.box(option))

    def fill(self, fields):
        for field, text in fields.items():
            self.s.type_into(self.wizard, *self.wizard_ui.center(field), text)

    def finish(self):
        self.s.step("press Finish")
        self.press("Finish_Btn")

    def answer(self, yes):
        """Answers the confirmation now on screen; returns once it has gone."""
        box = self.s.wait_window("Information")
        self.s.key(box, "alt+y" if yes else "alt+n")
        self.s.wait_window_gone(box)

    def open_designer(self, button, caption):
        self.press(button)
        designer = self.s.wait_window(caption)
        self.s.activate(designer)
        return designer

    def close_designer_ok(self, designer, ui):
        self.s.click(designer, *ui.center("OK_Button"))
        self.s.wait_window_gone(designer)

    def pick_font_family(self, family):
        """In the open font dialog: types the family into its font list and presses OK."""
        dialog = self.s.wait_window("Font")
        self.s.activate(dialog)
        # The font list has the keyboard focus; typing a name selects it.
        self.s.x(["xdotool", "type", "--delay", "15", family])
        # OK sits at the dialog's bottom right, left of Cancel; it has no mnemonic.
        _, _, width, height = dialog.geometry()
        self.s.click(dialog, width - 137, height - 23)
        self.s.wait_window_gone(dialog)

    def expect_no_question_until_exit(self):
        """Waits for the program to end, failing if a confirmation appears meanwhile."""
        def no_question():
            if self.s.windows("Information"):
                raise StepFailed("a print question appeared that should not have")
        status = self.s.wait_program_exit(meanwhile=no_question)
        expect(status == 0, f"the program ended with status {status}")


# ---------------------------------------------------------------------------------------
# Reading the results


def profile_positions(session):
    """{item: (Left, Top)} from the profile on disk; all 26 keys must be there."""
    expect(os.path.exists(session.profile_path), f"no profile at {session.profile_path}")
    profile = e2e.read_profile(session.profile_path)
    positions = {}
    for item, (section, key, _) in ITEMS.items():
        values = profile.get(section, {})
        expect(f"{key}_Left" in values and f"{key}_Top" in values,
               f"the profile lacks [{section}] {key}_Left/{key}_Top: {profile}")
        positions[item] = (values[f"{key}_Left"], values[f"{key}_Top"])
    return positions


def expect_profile(session, changed):
    """The profile holds every default position except those in changed."""
    positions = profile_positions(session)
    for item, (_, _, default) in ITEMS.items():
        want = changed.get(item, default)
        expect(positions[item] == want,
               f"the profile holds {item} at {positions[item]}, expected {want}")
    return positions


def one_page(session, queue):
    """The one job the run printed, on the default queue: its PDF and its one page."""
    jobs = session.scheduler.wait_all_captured()
    expect(len(jobs) == 1, f"{len(jobs)} print jobs arrived, expected one: {sorted(jobs)}")
    job, pdf = next(iter(jobs.items()))
    printer = session.scheduler.job_options(job).get("printer")
    expect(printer == queue.name, f"the job went to {printer}, expected {queue.name}")
    pages = e2e.read_pages(pdf)
    expect(len(pages) == 1, f"the job {pdf} has {len(pages)} pages, expected one")
    return pdf, pages[0]


def expect_orientation(page, landscape):
    size = (page.width, page.height)
    want = (LETTER[1], LETTER[0]) if landscape else LETTER
    expect(all(abs(a - b) < 0.5 for a, b in zip(size, want)),
           f"the page is {size[0]:.0f} x {size[1]:.0f} pt, expected "
           f"{'landscape' if landscape else 'portrait'} {want[0]:.0f} x {want[1]:.0f}")


def expect_texts(page, queue, y_factor, placed, positions, absent=()):
    """Every text of placed ({item: text}) is printed with its first word's corner at the
    item's (Left * 4, Top * y_factor) device point, and nothing else is on the page."""
    printed = []
    for item, text in placed.items():
        words = text.split()
        first = page.find(words[0])
        expect(first is not None, f"{item}'s text {text!r} is not on the page: {page.text()}")
        left, top = positions[item]
        x, y = queue.to_points(left * 4, top * y_factor)
        expect(abs(first.x - x) <= TOLERANCE_PT and abs(first.y - y) <= TOLERANCE_PT,
               f"{item}'s text {text!r} is printed at ({first.x:.2f}, {first.y:.2f}) pt, "
               f"expected ({x:.2f}, {y:.2f}) for designer position ({left}, {top})")
        for word in words:
            expect(page.find(word) is not None, f"the word {word!r} of {item} is missing: "
                                                f"{page.text()}")
        printed += words
    for text in absent:
        for word in text.split():
            expect(page.find(word) is None, f"{word!r} is printed but must not be: {page.text()}")
    extra = [w.text for w in page.words if w.text not in printed]
    expect(not extra, f"the page carries unexpected words {extra}")


def expect_today(text):
    """The check date the program fills in is today's, in the locale's short date form;
    every short form shows the day and the year (perhaps as two digits)."""
    today = datetime.date.today()
    numbers = [int(n) for n in re.findall(r"\d+", text)]
    expect(today.day in numbers and (today.year in numbers or today.year % 100 in numbers),
           f"the printed date {text!r} is not today's date ({today.isoformat()})")


def date_text(page, positions, queue, y_factor):
    """The printed words on the date's line, starting at the date item's position."""
    left, top = positions["CheckDateLabel"]
    x, y = queue.to_points(left * 4, top * y_factor)
    words = sorted((w for w in page.words if abs(w.y - y) <= TOLERANCE_PT and w.x >= x - 1),
                   key=lambda w: w.x)
    expect(words and abs(words[0].x - x) <= TOLERANCE_PT,
           f"no date printed at ({x:.2f}, {y:.2f}): {page.words}")
    return " ".join(w.text for w in words)


# ---------------------------------------------------------------------------------------
# The scenarios


CHECK_TEXTS = {
    "Pay_Order_Of_Edit": "Harbour Bakery Ltd",
    "Pay_Amount_d_Edit": "**250.00",
    "Pay_Amount_A_Edit": "Two hundred fifty dollars only",
    "Memo_Edit": "March rent",
}
CHECK_ITEMS = {
    "PayOrderOfLabel": CHECK_TEXTS["Pay_Order_Of_Edit"],
    "PayAmount_D_Label": CHECK_TEXTS["Pay_Amount_d_Edit"],
    "PayAmount_A_Label": CHECK_TEXTS["Pay_Amount_A_Edit"],
    "Memo_Label": CHECK_TEXTS["Memo_Edit"],
}
SENDER_NAME = {"Sender_Name_Edit": "Ada Lovelace"}
SENDER_ADDRESS = {
    "Sender_Addr_Edit1": "Millbank Lane 12",
    "Sender_Addr_Edit2": "Leedstown",
    "Sender_Addr_Edit3": "Yorkshire",
}
RECEIVER = {
    "Reciver_Name_Edit": "Grace Hopper",
    "Reciver_Addr_Edit1": "Quayside Road 40",
    "Reciver_Addr_Edit2": "Bristol",
    "Reciver_Addr_Edit3": "BS1 4QA",
}
RECEIVER_ITEMS = {
    "Reciver_Name_Label": RECEIVER["Reciver_Name_Edit"],
    "Reciver_Addr_Label1": RECEIVER["Reciver_Addr_Edit1"],
    "Reciver_Addr_Label2": RECEIVER["Reciver_Addr_Edit2"],
    "Reciver_Addr_Label3": RECEIVER["Reciver_Addr_Edit3"],
}
