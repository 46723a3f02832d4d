// Start-up decomposition (not a floor of the table): the bare floor plus one text label,
// to show what the font system alone adds to any window that shows text.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(491, 328);
    QLabel label(QStringLiteral("Brivelo"), &window);
    label.move(10, 10);
    window.show();
    return app.exec();
}
