#pragma once
// The wizard: the program's main window, its four steps and the synchronisation that
// keeps buttons, pages and the designers' layout items in step with the user's choices.

#include "printing/Layout.h"
#include "ui_uBrivelo.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace profile {
class IniFile;
}

class TBriveloForm : public QWidget, public Ui::TBriveloForm {
    Q_OBJECT
public:
    explicit TBriveloForm(QWidget* parent = nullptr);
    ~TBriveloForm() override;

    // Brings navigation, pages, document options and layout items in step.
    void UpdateAllBrivelo();

    // The layout profile: positions of both layouts (defined in wizard/BriveloProfile.cpp).
    void LoadBriveloProfile();
    void StartAtStockOrientation(const profile::IniFile& file);
    void CreateBriveloProfile();

    // The print jobs (defined in wizard/PrintJobs.cpp), each written ahead in the register;
    // a designer's test page is marked as such.
    void PrintTheCheck(bool testPage = false);
    void PrintTheEnvelop(bool testPage = false);

    int currentStep() const { return CurrentStep; }

    // The sections of the document whose options are checked, in its items' order.
    QList<printing::Section> chosenSections(printing::DocumentKind kind) const;

public slots:
    void Next_BtnClick();
    void Back_BtnClick();
    void Finish_BtnClick();
    void Cancel_BtnClick();
    void Chk_CheckBoxClick();
    void Env_CheckBoxClick();
    void Print_PayOrderOf_SectionClick();
    void Design_The_Chk_ButtonClick();
    void Design_The_Env_ButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void showDesigner(QDialog* designer);

    // Each printed text's edit box and section option (none: printed with its document),
    // found by its row's object names at construction, in the rows' order.
    struct TextControls {
        QList<QLineEdit*> edits;
        QList<QCheckBox*> options;
    };
    const TextControls& controlsOf(printing::DocumentKind kind) const;

    qint8 CurrentStep = 1;
    TextControls checkControls_;
    TextControls envelopeControls_;
    std::unique_ptr<profile::IniFile> ProfileFile;  // open for one load or one save
    friend void tellWhereTheJobWaits(const QString& document);
    QStringList LastJobWarnings;  // of the last job: its texts that leave the printable area
    bool shownOnce_ = false;
};

extern TBriveloForm* BriveloForm;

// After a document has been handed over: when it waits in a paused printer's queue, or a
// text of it leaves the printable area, tells the user so in one information box; so, in
// a box of its own, the first time in the run, each option of the destination that its
// queue does not offer. `document` as the user knows it: "Check", "Envelope", "test page".
void tellWhereTheJobWaits(const QString& document);
