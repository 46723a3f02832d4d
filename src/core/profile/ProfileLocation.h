#pragma once
// Where the layout profile lives: "briveloprofile.ini" in the program's folder of the
// user's configuration folder, $XDG_CONFIG_HOME/brivelo/ (by default ~/.config/brivelo/),
// unless the command line names another file (--profile).

#include <QByteArray>

// The full path in the system's encoding, byte for byte as the environment gives it, so a
// folder whose name is not valid UTF-8 is still the same folder.
QByteArray briveloProfilePath();

// Makes the file at `nativePath` the profile for the rest of the run; a relative path is
// taken from the current folder now. An empty path goes back to the usual one.
void useBriveloProfile(const QByteArray& nativePath);
