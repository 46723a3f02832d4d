from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)

def run(s, p):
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
