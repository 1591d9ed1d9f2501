#pragma once
// Printing page files.
//
// The printer options belong to the program thread (as the report builder sets them before
// a run): print to a file, its name, copies and collation. A sink prints a list of page files
// as one job, each page in its own orientation. Copies repeat the list (collated: 1..n, 1..n;
// not collated: 1, 1, 2, 2, ...). A page file that cannot be read is left out.
//
// QtPrintSink prints to the current printer through Qt's print support, or, with print to
// file set (or a file chosen in the printer setup), writes a PDF file, which is also the way
// to print without a printer.

#include <string>
#include <utility>
#include <vector>

namespace rt {

struct PrinterOptions {
    bool toFile = false;
    std::string fileName;  // UTF-8 path of the output file when toFile
    int copies = 1;
    bool collate = false;
};

// The current program thread's options; reset gives the defaults above.
PrinterOptions& printerOptions();
void resetPrinterOptions();

// Sets the thread's printer options for its scope and puts back those it found when it ends,
// a throw included.
class PrinterOptionsScope {
public:
    explicit PrinterOptionsScope(PrinterOptions options) : saved_(printerOptions()) {
        printerOptions() = std::move(options);
    }
    ~PrinterOptionsScope() { printerOptions() = std::move(saved_); }
    PrinterOptionsScope(const PrinterOptionsScope&) = delete;
    PrinterOptionsScope& operator=(const PrinterOptionsScope&) = delete;

private:
    PrinterOptions saved_;
};

// The current printer: the one chosen by setCurrentPrinter, else the system's default;
// empty when there is none. Names are UTF-8.
std::string currentPrinterName();
void setCurrentPrinter(const std::string& name);
// The PDF file the printer setup chose to print into (UTF-8; empty: the printer). While it is
// set, every job without print to file of its own writes that file.
std::string chosenPrintFile();
void setChosenPrintFile(const std::string& file);

// The pages in print order for the copies.
std::vector<std::string> pagesWithCopies(const std::vector<std::string>& pages, int copies,
                                         bool collate);

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // One job of the pages, in order; false when the job could not be started.
    virtual bool print(const std::vector<std::string>& pages, const PrinterOptions& options,
                       const std::string& title) = 0;
    // Whether a job with the options has somewhere to go (a printer or a file).
    virtual bool ready(const PrinterOptions&) const { return true; }
};

class QtPrintSink : public PrintSink {
public:
    bool print(const std::vector<std::string>& pages, const PrinterOptions& options,
               const std::string& title) override;
    bool ready(const PrinterOptions& options) const override;
};

// The sink a run prints through unless told otherwise (a QtPrintSink).
PrintSink& defaultPrintSink();
// Makes sink the default of every program thread (a test's PDF file in place of the printer);
// nullptr gives back the QtPrintSink. The sink must outlive its use.
void setDefaultPrintSink(PrintSink* sink);

// Writes the pages, in order, to one PDF file; false when the file cannot be written.
bool printPagesToPdf(const std::vector<std::string>& pages, const std::string& pdfPath,
                     const std::string& title = {});

}  // namespace rt
