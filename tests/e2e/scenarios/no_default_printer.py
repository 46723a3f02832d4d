from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)

def run(s, p):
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
