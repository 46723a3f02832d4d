#pragma once
// What a screen reader is told about the windows beyond what their definitions say, and
// what the keyboard shows of them.

namespace desktop {

// A window that is a plain widget (the wizard) is announced as a window with its
// caption; Qt would announce it as an unnamed client area. Installs once.
void announceWindowsAsWindows();

// Every window of the program, dialogs included, draws its focus frame from the moment
// it opens. Qt draws it only once the focus has moved by Tab or a mnemonic, so a person
// who has not pressed Tab yet cannot see where Space or a key would land. Installs once,
// on the application object.
void showFocusFromTheStart();

}  // namespace desktop
