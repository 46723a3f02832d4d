from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)

# The fields of steps 2 and 3 in their tab order; None: left as it is (the date).
CHECK_FIELDS = [CHECK_TEXTS["Pay_Order_Of_Edit"], None, CHECK_TEXTS["Pay_Amount_d_Edit"],
                CHECK_TEXTS["Pay_Amount_A_Edit"], CHECK_TEXTS["Memo_Edit"]]
ENVELOPE_FIELDS = [SENDER_NAME["Sender_Name_Edit"]] + list(SENDER_ADDRESS.values()) + \
    list(RECEIVER.values())
SENDER_ITEMS = {"Sender_Name_Label": SENDER_NAME["Sender_Name_Edit"],
                "Sender_Addr_Label1": SENDER_ADDRESS["Sender_Addr_Edit1"],
                "Sender_Addr_Label2": SENDER_ADDRESS["Sender_Addr_Edit2"],
                "Sender_Addr_Label3": SENDER_ADDRESS["Sender_Addr_Edit3"]}


def keys(s, window, *pressed):
    s.key(window, *pressed)


def fill(s, window, texts):
    """Types each text into the field with the focus, going on with Tab; the page's first
    field has the focus when the page shows."""
    for text in texts:
        if text is not None:
            keys(s, window, "ctrl+a")
            s.x(["xdotool", "type", "--delay", "15", text])
        keys(s, window, "Tab")


def in_designer(s, p, wizard, tabs, caption, selections, moves, ok_tabs):
    """From the last step's first stop: Tab to the design button and open the designer
    with Space; select an item with F6, move it with the arrow keys, open and cancel its
    font dialog with F2, leave the items with F6 and press OK from the keyboard (the
    designer opens with the focus on OK; ok_tabs Tabs go round to it again)."""
    keys(s, wizard, *(["Tab"] * tabs), "space")
    designer = s.wait_window(caption)
    s.activate(designer)
    keys(s, designer, *(["F6"] * selections))
    keys(s, designer, *moves)
    keys(s, designer, "F2")
    font = s.wait_window("Font")
    keys(s, font, "Escape")
    s.wait_window_gone(font)
    keys(s, designer, "F6")  # past the last item: none selected
    keys(s, designer, *(["Tab"] * ok_tabs), "space")
    s.wait_window_gone(designer)


def finish(s, wizard, questions):
    """Alt+F, and Return (Yes, the default) to each question; the program ends."""
    keys(s, wizard, "alt+f")
    for _ in range(questions):
        box = s.wait_window("Information")
        keys(s, box, "Return")
        s.wait_window_gone(box)
    status = s.wait_program_exit()
    expect(status == 0, f"the program ended with status {status}")


def new_pages(s, before, count):
    jobs = s.scheduler.wait_all_captured()
    new = sorted(job for job in jobs if job not in before)
    expect(len(new) == count, f"{len(new)} new print jobs, expected {count}: {new}")
    pages = []
    for job in new:
        read = e2e.read_pages(jobs[job])
        expect(len(read) == 1, f"job {job} has {len(read)} pages")
        pages.append(read[0])
    return pages, set(jobs)


def check_page(page, positions):
    expect_orientation(page, landscape=True)
    date = date_text(page, positions, RAW_QUEUE, 3)
    expect_today(date)
    expect_texts(page, RAW_QUEUE, 3, dict(CHECK_ITEMS, CheckDateLabel=date), positions)


def envelope_page(page, positions):
    expect_orientation(page, landscape=True)
    expect_texts(page, RAW_QUEUE, 3, dict(SENDER_ITEMS, **RECEIVER_ITEMS), positions)


def run(s, p):
    """Three whole runs with the keyboard alone, never the mouse: the check only, the
    envelope only, then both. Space and Tab on step 1, typing and Tab on steps 2 and 3,
    Alt+N to go on, the designers through F6, the arrow keys and F2, Alt+F to finish and
    Return to answer Yes to each question."""
    s.scheduler.make_default(RAW_QUEUE.name)
    moved = {}
    jobs = set()

    s.step("check only: Tab to the envelope option, Space turns it off, Alt+N")
    wizard = p.start()
    keys(s, wizard, "Tab", "space", "alt+n")
    s.step("step 2: type the check's texts, Alt+N")
    fill(s, wizard, CHECK_FIELDS)
    keys(s, wizard, "alt+n")
    s.step("last step: in the check designer move the memo 20 right and 1 down")
    in_designer(s, p, wizard, 1, "Check Designer", 5,
                ["shift+Right", "shift+Right", "Down"], 0)
    left, top = ITEMS["Memo_Label"][2]
    moved["Memo_Label"] = (left + 20, top + 1)
    expect_profile(s, moved)
    s.step("Alt+F, Return to the check question")
    finish(s, wizard, 1)
    positions = expect_profile(s, moved)
    pages, jobs = new_pages(s, jobs, 1)
    check_page(pages[0], positions)

    s.step("envelope only: Space turns the check off, Alt+N")
    wizard = p.start()
    keys(s, wizard, "space", "alt+n")
    s.step("step 3: type the envelope's texts, Alt+N")
    fill(s, wizard, ENVELOPE_FIELDS)
    keys(s, wizard, "alt+n")
    s.step("last step: in the envelope designer move the receiver's name 10 down, 1 left")
    in_designer(s, p, wizard, 1, "Envelope Designer", 5, ["shift+Down", "Left"], 0)
    left, top = ITEMS["Reciver_Name_Label"][2]
    moved["Reciver_Name_Label"] = (left - 1, top + 10)
    expect_profile(s, moved)
    s.step("Alt+F, Return to the envelope question")
    finish(s, wizard, 1)
    positions = expect_profile(s, moved)
    pages, jobs = new_pages(s, jobs, 1)
    envelope_page(pages[0], positions)

    s.step("both: Alt+N through every step; Alt+B goes back one and Alt+N forward again")
    wizard = p.start()
    keys(s, wizard, "alt+n")
    fill(s, wizard, CHECK_FIELDS)
    keys(s, wizard, "alt+n")
    fill(s, wizard, ENVELOPE_FIELDS)
    keys(s, wizard, "alt+n", "alt+b", "alt+n")
    s.step("Alt+F, Return to both questions")
    finish(s, wizard, 2)
    positions = expect_profile(s, moved)
    pages, jobs = new_pages(s, jobs, 2)
    check_page(pages[0], positions)
    envelope_page(pages[1], positions)
