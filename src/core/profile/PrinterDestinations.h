#pragma once
// The printer of each document, kept in the profile's own section:
//
//   [Printers]
//   Check=LJ                 a CUPS queue, optionally with an instance
//   Envelop=LJ/envelope      (lpoptions -p LJ/envelope -o media=Env10 ...)
//
// A key absent or empty: the document goes to CUPS's default destination. The program
// only reads the section.

#include <QString>

namespace profile {

inline constexpr const char* PrintersSection = "Printers";
inline constexpr const char* PrintersKeys[] = {"Check", "Envelop"};

class IniFile;

struct PrinterDestinations {
    QString check;  // empty: the default destination
    QString envelope;
};

PrinterDestinations readPrinterDestinations(const IniFile& file);

}  // namespace profile
