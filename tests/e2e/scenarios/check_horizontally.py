from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)

def run(s, p):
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
