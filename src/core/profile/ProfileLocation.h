#pragma once
// Where the layout profile lives: "briveloprofile.ini" in the program's folder of the
// user's configuration folder, $XDG_CONFIG_HOME/brivelo/ (by default ~/.config/brivelo/),
// unless the command line names another file (--profile).

#include <QByteArray>
#include <QString>
#include <optional>

// The full path in the system's encoding, byte for byte as the environment gives it, so a
// folder whose name is not valid UTF-8 is still the same folder.
QByteArray briveloProfilePath();

// Makes the file at `nativePath` the profile for the rest of the run; a relative path is
// taken from the current folder now. An empty path goes back to the usual one.
void useBriveloProfile(const QByteArray& nativePath);

// Why the profile file at `nativePath` cannot serve, or nothing when it can: a file that is
// not a regular file (a folder, a FIFO) or that cannot be read. A file that does not exist
// serves when `mayBeMissing` (the wizard starts with the default layout and creates it on
// save); a print from the command line needs the layout it names.
std::optional<QString> profileProblem(const QByteArray& nativePath, bool mayBeMissing);
