// A stand-in for the engine in the runner tests. Started without arguments in its working
// folder, it does what the file "fake-engine.mode" there says:
//   report  copy "fake-engine.report" to VELOUT and end with status 0
//   pause   as report, after a pause of 0.3 seconds
//   sleep   sleep for 60 seconds (a hanging engine)
//   nothing end at once without writing anything
//   crash   end by a signal
//   status  end with status 3
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

int main()
{
    std::ifstream modeFile("fake-engine.mode");
    std::string mode;
    modeFile >> mode;
    if (mode == "sleep") {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }
    if (mode == "crash")
        std::raise(SIGKILL);
    if (mode == "status")
        return 3;
    if (mode == "pause")
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (mode == "report" || mode == "pause") {
        std::ifstream in("fake-engine.report", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::ofstream("VELOUT", std::ios::binary) << text.str();
    }
    return 0;
}
