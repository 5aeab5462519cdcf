// A stand-in for the engine in the runner tests. Started without arguments in its working
// folder, it does what the file "fake-engine.mode" there says:
//   report  copy "fake-engine.report" to VELOUT and end with status 0
//   pause   as report, after a pause of 0.3 seconds
//   sleep   sleep for 60 seconds (a hanging engine)
//   nothing end at once without writing anything
//   crash   end by a signal
//   status  end with status 3
//   garbage write something to VELOUT that is not an engine report
// Without that file (a pool's scratch folder) the files are taken from the folder named by
// FAKE_ENGINE_FOLDER, or else the first line of VELDAT is the mode and the lines after it
// are the report.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

int main()
{
    std::string folder;
    if (!std::ifstream("fake-engine.mode"))
        if (const char* named = std::getenv("FAKE_ENGINE_FOLDER"))
            folder = std::string(named) + "/";
    std::ifstream modeFile(folder + "fake-engine.mode");
    std::string mode;
    std::string reportFile = folder + "fake-engine.report";
    if (modeFile) {
        modeFile >> mode;
    } else {
        reportFile = "fake-engine.report";
        std::ifstream job("VELDAT", std::ios::binary);
        std::getline(job, mode);
        if (!mode.empty() && mode.back() == '\r')
            mode.pop_back();
        std::ostringstream rest;
        rest << job.rdbuf();
        std::ofstream("fake-engine.report", std::ios::binary) << rest.str();
    }
    if (mode == "sleep") {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }
    if (mode == "crash")
        std::raise(SIGKILL);
    if (mode == "status")
        return 3;
    if (mode == "garbage") {
        std::ofstream("VELOUT", std::ios::binary) << "\x7f" "ELF not a report\n";
        return 0;
    }
    if (mode == "pause")
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (mode == "report" || mode == "pause") {
        std::ifstream in(reportFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::ofstream("VELOUT", std::ios::binary) << text.str();
    }
    return 0;
}
