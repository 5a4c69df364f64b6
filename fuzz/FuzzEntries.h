#pragma once
// Entry points shared by the libFuzzer targets and the corpus replay of the normal test suite.
// Each takes one input as bytes, feeds it to the reader of one kind of outside input, and
// returns 0; a crash, an abort or a sanitizer report is the finding.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace wm::fuzz {

using EntryFn = int (*)(const uint8_t* data, size_t size);

struct Entry {
    const char* name;    // fuzz target and corpus folder name
    EntryFn run;
    const char* assets;  // folder below the asset root whose files seed this target ("" for none)
};

// The input as JSON text for every table kind (the sound table included) and the reference check.
int Tables(const uint8_t* data, size_t size);
// The input as Localization/en.json (and a second language), with the checks the data check runs.
int Localization(const uint8_t* data, size_t size);
// The input as a Scene/<name>.json file, read through every getter.
int Scene(const uint8_t* data, size_t size);
// The input as the machine's settings file.
int Settings(const uint8_t* data, size_t size);
// The input as the save file (an SQLite file), or as "key<TAB>type<TAB>value" lines written into a
// fresh store, then read through the profile and saved back.
int SaveStore(const uint8_t* data, size_t size);
// First line: the table name for csv2table; the rest: the CSV export.
int Csv(const uint8_t* data, size_t size);
// Arguments separated by NUL or newline bytes, as the game's command line.
int CommandLine(const uint8_t* data, size_t size);

const std::vector<Entry>& Entries();
const Entry* FindEntry(std::string_view name);

// Quiets the log and finds the shipped content; call once before the first input.
void Prepare();

}  // namespace wm::fuzz
