#pragma once
// The printer object: one page at a time on CUPS's default destination.
//
// Device units are the destination's own pixels (its default resolution, 600 dpi where
// it reports none), measured from the top-left corner of the printable area of its
// default media. Errors are raised as PrinterError with the texts the program shows.

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <stdexcept>

namespace platform {

class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PrinterOrientation { Portrait, Landscape };

class Printer;

// The drawing surface of the document being printed.
class PrinterCanvas {
public:
    // The font is carried over in points, so text prints at the point size it has on screen.
    void setFont(const QFont& font, const QColor& color);
    // Draws text with its top-left corner at (x, y), on a solid white background.
    void textOut(int x, int y, const QString& text);

private:
    friend class Printer;
    explicit PrinterCanvas(Printer& printer) : printer_(printer) {}
    Printer& printer_;
};

class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Needs a default destination; the orientation stays set for later jobs.
    void setOrientation(PrinterOrientation orientation);
    PrinterOrientation orientation() const;

    void beginDoc();  // starts the document and its one page
    void endDoc();    // ends the page and hands the document to the spooler
    bool printing() const;
    PrinterCanvas& canvas();

    // The spooler's id of the last job handed over, 0 before the first.
    int lastJobId() const;

private:
    friend class PrinterCanvas;
    struct Job;
    std::unique_ptr<Job> job_;
    PrinterOrientation orientation_ = PrinterOrientation::Portrait;
    PrinterCanvas canvas_;
    int lastJobId_ = 0;
};

// The program's one printer object.
Printer& printer();

} // namespace platform
