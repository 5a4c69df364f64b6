// csv2table: turns a spreadsheet's CSV export into a data-table asset.
//
//   csv2table TABLE INPUT.csv OUTPUT.json [--sheet NAME] [--worksheet NAME] [--check-refs ASSETDIR]
//
// The header row names the columns (the row fields of TABLE, any order). String
// arrays are written "a|b|c" in one cell; enums by name or number. The result is
// checked exactly as the game reads it; with --check-refs also against the other
// tables of ASSETDIR. Nothing is written unless every check passes.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "CsvConvert.h"

namespace {

int Usage() {
    std::cerr << "usage: csv2table TABLE INPUT.csv OUTPUT.json [--sheet NAME] [--worksheet NAME] "
                 "[--check-refs ASSETDIR]\nTABLE is one of:";
    for (const std::string& name : wm::CsvTableNames()) std::cerr << " " << name;
    std::cerr << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace wm;
    std::vector<std::string> positional;
    CsvOptions opt;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* target = arg == "--sheet" ? &opt.sheet
                              : arg == "--worksheet" ? &opt.worksheet
                              : arg == "--check-refs" ? &opt.checkRefs
                                                      : nullptr;
        if (target) {
            if (i + 1 >= argc) return Usage();
            *target = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            std::cerr << "unknown option " << arg << "\n";
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 3) return Usage();
    const std::vector<std::string> tables = CsvTableNames();
    if (std::find(tables.begin(), tables.end(), positional[0]) == tables.end()) {
        std::cerr << "unknown table \"" << positional[0] << "\"\n";
        return Usage();
    }
    opt.input = positional[1];
    const std::string output = positional[2];
    if (opt.worksheet.empty()) opt.worksheet = positional[0];
    std::ifstream in(opt.input, std::ios::binary);
    if (!in) {
        std::cerr << opt.input << ": cannot read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    Problems problems;
    std::string json;
    if (!ConvertCsv(positional[0], opt, text.str(), json, problems)) {
        for (const std::string& p : problems) std::cerr << p << "\n";
        std::cerr << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "; " << output
                  << " not written\n";
        return 1;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << json;
    if (!out) {
        std::cerr << output << ": cannot write\n";
        return 1;
    }
    std::cout << output << ": " << nlohmann::json::parse(json)["dataArray"].size() << " rows\n";
    return 0;
}
