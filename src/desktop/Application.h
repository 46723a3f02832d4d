#pragma once
// The application object as the program runs it: its set-up and its title.

#include <QString>

namespace desktop {

// Sets the application object up as the program runs: its pictures and icons, its title
// "Brivelo", its window icon and its desktop file name. Right after the QApplication is made;
// the program, the tests and the bench programs all go through here.
void setUpApplication();

void setApplicationTitle(const QString& title);
QString applicationTitle();

}  // namespace desktop
