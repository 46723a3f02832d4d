#pragma once
// The envelope designer: the envelope layout on its panel, a test print, OK and Cancel.

#include "designers/DesignerForm.h"
#include "desktop/FontDialog.h"
#include "ui_uEvnDsgn.h"

class TEnv_Form : public TDesignerForm, public Ui::TEnv_Form {
    Q_OBJECT
public:
    explicit TEnv_Form(QWidget* parent = nullptr);

    desktop::FontDialog Env_Design_FontDialog;

protected:
    void printDocument() override;
    desktop::FontDialog& fontDialog() override { return Env_Design_FontDialog; }
};

extern TEnv_Form* Env_Form;
