/*
 * Stands in for the whole desktop during headless tests: one object implements the service
 * interfaces, and desktop() hands out a context whose pointers lead back to it. A dialog call
 * records its request and a log entry before taking a scripted answer, so the record holds it even
 * when the answer is a cancel. Printing goes through a small document object that writes back into
 * the list held here. Time is simulated by two separate counters, seconds of the day and a
 * monotonic reading, which move when read or waited on, so time limits can run out without real
 * delay.
 */
#include "platform/fake_desktop.h"

#include <QFile>

namespace lumivia {

namespace {

// Picks the default answer for an unscripted message box. The return after the switch covers a
// value outside the listed button sets.
MessageAnswer FirstButton(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel: return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
    case MessageButtons::RetryCancel: return MessageAnswer::Retry;
    case MessageButtons::AbortRetryIgnore: return MessageAnswer::Abort;
    }
    return MessageAnswer::Ok;
}

} // namespace

// Writes into the desktop's record of printed documents as the program prints.
class FakePrinterDocument final : public PrinterDocument {
public:
    // Keeps an index rather than a reference because starting another document can grow the vector
    // and move its elements. The desktop must outlive this object, and its printed records must
    // not be cleared while the object is in use.
    FakePrinterDocument(FakeDesktop& owner, std::size_t index, bool valid)
        : owner_(owner), index_(index), valid_(valid) {}

    void SetFont(const QString& family, int pointSize) override
    {
        doc().fontFamily = family;
        doc().pointSize = pointSize;
    }
    void SetPortrait() override { doc().portrait = true; }
    void SetBold(bool on) override { bold_ = on; }
    void SetItalic(bool on) override { italic_ = on; }
    void PrintAt(int column, const QString& text) override
    {
        // The page is the count at this moment, so text printed after a NewPage on a fresh
        // document is recorded on page 2.
        doc().lines.push_back({doc().pageCount, column, text, bold_, italic_});
        lineHasText_ = true;
    }
    void EndLine() override
    {
        if (!lineHasText_)
            doc().lines.push_back({doc().pageCount, 0, QString(), bold_, italic_});
        // Resetting the flag makes a second EndLine in a row record a blank line: PrintAt,
        // EndLine, EndLine gives two entries, the second empty at column 0.
        lineHasText_ = false;
    }
    void NewPage() override
    {
        ++doc().pageCount;
        lineHasText_ = false;
    }
    void PrintPicture(const PicturePaint&, double) override
    {
        // The count goes up before it is recorded, so a picture in a fresh document lands on page
        // 2, and text printed next carries that same page number.
        ++doc().pageCount;
        doc().picturePages.push_back(doc().pageCount);
        lineHasText_ = false;
    }
    bool EndDocument() override
    {
        // The document counts as ended even when the printer is invalid; only the returned value
        // tells the caller of the failure.
        doc().ended = true;
        return valid_;
    }
    bool IsValid() const override { return valid_; }

private:
    FakePrintedDocument& doc() { return owner_.printed_[index_]; }

    FakeDesktop& owner_;
    std::size_t index_;
    bool valid_;
    bool bold_ = false;
    bool italic_ = false;
    bool lineHasText_ = false;
};

FakeDesktop::FakeDesktop() = default;
FakeDesktop::~FakeDesktop() = default;

Desktop FakeDesktop::desktop()
{
    Desktop d;
    d.messages = this;
    d.files = this;
    d.printing = this;
    d.fonts = this;
    d.help = this;
    d.documents = this;
    d.clock = this;
    d.processes = this;
    d.instance = this;
    d.screen = this;
    d.reports = this;
    return d;
}

// Tells two kinds of cancel apart: an empty queue counts as unscripted, while a queued nullopt is
// a deliberate cancel and does not. Either way the caller receives nullopt.
template <typename T>
std::optional<T> FakeDesktop::Next(std::deque<std::optional<T>>& queue)
{
    if (queue.empty()) {
        ++unscripted_;
        return std::nullopt;
    }
    const bool cancelled = !queue.front().has_value();
    if (cancelled) {
        queue.pop_front();
        return std::nullopt;
    }
    T value = std::move(*queue.front());
    queue.pop_front();
    return value;
}

// Clears only what was recorded. Queued answers, the process handler, printer and font settings,
// the clock and its read count stay as they are.
void FakeDesktop::ClearRecords()
{
    messages_.clear();
    dialogs_.clear();
    printed_.clear();
    runs_.clear();
    reports_.clear();
    log_.clear();
    beeps_ = 0;
    unscripted_ = 0;
}

