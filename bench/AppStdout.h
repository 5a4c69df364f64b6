#pragma once
// Runs the game's own start (`RunApp`) in this process with the given arguments and returns
// what it wrote to standard output: the app puts its state back when it quits, so what it
// printed is the one record left of the run.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/App.h"

namespace wm {

inline std::string StdoutOfApp(std::vector<char*>& argv, const std::string& tag) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("wm-bench-" + tag + "-" + std::to_string(getpid()) + ".out");
    std::cout.flush();
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (saved < 0 || file < 0) {
        if (saved >= 0) close(saved);
        if (file >= 0) close(file);
        return "(stdout could not be redirected)";
    }
    dup2(file, STDOUT_FILENO);
    close(file);
    RunApp(static_cast<int>(argv.size()), argv.data());
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    std::error_code ec;
    std::filesystem::remove(out, ec);
    return text.str();
}

}  // namespace wm
