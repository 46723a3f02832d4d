"""Whole runs of the brivelo program as a person makes them, checked on what reaches the
printer (the captured job PDFs) and on the profile the program leaves on disk.

    scenarios.py --binary B --source S --work W --failures F SCENARIO

Each scenario has its own X server, window manager, print scheduler and home folder, so
scenarios can run side by side.
"""

import argparse
import datetime
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
from e2e import StepFailed  # noqa: E402

# Glyph side bearings and the difference between Qt's and poppler's idea of a font's
# ascent put a word's box up to about a point away from the text cell's corner.
TOLERANCE_PT = 1.0

# Each layout item: its profile section and keys, and its default (Left, Top).
CHECK, ENVELOPE = "Check Designer", "Envelop Designer"
ITEMS = {
    "PayOrderOfLabel": (CHECK, "PayOrderOf", (55, 59)),
    "PayAmount_A_Label": (CHECK, "PayAmount_A", (54, 79)),
    "PayAmount_D_Label": (CHECK, "PayAmount_D", (351, 62)),
    "Memo_Label": (CHECK, "Memo", (57, 138)),
    "CheckDateLabel": (CHECK, "Chk_Date", (302, 42)),
    "Sender_Name_Label": (ENVELOPE, "Sender_Name", (10, 8)),
    "Sender_Addr_Label1": (ENVELOPE, "Sender_Addr1", (10, 20)),
    "Sender_Addr_Label2": (ENVELOPE, "Sender_Addr2", (10, 32)),
    "Sender_Addr_Label3": (ENVELOPE, "Sender_Addr3", (10, 46)),
    "Reciver_Name_Label": (ENVELOPE, "Reciver_Name", (256, 120)),
    "Reciver_Addr_Label1": (ENVELOPE, "Reciver_Addr1", (266, 150)),
    "Reciver_Addr_Label2": (ENVELOPE, "Reciver_Addr2", (266, 170)),
    "Reciver_Addr_Label3": (ENVELOPE, "Reciver_Addr3", (264, 190)),
}


class Queue:
    """Where a queue puts device point (x, y), counted from the printable area's corner,
    on the PDF it captures: dots per inch and the printable area's offset in points."""

    def __init__(self, name, dpi, left, top):
        self.name, self.dpi, self.left, self.top = name, dpi, left, top

    def to_points(self, x, y):
        return self.left + x * 72.0 / self.dpi, self.top + y * 72.0 / self.dpi


# The scheduler's PPD queue, as a person's default printer would be: 600 dpi, Letter,
# printable area 18 pt in from the left and 36 pt down from the top. Its filter turns a
# landscape page onto the portrait sheet, so landscape pages are read on the raw queue.
PPD_QUEUE = Queue("brivelo-pdf", 600, 18.0, 36.0)
# No driver: the program's own PDF arrives untouched, its page in the orientation the
# program chose. The queue reports no resolution and no margins, so the program lays the
# page out at its fallback of 600 dpi with the printable area at the page's corner.
RAW_QUEUE = Queue("brivelo-raw", 600, 0.0, 0.0)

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