MessageAnswer FakeDesktop::ShowMessage(const QString& title, MessageIcon icon,
                                       MessageButtons buttons, const QString& text)
{
    MessageAnswer answer;
    if (messageAnswers_.empty()) {
        answer = FirstButton(buttons);
        // A box with only an OK button leaves nothing to choose, so a missing answer is not
        // counted. A queued answer is returned without checking that the box offers that button.
        if (buttons != MessageButtons::Ok)
            ++unscripted_;
    } else {
        answer = messageAnswers_.front();
        messageAnswers_.pop_front();
    }
    messages_.push_back({title, icon, buttons, text, answer});
    log_.append(QStringLiteral("message: ") + text);
    return answer;
}

void FakeDesktop::Beep()
{
    ++beeps_;
    log_.append(QStringLiteral("beep"));
}

std::optional<QString> FakeDesktop::InputBox(const QString& title, const QString& prompt,
                                             const QString& defaultText)
{
    dialogs_.push_back({FakeDialog::Kind::Input, title, prompt, {}, 0, defaultText});
    log_.append(QStringLiteral("input: ") + title);
    return Next(inputAnswers_);
}

std::optional<QString> FakeDesktop::OpenFile(const FileDialogRequest& request)
{
    dialogs_.push_back({FakeDialog::Kind::Open, request.title, QString(), request, 0, QString()});
    log_.append(QStringLiteral("open: ") + request.title);
    return Next(fileAnswers_);
}

std::optional<QStringList> FakeDesktop::OpenFiles(const FileDialogRequest& request)
{
    dialogs_.push_back({FakeDialog::Kind::OpenMany, request.title, QString(), request, 0, QString()});
    // The log entry looks the same as for OpenFile; only the dialog's kind tells them apart.
    log_.append(QStringLiteral("open: ") + request.title);
    return Next(filesAnswers_);
}

std::optional<QString> FakeDesktop::SaveFile(const FileDialogRequest& request)
{
    dialogs_.push_back({FakeDialog::Kind::Save, request.title, QString(), request, 0, QString()});
    log_.append(QStringLiteral("save: ") + request.title);
    return Next(fileAnswers_);
}

std::optional<PrintChoice> FakeDesktop::ShowPrintDialog(int presetCopies)
{
    dialogs_.push_back({FakeDialog::Kind::Print, QString(), QString(), {}, presetCopies, QString()});
    log_.append(QStringLiteral("print dialog"));
    return Next(printAnswers_);
}

std::unique_ptr<PrinterDocument> FakeDesktop::StartDocument()
{
    printed_.emplace_back();
    // Validity is copied when the document starts, so a later SetPrinterValid affects only
    // documents started after it.
    return std::make_unique<FakePrinterDocument>(*this, printed_.size() - 1, printerValid_);
}

std::unique_ptr<PrinterDocument> FakeDesktop::StartPdfDocument(const QString& pdfPath)
{
    printed_.emplace_back();
    printed_.back().pdfPath = pdfPath;
    log_.append(QStringLiteral("pdf: ") + pdfPath);
    return std::make_unique<FakePrinterDocument>(*this, printed_.size() - 1, printerValid_);
}

QString FakeDesktop::ResolveFontName(const QString& name)
{
    // Printer fonts win over aliases, and the list's own spelling is returned: "arial" gives
    // "Arial". A name found in neither gives an empty string.
    for (const QString& font : printerFonts_)
        if (font.compare(name, Qt::CaseInsensitive) == 0)
            return font;
    const auto alias = fontAliases_.find(name.toLower());
    return alias == fontAliases_.end() ? QString() : alias->second;
}

std::optional<FontChoice> FakeDesktop::ChooseFont(const FontChoice& initial)
{
    dialogs_.push_back({FakeDialog::Kind::Font, QString(), initial.family, {}, initial.pointSize, QString()});
    log_.append(QStringLiteral("font dialog"));
    return Next(fontAnswers_);
}

void FakeDesktop::ShowHelp(const QString& helpFilePath, int contextNumber)
{
    dialogs_.push_back({FakeDialog::Kind::Help, QString(), helpFilePath, {}, contextNumber, QString()});
    log_.append(QStringLiteral("help: %1").arg(contextNumber));
}

