// The engine's frame: files, the pass loop and the order of the steps inside a pass.

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine.h"
#include "engine_entry.h"

namespace engine {

namespace {

// Output that creates (or empties) its file only when the first character is written,
// so a run that fails before its first report line leaves the old report in place.
class ReportFileBuffer : public std::streambuf {
public:
    explicit ReportFileBuffer(std::filesystem::path path) : path_(std::move(path)) {}

    // False when the file could not be opened or written.
    bool Finish() {
        if (!file_.is_open()) return !failed_;
        const bool flushed = file_.pubsync() == 0;
        return file_.close() != nullptr && flushed && !failed_;
    }

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        if (!Open()) return traits_type::eof();
        return file_.sputc(traits_type::to_char_type(ch));
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        if (!Open()) return 0;
        return file_.sputn(text, count);
    }
    int sync() override { return file_.is_open() ? file_.pubsync() : 0; }

private:
    bool Open() {
        if (!file_.is_open() && !failed_) {
            // An earlier report is replaced by a new file rather than cut short: the file
            // system writes a file that was truncated and written again out to disk as soon
            // as it is closed, which made every run wait for the disk.
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
            if (file_.open(path_, std::ios::out | std::ios::trunc) == nullptr) failed_ = true;
        }
        return file_.is_open();
    }

    std::filesystem::path path_;
    std::filebuf file_;
    bool failed_ = false;
};

// The scratch file of the design modes: a temporary file whose name is removed at once,
// so it never outlives the run.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "travlum-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemp(name.data());
        if (fd < 0) throw std::runtime_error(std::string("cannot create the scratch file: ") + std::strerror(errno));
        stream_.open(name.data(), std::ios::in | std::ios::out | std::ios::trunc);
        ::close(fd);
        ::unlink(name.data());
        if (!stream_.is_open()) throw std::runtime_error("cannot open the scratch file");
    }
    std::iostream& Stream() { return stream_; }

private:
    std::fstream stream_;
};

void CalculateObservers(EngineData& data) {
    for (int n = 1; n <= data.ObserverCount; ++n) {
        SelectObserver(data, n);
        // An entry whose grid exceeds the result table (errors 4 and 5) is not calculated.
        if (!ObserverFitsGrid(data)) continue;
        const bool severalLines = data.Current.LineCount > 1;
        CalcLuminanceGrid(data);
        if (severalLines && data.RunMode >= 2) WriteLuminanceDistribution(data);
        CalcQualityFigures(data);
        if (severalLines) CalcSurroundRatios(data);
        if (severalLines && data.GlareRequested != 0) CalcGlare(data);
    }
}

}  // namespace

void RunJob(EngineData& data) {
    InitEngineConstants(data);
    LoadBuiltInTables(data);
    ReadJobHeader(data);

    std::unique_ptr<ScratchFile> scratch;
    const bool designMode = data.RunMode == 1 || data.RunMode == 2;
    if (designMode && data.ScratchFile == nullptr) {
        scratch = std::make_unique<ScratchFile>();
        data.ScratchFile = &scratch->Stream();
    }

    for (int i = 1; i <= data.PassCountI; ++i) {
        int q = 1;
        for (int j = 1; j <= data.PassCountJ; ++j) {
            for (int k = 1; k <= data.PassCountK; ++k) {
                if (data.RunMode == 1)
                    MakeDesignCase(data, data.HeightClass, i, j, k, data.AllArrangements);
                if (designMode) {
                    WriteDesignJob(data);
                    data.InputUnit = data.ScratchFile;
                }
                ReadJobDescription(data);
                data.InputUnit = data.JobFile;
                if (data.RunMode == 3) ReadReflectionTable(data);
                if (q == 1 && i == 1) ReadIntensityBlock(data);
                if (data.RunMode >= 2) WriteInstallationReport(data);
                if (data.RunMode == 1 && q == 1) WriteSummaryHeader(data);
                CalculateObservers(data);
                if (data.RunMode == 1) WriteSummaryLine(data, q);
                ++q;
            }
        }
    }
    if (scratch) data.ScratchFile = nullptr;
}

int EngineMain(const std::filesystem::path& folder, std::ostream& diagnostics) {
    const std::filesystem::path jobPath = folder / "VELDAT";
    std::ifstream job(jobPath);
    if (!job.is_open()) {
        diagnostics << "travlum: cannot open the job file " << jobPath.string() << '\n';
        return 2;
    }
    ReportFileBuffer reportBuffer(folder / "VELOUT");
    std::ostream report(&reportBuffer);

    auto data = std::make_unique<EngineData>();
    data->JobFile = &job;
    data->Report = &report;
    try {
        RunJob(*data);
    } catch (const JobReadError& e) {
        report.flush();
        reportBuffer.Finish();
        diagnostics << "travlum: " << jobPath.string() << ": " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        reportBuffer.Finish();
        diagnostics << "travlum: " << e.what() << '\n';
        return 3;
    }
    report.flush();
    if (!report.good() || !reportBuffer.Finish()) {
        diagnostics << "travlum: cannot write the report " << (folder / "VELOUT").string() << '\n';
        return 4;
    }
    return 0;
}

int RunJobText(std::string_view job, std::string& report, std::string& diagnostics) {
    std::istringstream jobStream{std::string(job)};
    std::ostringstream reportStream;
    // The design modes' scratch records stay in memory, like everything else of the run.
    std::stringstream scratch;
    auto data = std::make_unique<EngineData>();
    data->JobFile = &jobStream;
    data->Report = &reportStream;
    data->ScratchFile = &scratch;
    int status = 0;
    try {
        RunJob(*data);
    } catch (const JobReadError& e) {
        diagnostics = std::string("travlum: VELDAT: ") + e.what();
        status = 1;
    } catch (const std::exception& e) {
        diagnostics = std::string("travlum: ") + e.what();
        status = 3;
    }
    report = std::move(reportStream).str();
    return status;
}

}  // namespace engine
