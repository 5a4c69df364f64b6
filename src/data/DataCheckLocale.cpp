// Kept apart from DataCheck.cpp so that table checks link without the localisation service.
#include "data/DataCheck.h"
#include "data/TableSet.h"
#include "platform/engine/Assets.h"
#if __has_include("platform/locale/Localization.h")
#include "platform/locale/Localization.h"
#define WM_HAVE_LOCALIZATION 1
#endif

namespace wm {

std::vector<std::string> DataCheck::CheckLocalization(const std::string& dir, const std::vector<std::string>& codes) {
    const std::string previous = Assets::Root();
    if (!dir.empty() && !Assets::SetRoot(dir)) return {dir + ": not an asset folder"};
    Problems ignored;  // the table check reports these
    const TableSet tables = TableSet::Load(ignored);
#ifdef WM_HAVE_LOCALIZATION
    std::vector<std::string> problems =
        CheckLocalization(tables, codes, [](const std::string& code, const std::string& key) {
            return Localization::Has(code, key);
        });
#else
    (void)codes;
    std::vector<std::string> problems{"Localization: the localisation service is not part of this build"};
#endif
    if (!previous.empty()) Assets::SetRoot(previous);
    return problems;
}

}  // namespace wm
