#pragma once
// The program's three windows: created once, in the start-up order, and destroyed in
// reverse when the program ends. The global references point at them while they live.
// While the program waits for the spooler, its windows are held (desktop/SpoolerWait.h).

#include <memory>

class HeldWindows;
class TBriveloForm;
class TCheck_Form;
class TEnv_Form;

class ProgramWindows {
public:
    // The wizard first: the designers must exist before it is shown, since showing and
    // activating it reads and writes their layout items.
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

private:
    std::unique_ptr<HeldWindows> held_;  // while the program waits for the spooler
    std::unique_ptr<TBriveloForm> wizard_;
    std::unique_ptr<TCheck_Form> checkDesigner_;
    std::unique_ptr<TEnv_Form> envelopeDesigner_;
};
