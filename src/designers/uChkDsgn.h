#pragma once
// The check designer: the check layout on its panel, a test print, OK and Cancel.

#include "designers/DesignerForm.h"
#include "desktop/FontDialog.h"
#include "ui_uChkDsgn.h"

class TCheck_Form : public TDesignerForm, public Ui::TCheck_Form {
    Q_OBJECT
public:
    explicit TCheck_Form(QWidget* parent = nullptr);

    desktop::FontDialog Chk_Design_FontDialog;

protected:
    void printDocument() override;
    desktop::FontDialog& fontDialog() override { return Chk_Design_FontDialog; }
};

extern TCheck_Form* Check_Form;