def check_horizontally(s, p):
    """Check only, printed horizontally, after dragging the payee and changing the font
    of the amount in words; the program's own default printer (the PPD queue)."""
    p.start()
    s.step("step 1: leave the check on, turn the envelope off, Next")
    p.toggle("Env_CheckBox")
    p.press("Next_Btn")
    s.step("step 2: type the payee, both amounts and the memo, Next")
    p.fill(CHECK_TEXTS)
    p.press("Next_Btn")

    s.step("last step: print horizontally, open the check designer")
    p.toggle("Print_the_chk_horizontally")
    designer = p.open_designer("Design_The_Chk_Button", "Check Designer")
    s.step("drag the payee label a little lower")
    left, top = ITEMS["PayOrderOfLabel"][2]
    grab = (left + 12, top + 9)
    s.drag(designer, grab, (grab[0] + 6, grab[1] + 24))
    dragged = (left + 6, top + 24)
    s.step("double-click the amount in words and pick another font")
    a_left, a_top = ITEMS["PayAmount_A_Label"][2]
    s.double_click(designer, a_left + 20, a_top + 12)
    p.pick_font_family("Liberation Serif")
    s.step("OK in the check designer")
    p.close_designer_ok(designer, p.check_ui)
    s.step("OK has saved the dragged position")
    expect_profile(s, {"PayOrderOfLabel": dragged})

    p.finish()
    s.step("answer Yes to the check question; no envelope question; the program ends")
    p.answer(yes=True)
    p.expect_no_question_until_exit()

    s.step("one portrait page with the five texts where the final layout puts them")
    positions = expect_profile(s, {"PayOrderOfLabel": dragged})
    pdf, page = one_page(s, PPD_QUEUE)
    expect_orientation(page, landscape=False)
    date = date_text(page, positions, PPD_QUEUE, 4)
    expect_today(date)
    expect_texts(page, PPD_QUEUE, 4, dict(CHECK_ITEMS, CheckDateLabel=date), positions)

    s.step("the amount in words in the chosen font, the others in their own")
    fonts = e2e.read_fonts(pdf)
    by_text = {text: (family, size) for text, family, size in fonts}
    words_font = by_text.get(CHECK_TEXTS["Pay_Amount_A_Edit"])
    expect(words_font and words_font[0].startswith("LiberationSerif") and
           round(words_font[1]) == 14,
           f"the amount in words is printed in {words_font}, expected Liberation Serif 14 pt; "
           f"all runs: {fonts}")
    payee_font = by_text.get(CHECK_TEXTS["Pay_Order_Of_Edit"])
    expect(payee_font and payee_font[0].startswith("LiberationSans") and
           round(payee_font[1]) == 12,
           f"the payee is printed in {payee_font}, expected its own Arial (Liberation Sans) "
           f"12 pt; all runs: {fonts}")


def envelope_vertically(s, p):
    """Envelope only, vertically, without the sender's address, on a layout the profile
    moved; the raw queue keeps the landscape page as the program made it."""
    s.scheduler.make_default(RAW_QUEUE.name)
    moved = {"Reciver_Name_Label": (300, 130)}
    s.write_profile("[Envelop Designer]\nReciver_Name_Top=130\nReciver_Name_Left=300\n")
    p.start()
    s.step("step 1: turn the check and the sender's address off, Next")
    p.toggle("Chk_CheckBox")
    p.toggle("Print_PayerAddress_Section")
    p.press("Next_Btn")
    s.step("step 3: type the sender's name and address and the receiver's lines, Next")
    p.fill(dict(SENDER_NAME, **SENDER_ADDRESS, **RECEIVER))
    p.press("Next_Btn")
    p.finish()
    s.step("answer Yes to the envelope question; the program ends")
    p.answer(yes=True)
    p.expect_no_question_until_exit()

    s.step("one landscape page: sender's name and the receiver's four lines only")
    positions = expect_profile(s, moved)
    _, page = one_page(s, RAW_QUEUE)
    expect_orientation(page, landscape=True)
    expect_texts(page, RAW_QUEUE, 3,
                 dict(RECEIVER_ITEMS, Sender_Name_Label=SENDER_NAME["Sender_Name_Edit"]),
                 positions, absent=SENDER_ADDRESS.values())


