from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)

def run(s, p):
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
