#pragma once
// What a screen reader is told about the windows beyond what their definitions say.

namespace platform {

// A window that is a plain widget (the wizard) is announced as a window with its
// caption; Qt would announce it as an unnamed client area. Installs once.
void announceWindowsAsWindows();

}  // namespace platform
