// One libFuzzer target; WM_FUZZ_ENTRY names the entry point it drives.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wm::fuzz::Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return wm::fuzz::WM_FUZZ_ENTRY(data, size); }
