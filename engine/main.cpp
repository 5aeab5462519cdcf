// travlum: reads VELDAT from the working directory and writes VELOUT next to it.

#include <filesystem>
#include <iostream>

#include "engine.h"

int main() {
    return engine::EngineMain(std::filesystem::current_path(), std::cerr);
}