def both_documents_then_wm_close(s, p):
    """Both documents, Yes to the check and No to the envelope; then a second run that
    the window manager closes at step 1."""
    s.scheduler.make_default(RAW_QUEUE.name)
    p.start()
    s.step("step 1: both documents, Next")
    p.press("Next_Btn")
    s.step("step 2: the check's texts, Next")
    p.fill(CHECK_TEXTS)
    p.press("Next_Btn")
    s.step("step 3: the envelope's texts, Next")
    p.fill(dict(SENDER_NAME, **SENDER_ADDRESS, **RECEIVER))
    p.press("Next_Btn")
    p.finish()
    s.step("Yes to the check, No to the envelope; the program ends")
    p.answer(yes=True)
    p.answer(yes=False)
    p.expect_no_question_until_exit()

    s.step("one landscape page with the check's texts and nothing of the envelope")
    positions = expect_profile(s, {})
    _, page = one_page(s, RAW_QUEUE)
    expect_orientation(page, landscape=True)
    date = date_text(page, positions, RAW_QUEUE, 3)
    expect_today(date)
    expect_texts(page, RAW_QUEUE, 3, dict(CHECK_ITEMS, CheckDateLabel=date), positions,
                 absent=list(SENDER_NAME.values()) + list(RECEIVER.values()))

    s.step("second run: a profile with one moved item, closed by the window manager")
    jobs_before = s.scheduler.submitted_jobs()
    s.write_profile("[Check Designer]\nMemo_Top=150\nMemo_Left=60\n")
    wizard = p.start()
    s.close_by_window_manager(wizard)
    status = s.wait_program_exit()
    expect(status == 0, f"the program ended with status {status}")
    s.step("no page printed, the whole profile written")
    expect(s.scheduler.submitted_jobs() == jobs_before,
           f"closing the window printed: jobs {s.scheduler.submitted_jobs()}")
    expect_profile(s, {"Memo_Label": (60, 150)})


def no_default_printer(s, p):
    """No default printer at Finish: the error is shown and the wizard stays at its last
    step; once a printer is made default, Finish prints."""
    s.scheduler.remove_default()
    wizard = p.start()
    s.step("step 1: both documents, Next; step 2: the payee, Next; step 3: Next")
    p.press("Next_Btn")
    p.fill({"Pay_Order_Of_Edit": "Contoso Repairs"})
    p.press("Next_Btn")
    p.press("Next_Btn")
    p.finish()
    s.step("Yes to the check: the error box appears")
    p.answer(yes=True)
    error = s.wait_window("Brivelo", exclude=[wizard])
    expect(s.program_running(), "the program ended after the printer error")
    s.step("dismiss the error; no envelope question follows, the wizard stays open")
    s.key(error, "Return")
    s.wait_window_gone(error)
    # The handling ended with the error: a question now would come at once.
    deadline = time.monotonic() + 2.0
    while time.monotonic() < deadline:
        expect(not s.windows("Information"), "the envelope question was asked after the error")
        expect([w.id for w in s.windows("Brivelo")] == [wizard.id],
               "the wizard is not the one window left open")
        time.sleep(e2e.POLL)
    expect(s.scheduler.submitted_jobs() == [], "something was printed without a printer")

    s.step("make a printer the default; Finish again (still the last step)")
    s.scheduler.make_default(RAW_QUEUE.name)
    p.finish()
    p.answer(yes=True)
    p.answer(yes=False)
    p.expect_no_question_until_exit()

    s.step("one landscape check with the payee")
    positions = expect_profile(s, {})
    _, page = one_page(s, RAW_QUEUE)
    expect_orientation(page, landscape=True)
    date = date_text(page, positions, RAW_QUEUE, 3)
    expect_texts(page, RAW_QUEUE, 3,
                 {"PayOrderOfLabel": "Contoso Repairs", "CheckDateLabel": date}, positions)


SCENARIOS = {f.__name__: f for f in (check_horizontally, envelope_vertically,
                                     both_documents_then_wm_close, no_default_printer)}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--failures", required=True)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()

    # Stopped from outside (CTest's timeout, Ctrl-C): still shut down what was started.
    def stop(number, _frame):
        raise SystemExit(f"stopped by signal {number}")
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    started = time.monotonic()
    session = e2e.Session(args.binary, args.source, args.work, args.failures, args.scenario)
    try:
        with session:
            SCENARIOS[args.scenario](session, Person(session, args.source))
    except StepFailed as failure:
        print(f"FAIL {args.scenario}: {failure}", file=sys.stderr)
        return 1
    print(f"PASS {args.scenario} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