bool FakeDesktop::ShowDocument(const QString& pdfPath)
{
    dialogs_.push_back({FakeDialog::Kind::Document, QString(), pdfPath, {}, 0, QString()});
    log_.append(QStringLiteral("document: ") + pdfPath);
    return documentOpens_;
}

void FakeDesktop::SetNow(const QDateTime& now)
{
    // Sets the date and time of day only; the monotonic reading stays where it was.
    date_ = now.date();
    seconds_ = now.time().msecsSinceStartOfDay() / 1000.0;
}

double FakeDesktop::SecondsSinceMidnight()
{
    ++clockReads_;
    const double reading = seconds_;
    seconds_ += clockStep_;
    // Returns the time before the step. With a step of 0.01, a read at 86399.995 returns that
    // value and leaves 0.005 on the next date. The loop also handles steps longer than a day.
    while (seconds_ >= 86400.0) {
        seconds_ -= 86400.0;
        date_ = date_.addDays(1);
    }
    return reading;
}

double FakeDesktop::MonotonicSeconds()
{
    ++clockReads_;
    const double reading = monotonic_;
    monotonic_ += clockStep_;
    return reading;
}

// Reading the date and time neither advances the clock nor counts as a clock read. Fractions below
// a millisecond are cut off.
QDateTime FakeDesktop::Now()
{
    return QDateTime(date_, QTime::fromMSecsSinceStartOfDay(static_cast<int>(seconds_ * 1000.0)));
}

ProcessResult FakeDesktop::RunAndWait(const QString& program, const QString& workingFolder,
                                      double timeLimitSeconds)
{
    const FakeProcessRun run{program, workingFolder, timeLimitSeconds};
    runs_.push_back(run);
    log_.append(QStringLiteral("run: ") + program);
    // The run is recorded before the handler acts, and queued results stay untouched while a
    // handler is set.
    if (processHandler_)
        return processHandler_(run);
    if (processAnswers_.empty()) {
        ++unscripted_;
        return {ProcessResult::Status::StartFailed, 0, QStringLiteral("no scripted result")};
    }
    ProcessResult result = processAnswers_.front();
    processAnswers_.pop_front();
    return result;
}

ProcessResult FakeDesktop::RunUntil(const QString& program, const QString& workingFolder,
                                    const std::function<bool()>& expired)
{
    // Goes through RunAndWait so that the run is recorded and answered in the same way, with a
    // time limit of 0 in the record.
    ProcessResult result = RunAndWait(program, workingFolder, 0);
    if (result.status != ProcessResult::Status::TimedOut)
        return result;
    // A bound keeps a test whose clock stands still from hanging.
    for (int pass = 0; pass < 10000000; ++pass)
        if (expired())
            return result;
    return {ProcessResult::Status::Exited, 0, QString()};
}

namespace {

class FakeStartedProcess final : public StartedProcess {
public:
    explicit FakeStartedProcess(ProcessResult result) : result_(std::move(result)) {}
    // A timed-out result stands for a program still running, so it ends only through Kill.
    // Result() stays TimedOut even then.
    bool Ended() const override { return result_.status != ProcessResult::Status::TimedOut || killed_; }
    ProcessResult Result() const override { return result_; }
    void Kill() override { killed_ = true; }

private:
    ProcessResult result_;
    bool killed_ = false;
};

} // namespace

std::unique_ptr<StartedProcess> FakeDesktop::Start(const QString& program, const QString& workingFolder)
{
    return std::make_unique<FakeStartedProcess>(RunAndWait(program, workingFolder, 0));
}

void FakeDesktop::WaitForAny(int milliseconds)
{
    // Only the monotonic reading moves, by 1.5 for 1500 milliseconds; the time of day and the read
    // count do not.
    monotonic_ += milliseconds / 1000.0;
}

void FakeDesktop::ShowReportViewer(const QString& reportPath, int helpContext)
{
    ShowReportWithPicture(reportPath, helpContext, ReportPicture());
}

void FakeDesktop::ShowReportWithPicture(const QString& reportPath, int helpContext, const ReportPicture& picture)
{
    // The content is read now, so deleting the file later does not change the record. A file that
    // cannot be opened leaves existed false and the content empty.
    FakeShownReport shown{reportPath, helpContext, false, {}, picture};
    QFile file(reportPath);
    if (file.open(QIODevice::ReadOnly)) {
        shown.existed = true;
        shown.content = file.readAll();
    }
    reports_.push_back(shown);
    log_.append(QStringLiteral("report: ") + reportPath);
}

} // namespace lumivia
