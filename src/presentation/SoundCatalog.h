#pragma once
// The sound catalogue: the rows of DataTable/SoundTable.json with a clip synthesised
// for each row's clipfilename (SoundRecipes) when first asked for, plus the per-sound pitch and burst
// throttle from Scene/SoundCatalog.json, which the table has no columns for:
//   { "In_Zombie_Hit": { "isDelay": true, "pitch": 1.0 }, ... }
// Bad rows are reported with file, row and field and left out; a row whose clip
// cannot be made stays in with no clip (the manager logs it when it is asked for).

#include <string>
#include <string_view>
#include <vector>

#include "presentation/Sound.h"

namespace wm {

class SceneData;

struct SoundTableData {
    std::string key;
    std::string description;
    std::string clipfilename;
    float volume = 1;
    bool loop = false;

    const std::string& Key() const { return key; }
    const std::string& Description() const { return description; }
    const std::string& Clipfilename() const { return clipfilename; }
    float Volume() const { return volume; }
    bool Loop() const { return loop; }

    template <typename V> void Fields(V&& v) {
        v("key", key); v("description", description); v("clipfilename", clipfilename);
        v("volume", volume); v("loop", loop);
    }
};

struct SoundTable {
    std::string SheetName;
    std::string WorksheetName;
    std::vector<SoundTableData> dataArray;
    // Not in the file: where each kept row stood there, for messages.
    std::vector<int> rowIndex;
};

class SoundCatalog {
public:
    static constexpr const char* kTableFile = "DataTable/SoundTable.json";
    static constexpr const char* kSettingsName = "SoundCatalog";  // Scene/SoundCatalog.json

    // The shipped catalogue, built on first use and kept for the process; its clips are
    // synthesised on a thread of their own from then on, so start-up does not wait for them.
    static const SoundCatalog& Shipped();
    // Builds one from texts; every problem goes to `problems` (tests, the data check).
    static SoundCatalog FromText(std::string_view tableFile, std::string_view tableText, const SceneData& settings,
                                 std::vector<std::string>& problems);

    // The data check: every problem of the sound table under the asset root, without making clips.
    static void CheckTable(std::vector<std::string>& problems);

    const std::vector<Sound>& SoundArr() const { return sounds; }
    const SoundTable& Table() const { return soundTable; }

    // Authoring steps of the editor; nothing to do at run time.
    void SetData() {}
    void ExportEnum(std::string_view /*enumName*/, const std::vector<std::string>& /*values*/) {}

    std::vector<Sound> sounds;
    SoundTable soundTable;
};

}  // namespace wm
