from collections import Counter

from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)

# qt6ct, as a person sets a dark desktop up: its "darker" colour scheme and Fusion.
QT6CT_CONF = """[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
"""

ENVELOPE_TEXTS = {**SENDER_NAME, **SENDER_ADDRESS, **RECEIVER}

# WCAG's minimum contrast for normal text.
MINIMUM = 4.5
# A text reads when its strokes reach that contrast, not only a stray pixel of them.
INK_PIXELS = 6

# The indicator of a check box or radio button comes before its caption.
INDICATOR = 20


def text_region(layout, name, kind="text"):
    """Where the control's text is, in its window: inside an edit's or button's frame,
    right of an option's indicator, a group box's title band."""
    x, y, w, h = layout.rect(name)
    if kind == "option":
        return x + INDICATOR, y, w - INDICATOR, h
    if kind == "framed":
        return x + 3, y + 3, w - 6, h - 6
    if kind == "title":
        return x + 4, y, 60, 12
    return x, y, w, h


def measure(rows, region):
    """(the region's background colour, the contrast its text strokes reach)."""
    x, y, w, h = region
    pixels = [rows[j][i] for j in range(y, y + h) for i in range(x, x + w)]
    background = Counter(pixels).most_common(1)[0][0]
    inks = sorted((e2e.contrast(p, background) for p in pixels), reverse=True)
    return background, inks[INK_PIXELS - 1] if len(inks) >= INK_PIXELS else 1.0


def expect_readable(s, window, layout, controls, shot):
    """Every control's text reads at MINIMUM or better, measured on the screen."""
    _, _, rows = e2e.grab_window(s, window, os.path.join(s.work, shot))
    poor = []
    for name, kind in controls:
        background, reached = measure(rows, text_region(layout, name, kind))
        print(f"    {name}: {reached:.1f}:1 on #{bytes(background).hex()}")
        if reached < MINIMUM:
            poor.append(f"{name} {reached:.1f}:1 on #{bytes(background).hex()}")
    expect(not poor, f"texts below {MINIMUM}:1 in {shot}: {', '.join(poor)}")


def run(s, p):
    """Under a dark desktop colour scheme (qt6ct's "darker", Fusion) the wizard and both
    designers keep the light face they were designed on: every caption, option, field
    and designer text reads at 4.5:1 or better against its background on the screen,
    while a message box follows the desktop's dark scheme."""
    s.step("set the desktop to qt6ct's darker colour scheme with the Fusion style")
    os.makedirs(os.path.join(s.config, "qt6ct"), exist_ok=True)
    with open(os.path.join(s.config, "qt6ct", "qt6ct.conf"), "w") as f:
        f.write(QT6CT_CONF)
    e2e.change_program_env(s, {"QT_QPA_PLATFORMTHEME": "qt6ct"}, drop=("QT_STYLE_OVERRIDE",))
    wizard = p.start()
    ui = p.wizard_ui

    s.step("step 1: the caption and every option")
    expect_readable(s, wizard, ui, [
        ("Step1_Caption_Label", "text"), ("Chk_CheckBox", "option"), ("Env_CheckBox", "option"),
        ("Print_PayOrderOf_Section", "option"), ("Print_PayAmount_Section", "option"),
        ("Print_Memo_Section", "option"), ("Print_PayerName_Section", "option"),
        ("Print_PayerAddress_Section", "option"), ("Next_Btn", "framed"),
        ("Cancel_Btn", "framed")], "dark-step1.png")

    s.step("step 2: captions and fields, with texts typed in")
    p.press("Next_Btn")
    p.fill(CHECK_TEXTS)
    expect_readable(s, wizard, ui, [
        ("Step2_caption_Label", "text"), ("Pay_Order_of_Label", "text"),
        ("Check_Date_Label", "text"), ("Pay_Amount_Digital_Label", "text"),
        ("Pay_Amount_Alpha_Label", "text"), ("Chk_Memo_Label", "text")] +
        [(field, "framed") for field in CHECK_TEXTS] +
        [("Check_Date_Edit", "framed"), ("Back_Btn", "framed")], "dark-step2.png")

    s.step("step 3: group titles, captions and fields, with texts typed in")
    p.press("Next_Btn")
    p.fill(ENVELOPE_TEXTS)
    expect_readable(s, wizard, ui, [
        ("Label1", "text"), ("Sender_GroupBox", "title"), ("Reciver_GroupBox", "title"),
        ("Sender_Name_Label", "text"), ("Sender_Address_Label", "text"),
        ("Label2", "text"), ("Label3", "text")] +
        [(field, "framed") for field in ENVELOPE_TEXTS], "dark-step3.png")

    s.step("last step: captions, orientations, design buttons, Finish")
    p.press("Next_Btn")
    expect_readable(s, wizard, ui, [
        ("LastStep_Caption_Label", "text"), ("Check_Options_Label", "text"),
        ("Envelope_Options_Label", "text"), ("Print_the_chk_Vertically", "option"),
        ("Print_the_chk_horizontally", "option"), ("Print_the_env_vertically", "option"),
        ("Print_the_env_horizontally", "option"), ("Design_The_Chk_Button", "framed"),
        ("Design_The_Env_Button", "framed"), ("Finish_Btn", "framed")], "dark-step4.png")

    for name, button, caption, ui, section in (
            ("check", "Design_The_Chk_Button", "Check Designer", p.check_ui, CHECK),
            ("envelope", "Design_The_Env_Button", "Envelope Designer", p.envelope_ui, ENVELOPE)):
        s.step(f"the {name} designer: every item and button")
        designer = p.open_designer(button, caption)
        expect_readable(s, designer, ui,
                        [(item, "text") for item, (of, _, _) in ITEMS.items() if of == section] +
                        [(b, "framed") for b in ("Print_Test_Page_Button", "OK_Button",
                                                 "Cancel_Button")], f"dark-{name}-designer.png")
        p.close_designer_ok(designer, ui)

    s.step("a message box follows the desktop: the dark scheme is in force")
    p.finish()
    box = s.wait_window("Information")
    width, height, rows = e2e.grab_window(s, box, os.path.join(s.work, "dark-question.png"))
    face = Counter(px for row in rows for px in row).most_common(1)[0][0]
    expect(e2e.luminance(face) < 0.1,
           f"the question's face is #{bytes(face).hex()}, not the dark scheme's: the "
           f"scheme did not take, so the measures above prove nothing")
