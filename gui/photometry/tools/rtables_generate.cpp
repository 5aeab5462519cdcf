// Build-time tool: turns the R-table text sources into the record file RTables2005.DAT.
//   rtables_generate <output file> <number>=<table text file> ...
// Table numbers not named keep index entry 0.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "rtable_records.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: rtables_generate <output file> <number>=<table text file> ...\n";
        return 2;
    }
    lumivia::rtables::RecordFile file;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "rtables_generate: expected <number>=<file>, got '" << arg << "'\n";
            return 2;
        }
        char* end = nullptr;
        const long number = std::strtol(arg.c_str(), &end, 10);
        if (end != arg.c_str() + eq || number < 0 || number >= lumivia::rtables::kTableNumbers) {
            std::cerr << "rtables_generate: table number must be 0 to 25 in '" << arg << "'\n";
            return 2;
        }
        const std::string source = arg.substr(eq + 1);
        std::ifstream in(source);
        if (!in) {
            std::cerr << "rtables_generate: cannot open " << source << "\n";
            return 1;
        }
        const lumivia::rtables::ParsedTable table = lumivia::rtables::ParseRTableText(in);
        if (!table.Ok) {
            std::cerr << source << ": " << table.Error << "\n";
            return 1;
        }
        if (file.HasTable(static_cast<int>(number))) {
            std::cerr << "rtables_generate: table " << number << " given twice\n";
            return 2;
        }
        file.PlaceTable(static_cast<int>(number), table.Values);
    }
    const std::string bytes = lumivia::rtables::RecordsToBytes(file);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "rtables_generate: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
