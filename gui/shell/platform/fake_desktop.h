#pragma once
// A scripted desktop for headless tests: records everything shown and answers
// questions from queues filled by the test. An empty queue gives the default answer
// (first button of a message box, cancel for every dialog) and counts it in
// unscriptedAnswers() so that a test can insist on a complete script.
#include "platform/desktop.h"

#include <QDate>
#include <QStringList>
#include <deque>
#include <map>
#include <functional>
#include <vector>

namespace lumivia {

struct FakeMessage {
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QString text;
    MessageAnswer answer = MessageAnswer::Ok;
};

struct FakeDialog {
    enum class Kind { Input, Open, OpenMany, Save, Print, Font, Help, Document };
    Kind kind = Kind::Open;
    QString title;               // dialog or input box title
    QString text;                // input prompt, document path or help file path
    FileDialogRequest request;   // file dialogs
    int number = 0;              // print: preset copies; help: context number
    QString defaultText;         // input box: the text offered
};

struct FakePrintedLine {
    int page = 1;
    int column = 0;
    QString text;
    bool bold = false;
    bool italic = false;
};

struct FakePrintedDocument {
    QString fontFamily;
    int pointSize = 0;
    bool portrait = false;
    int pageCount = 1;
    bool ended = false;
    QString pdfPath;  // set for a document written as a PDF file
    // One entry per PrintAt; a line ended without text gives an entry with empty text.
    std::vector<FakePrintedLine> lines;
    std::vector<int> picturePages;  // the page of every picture printed
};

struct FakeShownReport {
    QString path;
    int helpContext = 0;
    bool existed = false;
    QByteArray content;  // the file as it was when shown (producers may delete it later)
    ReportPicture picture;  // the picture the report carries, if any
};

struct FakeProcessRun {
    QString program;
    QString workingFolder;
    double timeLimitSeconds = 0;
};

class FakeDesktop final : public MessageService, public FileDialogs, public PrintService,
                          public FontService, public HelpViewer, public DocumentView,
                          public Clock, public ProcessRunner, public InstanceLock,
                          public ScreenInfo, public ReportViewer {
public:
    FakeDesktop();
    ~FakeDesktop() override;

    Desktop desktop();

    // --- script -----------------------------------------------------------------
    void QueueMessageAnswer(MessageAnswer answer) { messageAnswers_.push_back(answer); }
    void QueueInput(std::optional<QString> answer) { inputAnswers_.push_back(std::move(answer)); }
    // Answers for OpenFile and SaveFile, in the order the dialogs appear.
    void QueueFile(std::optional<QString> path) { fileAnswers_.push_back(std::move(path)); }
    void QueueFiles(std::optional<QStringList> paths) { filesAnswers_.push_back(std::move(paths)); }
    void QueuePrintChoice(std::optional<PrintChoice> choice) { printAnswers_.push_back(choice); }
    void QueueFont(std::optional<FontChoice> font) { fontAnswers_.push_back(std::move(font)); }
    void QueueProcessResult(ProcessResult result) { processAnswers_.push_back(std::move(result)); }
    // Takes precedence over queued results: lets a test act as the started program.
    void SetProcessHandler(std::function<ProcessResult(const FakeProcessRun&)> handler)
    {
        processHandler_ = std::move(handler);
    }
    void SetInstanceLockFree(bool free) { lockFree_ = free; }
    void SetPrinterFontNames(QStringList names) { printerFonts_ = std::move(names); }
    // Fonts the font system serves besides the printer's: an alias name (lower case) and
    // the installed family it stands for.
    void SetFontAlias(const QString& alias, const QString& family) { fontAliases_[alias.toLower()] = family; }
    void SetPrinterValid(bool valid) { printerValid_ = valid; }
    void SetDocumentOpens(bool opens) { documentOpens_ = opens; }
    void SetWorkArea(QRect area) { workArea_ = area; }
    // Every screen's usable area, the primary first (default: the work area alone).
    void SetScreenAreas(QList<QRect> areas) { screenAreas_ = std::move(areas); }

    // Clock: a date and seconds since midnight; every SecondsSinceMidnight() read
    // advances the clock by the step, wrapping at midnight. The step starts at 0.01 s so
    // that the program's busy waits end; 0 makes the clock stand still. The monotonic
    // reading moves on by the same step on each of its own reads and never wraps.
    void SetNow(const QDateTime& now);
    void SetSecondsSinceMidnight(double seconds) { seconds_ = seconds; }
    void SetClockStep(double seconds) { clockStep_ = seconds; }
    int clockReads() const { return clockReads_; }

    // --- record -----------------------------------------------------------------
    const std::vector<FakeMessage>& messages() const { return messages_; }
    int beeps() const { return beeps_; }
    const std::vector<FakeDialog>& dialogs() const { return dialogs_; }
    const std::vector<FakePrintedDocument>& printedDocuments() const { return printed_; }
    const std::vector<FakeProcessRun>& processRuns() const { return runs_; }
    const std::vector<FakeShownReport>& shownReports() const { return reports_; }
    // Everything in order: "beep", "message: <text>", "input: <title>", "open: <title>",
    // "save: <title>", "print dialog", "font dialog", "help: <context>",
    // "document: <path>", "run: <program>", "report: <path>".
    const QStringList& log() const { return log_; }
    int unscriptedAnswers() const { return unscripted_; }
    void ClearRecords();

    // --- MessageService ---------------------------------------------------------------
    MessageAnswer ShowMessage(const QString& title, MessageIcon icon, MessageButtons buttons,
                              const QString& text) override;
    void Beep() override;
    std::optional<QString> InputBox(const QString& title, const QString& prompt,
                                    const QString& defaultText) override;
    // --- FileDialogs ----------------------------------------------------------------
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QStringList> OpenFiles(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    // --- PrintService / FontService ---------------------------------------------------
    std::optional<PrintChoice> ShowPrintDialog(int presetCopies) override;
    std::unique_ptr<PrinterDocument> StartDocument() override;
    std::unique_ptr<PrinterDocument> StartPdfDocument(const QString& pdfPath) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
    QStringList PrinterFontNames() override { return printerFonts_; }
    QString ResolveFontName(const QString& name) override;
    // --- HelpViewer / DocumentView ------------------------------------------------------
    void ShowHelp(const QString& helpFilePath, int contextNumber) override;
    void CloseHelp() override { log_.append(QStringLiteral("help closed")); }
    bool ShowDocument(const QString& pdfPath) override;
    // --- Clock ----------------------------------------------------------------------
    double SecondsSinceMidnight() override;
    double MonotonicSeconds() override;
    QDateTime Now() override;
    // --- ProcessRunner / InstanceLock / ScreenInfo ---------------------------------------
    ProcessResult RunAndWait(const QString& program, const QString& workingFolder,
                             double timeLimitSeconds) override;
    // A queued TimedOut answer acts as a program that never ends: the wait asks `expired`
    // (which reads this clock) until it gives up.
    ProcessResult RunUntil(const QString& program, const QString& workingFolder,
                           const std::function<bool()>& expired) override;
    // A started program answers as RunAndWait would, at once; a TimedOut answer is a
    // program that runs until it is killed. A wait moves the monotonic clock on by its
    // length, so a time limit passes without waiting for it.
    std::unique_ptr<StartedProcess> Start(const QString& program, const QString& workingFolder) override;
    void WaitForAny(int milliseconds) override;
    bool TryAcquire() override { return lockFree_; }
    QRect WorkArea() override { return workArea_; }
    QList<QRect> ScreenAreas() override { return screenAreas_.isEmpty() ? QList<QRect>{workArea_} : screenAreas_; }
    double LogicalDpiX() override { return 96.0; }
    double LogicalDpiY() override { return 96.0; }
    // --- ReportViewer -----------------------------------------------------------------
    void ShowReportViewer(const QString& reportPath, int helpContext) override;
    void ShowReportWithPicture(const QString& reportPath, int helpContext, const ReportPicture& picture) override;

private:
    template <typename T>
    std::optional<T> Next(std::deque<std::optional<T>>& queue);

    std::deque<MessageAnswer> messageAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::deque<std::optional<QString>> fileAnswers_;
    std::deque<std::optional<QStringList>> filesAnswers_;
    std::deque<std::optional<PrintChoice>> printAnswers_;
    std::deque<std::optional<FontChoice>> fontAnswers_;
    std::deque<ProcessResult> processAnswers_;
    std::function<ProcessResult(const FakeProcessRun&)> processHandler_;

    std::vector<FakeMessage> messages_;
    std::vector<FakeDialog> dialogs_;
    std::vector<FakePrintedDocument> printed_;
    std::vector<FakeProcessRun> runs_;
    std::vector<FakeShownReport> reports_;
    QStringList log_;
    int beeps_ = 0;
    int unscripted_ = 0;

    bool lockFree_ = true;
    bool printerValid_ = true;
    bool documentOpens_ = true;
    QStringList printerFonts_{QStringLiteral("Arial"), QStringLiteral("Courier New"),
                              QStringLiteral("Times New Roman")};
    std::map<QString, QString> fontAliases_;
    QRect workArea_{0, 0, 1920, 1040};
    QList<QRect> screenAreas_;

    QDate date_{2011, 5, 21};
    double seconds_ = 12 * 3600.0;
    double monotonic_ = 0.0;
    double clockStep_ = 0.01;
    int clockReads_ = 0;

    friend class FakePrinterDocument;
};

} // namespace lumivia
