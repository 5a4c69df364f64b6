// Feeds every corpus file and every past finding to the fuzz entry points, so that the normal
// suite catches a regression without a fuzzing compiler.
//
//   fuzz_replay [--assets DIR] CORPUS_DIR...
//
// Each CORPUS_DIR holds one folder per target ("tables", "csv", ...); with --assets, the shipped
// files of DIR seed the targets that read them. Exits 1 when a folder names no target.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

// The input being replayed, named when it brings the process down.
char g_current[4096] = "";

void SayWhich(int sig) {
    const char prefix[] = "fuzz_replay: crashed on ";
    (void)!write(2, prefix, sizeof prefix - 1);
    (void)!write(2, g_current, std::strlen(g_current));
    (void)!write(2, "\n", 1);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int ReplayFile(const wm::fuzz::Entry& entry, const fs::path& file) {
    std::snprintf(g_current, sizeof g_current, "%s: %s", entry.name, file.c_str());
    const std::string bytes = ReadAll(file);
    entry.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 1;
}

int ReplayFolder(const wm::fuzz::Entry& entry, const fs::path& dir) {
    if (!fs::is_directory(dir)) return 0;
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(dir)) {
        if (item.is_regular_file()) files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    int count = 0;
    for (const fs::path& file : files) count += ReplayFile(entry, file);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, SayWhich);
    std::set_terminate([] {
        std::fprintf(stderr, "fuzz_replay: uncaught exception on %s\n", g_current);
        std::abort();
    });
    std::string assets;
    std::vector<fs::path> corpora;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            assets = argv[++i];
        } else {
            corpora.emplace_back(argv[i]);
        }
    }
    wm::fuzz::Prepare();
    for (const fs::path& corpus : corpora) {
        if (!fs::is_directory(corpus)) {
            std::cerr << "fuzz_replay: " << corpus << " is not a folder\n";
            return 1;
        }
        for (const auto& item : fs::directory_iterator(corpus)) {
            if (!item.is_directory()) continue;
            if (!wm::fuzz::FindEntry(item.path().filename().string())) {
                std::cerr << "fuzz_replay: " << item.path() << " names no fuzz target\n";
                return 1;
            }
        }
    }
    for (const wm::fuzz::Entry& entry : wm::fuzz::Entries()) {
        int count = 0;
        for (const fs::path& corpus : corpora) count += ReplayFolder(entry, corpus / entry.name);
        if (!assets.empty() && entry.assets[0] != '\0') count += ReplayFolder(entry, fs::path(assets) / entry.assets);
        std::cout << entry.name << ": " << count << " inputs\n";
    }
    return 0;
}
