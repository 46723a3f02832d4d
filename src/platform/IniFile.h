#pragma once
// A private-profile (INI) file: integers read and written by section and key, with the
// rules of the classic private-profile service (see IniFile.cpp).

#include <QString>
#include <stdexcept>

namespace platform {

class IniWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    // A bare file name is placed in the user's configuration folder,
    // $XDG_CONFIG_HOME/brivelo/ (by default ~/.config/brivelo/); a path is used as it is.
    explicit IniFile(const QString& fileName);

    QString fileName() const;  // the full path

    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Raises IniWriteError("Unable to write to <full path>") and leaves the file as it was
    // when the value cannot be written.
    void writeInteger(const QString& section, const QString& key, int value);

private:
    QString path_;
};

} // namespace platform
